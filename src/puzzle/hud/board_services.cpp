/*
 * Fills the board's hooks with functions from the HUD. Connecting only stores them; each looks up
 * its HUD object when called, so this can run before a panel or tool controller exists.
 */
#include "puzzle/hud/board_services.h"

#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/locks/piece_lock_controller.h"
#include "puzzle/hud/praise/motivational_controller.h"

namespace purlwick {

void ConnectHudToBoard() {
  BoardHooks& board = BoardHooks::Current();
  board.add_lock_regions = [](Node& node) { node.GetOrAddComponent<MvpPieceLockController>(); };
  board.create_praise = [] { return std::make_unique<MotivationalController>(); };
  board.timeline_parent = [] {
    // Null while there is no current panel, so the caller must allow for that.
    return GameUIPanelBase::Current() ? &GameUIPanelBase::Current()->GetNode() : nullptr;
  };
  board.tool_level = [] {
    const PurlwickToolController* tools = PurlwickToolController::InstanceOrNull();
    return tools ? tools->CurrentLevelOneBased() : PurlwickToolConfig::GetToolUnlockProgressLevelOneBased();
  };
}

}  // namespace purlwick
