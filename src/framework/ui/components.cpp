/*
 * Hands the framework's component types to the engine's registry in a single call.
 */
#include "framework/ui/components.h"

#include "engine/scene/component_types.h"
#include "framework/ui/button_click_reporter.h"
#include "framework/ui/screen_fitting.h"
#include "framework/ui/ui_parameter.h"
#include "framework/utility/button_handler.h"
#include "framework/utility/effect_pool.h"
#include "framework/utility/localization_helper.h"
#include "framework/utility/tiled_rotated_sprite.h"

namespace purlwick {

void RegisterFrameworkComponents() {
  // A component that templates are to use must stand in this list, and its full type must be known
  // here, hence the includes above.
  RegisterComponents<UIParameter, UGUIButtonClickReporter, UISafeAreaAdapter, CanvasScalerSetting,
                     UGuiGroupHelperBuiltin, ButtonHandler, TiledRotatedSprite, AuthoredLettering, EffectPool,
                     EffectController>();
}

}  // namespace purlwick
