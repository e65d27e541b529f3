// The real game, on the level page, with a finger that works in cells.
#pragma once

#include "base/format.h"
#include "engine/scene/camera.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/rules/snapshot_json.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/piece_view.h"
#include "support/boards.h"
#include "support/game_fixture.h"

namespace purlwick::test {

class PageFixture : public GameFixture {
 protected:
  // Past every introduction.
  static constexpr int kLevel = 101;

  // Piece 1 eats the two red cats to its right and leaves; piece 2 has its cat at the end of its row.
  static MvpLevelConfig TwoPieces() {
    MvpLevelConfig board = OpenBoard(5, 3);
    AddPiece(board, {0, 0}, kRed, 2);
    AddPiece(board, {0, 2}, kBlue, 1);
    AddCat(board, {1, 0}, kRed);
    AddCat(board, {2, 0}, kRed);
    AddCat(board, {4, 2}, kBlue);
    return board;
  }
  // The one cat stands in a corner that walls close off.
  static MvpLevelConfig WalledCat() {
    MvpLevelConfig board = OpenBoard(5, 3);
    AddPiece(board, {0, 0}, kRed, 1);
    AddCat(board, {4, 2}, kRed);
    for (const Cell wall : {Cell{3, 2}, Cell{4, 1}, Cell{3, 1}}) AddWall(board, wall);
    return board;
  }

  // The level's own board, or the test's, which the game takes for a board left in play.
  void Enter(int level, std::optional<MvpLevelConfig> board = std::nullopt, int win_page_after = 200) {
    Play(Format("level {0}", level));
    // Past the level of the reminders, start-up would ask for them.
    Play(R"(host {"notifications": "allow"})");
    driver.WhenSavesLoaded([=] {
      // The prompt would stand in front of the board at some levels.
      UserLevelDataModelManager::RecordOrNull()->PurlwickShownPushPermissionIntroPop = true;
      if (board) PlantSavedBoard(level, *board);
      UserLevelDataModelManager::Instance().SaveData();
      SetConstant("win_page_after", win_page_after);
    });
    UntilPlayable();
  }

  void UntilPlayable() {
    driver.Until("the board to take drags", [] {
      const auto* page = MvpGamePageController::InstanceOrNull();
      return StartupFlags::Current().IsLoadingClose && page && page->AcceptsBoardInput();
    });
    driver.Wait(1);
  }

  static MvpGamePageController& Page() { return MvpGamePageController::Instance(); }
  static MvpLevelRuntime& Board() { return *Page().Runtime(); }
  static PieceModel& Piece(int id) { return *Board().FindPiece(id); }
  static Cell CellOf(int piece) { return Piece(piece).Position(); }
  // Where the piece's picture stands, in cells from where its model stands.
  static Vec2 PictureOffset(int piece) {
    const MvpPieceView* view = Page().ViewBinder()->TryGetPieceView(Piece(piece));
    return view->GetNode().Position() - Page().CellToWorld(CellOf(piece));
  }
  // The board as saved, but for what the dead-board check has learnt about it.
  static std::string Snapshot() {
    MvpLevelConfig board = Board().BuildSnapshotConfig();
    board.deadGameCheckConclusive = false;
    return WriteSnapshotJson(board);
  }

  // A point of the screen, in cells of the board; fractions reach between the centres.
  static Vec2 OnScreen(Vec2 cell) {
    const Vec2 whole = Page().CellToWorld({0, 0});
    return WorldToScreenPoint(whole + Vec2{cell.x, -cell.y});
  }
  void Press(Vec2 cell) {
    driver.Press(OnScreen(cell));
    driver.Step();
  }
  // Moves the finger there over a few frames, then lets the picture catch up.
  void MoveTo(Vec2 cell, int frames = 6) {
    const Vec2 from = finger_;
    for (int frame = 1; frame <= frames; ++frame) {
      finger_ = Lerp(from, cell, static_cast<float>(frame) / frames);
      driver.MoveTo(OnScreen(finger_));
      driver.Step();
    }
    driver.Wait(0.3);
  }
  void Grab(Vec2 cell) {
    finger_ = cell;
    Press(cell);
  }
  void Drag(Vec2 from, Vec2 to) {
    Grab(from);
    MoveTo(to);
    driver.Release();
    driver.Wait(0.5);
  }

  size_t CountEvents(std::string_view name, const LoggedRequest::Expected& expected = {}) {
    return driver.GetGame().Host().Requests().Find(name, expected).size();
  }

 private:
  Vec2 finger_;
};

}  // namespace purlwick::test
