/*
 * Registers the engine's component types in one call: the scene, UI and animation sets through
 * functions of their own, then the sorting, drawing and world-text types listed here.
 */
#include "engine/animation/components.h"
#include "engine/loop/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "engine/ui/components.h"

namespace purlwick {

void RegisterEngineComponents() {
  RegisterSceneComponents();
  RegisterUiComponents();
  RegisterAnimationComponents();
  RegisterComponents<SortingGroup, SpriteRenderer, SpriteMask, LineRenderer, TrailRenderer, MeshRenderer,
                     OutlineRenderer, WorldText>();
}

}  // namespace purlwick
