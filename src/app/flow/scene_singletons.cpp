/*
 * Looks up the scene's built-in UI component and keeps it.
 */
#include "app/flow/scene_singletons.h"

#include "app/loading/builtin_ui_component.h"

namespace purlwick {

void GameManager::Init() { BuiltinUI = Scene::Root().GetComponentInChildren<BuiltinUIComponentBase>(); }

}  // namespace purlwick
