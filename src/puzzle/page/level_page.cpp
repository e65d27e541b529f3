#include "puzzle/page/level_page.h"

#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/rules/coord_converter.h"

namespace purlwick {

int LevelPage::LevelDifficulty() const {
  return IsMainLine() ? PurlwickAssetUtility::GetLevelDifficulty(LevelOneBased()) : 0;
}

Vec2 LevelPage::BoardOrigin() const {
  return MvpCoordConverter::CalcOrigin(runtime->Width(), runtime->Height(), kCellSize);
}

GameUIPanelBase* LevelPage::Hud() { return GameUIPanelBase::Current(); }

void LevelPage::ClearRunBoard() {
  attempt.Reset();
  guide.Clear();
  move_hint.Clear();
  bombs.Unbind();
  solver.CancelSession();
  dead_game.CancelChecks();
  solver_debug.Cancel();
  if (tools && !closing) tools->ClearActiveTool();
  if (input) input->UnbindForClear();
  runtime = nullptr;
}

}  // namespace purlwick
