/*
 * Works out what LevelState does not store: the main-line level's difficulty, the board's origin
 * from the live runtime's size, and the current HUD.
 */
#include "puzzle/page/level_page.h"

#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/rules/coord_converter.h"

namespace purlwick {

int LevelState::LevelDifficulty() const {
  return IsMainLine() ? PurlwickAssetUtility::GetLevelDifficulty(LevelOneBased()) : 0;
}

Vec2 LevelState::BoardOrigin() const {
  return MvpCoordConverter::CalcOrigin(runtime->Width(), runtime->Height(), kCellSize);
}

GameUIPanelBase* LevelState::Hud() { return GameUIPanelBase::Current(); }

}  // namespace purlwick
