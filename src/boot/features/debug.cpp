// The debug tools: the debug panel and its pages, the level tools, the level-file scanner and the two
// read-outs. A debug build opens the panel at start-up; a release build only after the hidden unlock.

#include "boot/features/debug.h"

#include "boot/registry.h"
#include "debug/debug_canvas_view.h"
#include "debug/debug_level_view.h"
#include "debug/debug_reward_ad_popup.h"
#include "debug/debug_ui_logic.h"
#include "debug/levels/level_json_view.h"
#include "debug/overlays/common_debug_overlay.h"
#include "debug/overlays/idle_timer_debug_display.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"
#include "platform/session/base_master.h"
#include "player/panel_names.h"

namespace purlwick::features::debug {

void Register(GameRegistry& game) {
  game.AddPanel<DebugUICanvasView>(UIStringConfig::DEBUG_CANVAS, ELayers::EFFECT, "DebugUI", "DebugCanvas");
  game.AddPanel<DebugLevelUIView>(UIStringConfig::DEBUG_LEVEL, ELayers::EFFECT, "DebugUI", "DebugLevelUI");
  game.AddPanel<PurlwickLevelJsonUIView>(UIStringConfig::DEBUG_LEVEL_JSON, ELayers::EFFECT, "DebugUI",
                                         "PurlwickLevelJsonUI");
  game.AddPanel<DebugRewardAdPopup>(UIStringConfig::DEBUG_REWARD_AD_POPUP, ELayers::NOTICE, "PushPop",
                                    "PushPop");

  game.AddStarted([] {
    // The read-out over every screen follows its saved choice once a frame, for the whole run.
    if (auto* timers = ModuleManager::FindModule<TimerModule>()) {
      timers->SetUpdate(Owner::Forever(), [] { CommonDebugOverlay::Tick(); });
    }
    if (BaseMaster::IsDebug) {
      if (auto* panel = LogicManager::Find<DebugUILogic>()) panel->OpenUI();
    }
  });
  game.AddStopped([] {
    CommonDebugOverlay::Hide();
    PurlwickIdleTimerDebugDisplay::Forget();
  });
}

}  // namespace purlwick::features::debug
