// The real game, resumed on a board of the test's own.
#pragma once

#include "app/flow/main_game_base.h"
#include "base/format.h"
#include "engine/scene/camera.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/rules/level_runtime.h"
#include "support/boards.h"
#include "support/game_fixture.h"

namespace purlwick::test {

using enum PurlwickToolKind;

class HudFixture : public GameFixture {
 protected:
  // All boosters are unlocked here, and nothing is introduced.
  static constexpr int kLevel = 101;

  // Pieces 1 and 2 are red bars of three cells, 3 is one blue cell and 4 is a stone.
  static MvpLevelConfig SampleBoard() {
    MvpLevelConfig board = OpenBoard(6, 6);
    AddPiece(board, {0, 0}, kRed, 3, {{0, 0}, {1, 0}, {2, 0}});
    AddPiece(board, {0, 1}, kRed, 3, {{0, 0}, {1, 0}, {2, 0}});
    AddPiece(board, {5, 0}, kBlue, 1);
    AddStone(board, {4, 2}, {{0, 0}, {1, 0}});
    for (int x = 0; x < 6; ++x) AddCat(board, {x, 5}, kRed);
    AddCat(board, {2, 3}, kBlue);
    return board;
  }

  // `setup` is a script for before the launch.
  void Enter(const MvpLevelConfig& board = SampleBoard(), std::string_view setup = "", int level = kLevel) {
    Play(Format("level {0}", level));
    Play(R"(host {"notifications": "allow"})");
    Play(setup);
    driver.WhenSavesLoaded([board, level] {
      PlantSavedBoard(level, board);
      UserLevelDataModelManager::Instance().SaveData();
    });
    Launch();
  }

  // Starts in the level, as a beginner does, so that the home screen's popups stay out of the test.
  void Launch() {
    driver.WhenSavesLoaded([] { SetConstant("win_page_after", kLevel + 10); });
    driver.Until("the game to load", [] { return StartupFlags::Current().IsLoadingClose; });
    WaitForBoard();
  }

  void WaitForBoard() {
    driver.Until("the board to take input",
                 [] { return MvpGamePageController::InstanceOrNull() && Page().AcceptsBoardInput(); });
    driver.Wait(1);
  }

  static MvpGamePageController& Page() { return MvpGamePageController::Instance(); }
  static MvpLevelRuntime& Board() { return *Page().Runtime(); }
  static GameUIPanelBase& Hud() { return *GameUIPanelBase::Current(); }
  static PurlwickToolKind Armed() { return PurlwickToolController::InstanceOrNull()->ActiveTool(); }
  static Vec2 OnScreen(Cell cell) { return WorldToScreenPoint(Page().CellToWorld(cell)); }

  void Arm(PurlwickToolKind kind) { Play(Format("tap Tool_{0}\n wait 0.4", kind)); }
  void TapCell(Cell cell) { driver.TapAt(OnScreen(cell)); }
  void Drag(Cell from, Cell to) {
    driver.Press(OnScreen(from));
    for (int step = 1; step <= 10; ++step) driver.MoveTo(Lerp(OnScreen(from), OnScreen(to), step / 10.f));
    driver.Wait(0.2);
    driver.Release();
    driver.Wait(0.3);
  }

  size_t CountEvents(std::string_view name, const LoggedRequest::Expected& expected = {}) {
    return driver.GetGame().Host().Requests().Find(name, expected).size();
  }
};

}  // namespace purlwick::test
