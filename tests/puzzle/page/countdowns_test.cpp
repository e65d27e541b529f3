// What the level page does with time: bombs that wait for the first drag, and the hint for an idle player.
#include <gmock/gmock.h>

#include "drive/screen_query.h"
#include "engine/render/sprite_renderer.h"
#include "page_fixture.h"
#include "puzzle/rules/bombs.h"
#include "puzzle/view/elements/color_palette.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick::test {
namespace {

using testing::Each;

class Countdowns : public PageFixture {
 protected:
  // Piece 1 has its two cats three cells away; piece 2 waits in a row of its own.
  static MvpLevelConfig Board(int bomb_seconds = 0) {
    MvpLevelConfig board = OpenBoard(5, 5);
    AddPiece(board, {0, 0}, kRed, 2);
    AddPiece(board, {0, 4}, kBlue, 1);
    AddCat(board, {3, 0}, kRed).angrySeconds = bomb_seconds;
    AddCat(board, {3, 2}, kRed);
    AddCat(board, {3, 4}, kBlue);
    return board;
  }

  static float BombSeconds() {
    return PageFixture::Board().BuildSnapshotConfig().cats.front().angryRemainingSeconds;
  }
  static const std::string& SavedBoard() {
    return UserLevelDataModelManager::RecordOrNull()->PurlwickSavedProgressJson;
  }
};

TEST_F(Countdowns, ABombWaitsForTheFirstDragWarnsOnceAndEndsTheAttempt) {
  Play(R"(host {"ads": {"seconds": 0}})");
  Enter(kLevel, Board(12));
  int warnings = 0;
  PageFixture::Board().Bombs().Soon.Connect(Owner::Forever(), [&warnings](CatModel&) { ++warnings; });
  Play("wait 5");
  EXPECT_EQ(BombSeconds(), 12);

  Drag({0, 4}, {1, 4});
  Play("wait 3");
  EXPECT_NEAR(BombSeconds(), 8.5f, 0.6f);
  EXPECT_EQ(warnings, 1);

  Play("until AngryCatFail 10");
  EXPECT_TRUE(SavedBoard().empty());
  Play("wait 0.5\n tap BtnKeep\n gone AngryCatFail 5");
  EXPECT_NEAR(BombSeconds(), 30, 0.5f);
  EXPECT_FALSE(SavedBoard().empty());
  Play("wait 21");
  EXPECT_EQ(warnings, 1);
}

TEST_F(Countdowns, AnIdlePlayerIsShownAMoveUntilTheFirstMeal) {
  Enter(kLevel, Board());
  Play("wait 5\n expect-hidden MoveHintGhost\n until MoveHintGhost 4");
  // Three cells in 0.9 s, a short rest, and back.
  const Node& ghost = *FindVisible("MoveHintGhost");
  float left = ghost.Position().x, right = left;
  for (int frame = 0; frame < 150; ++frame) {
    driver.Step();
    left = std::min(left, ghost.Position().x);
    right = std::max(right, ghost.Position().x);
  }
  EXPECT_NEAR(right - left, 3, 0.01f);

  // Over the floor, beneath its piece, and in the piece's colour, which shows on the pale floor.
  const auto shown_orders = [](Node& node) {
    std::vector<int> orders;
    for (const SpriteRenderer* renderer : node.GetComponentsInChildren<SpriteRenderer>()) {
      if (renderer->IsActiveAndEnabled()) orders.push_back(renderer->sortingOrder);
    }
    return orders;
  };
  const PieceModel& piece = Piece(ghost.Position().y == Page().CellToWorld(CellOf(1)).y ? 1 : 2);
  const SpriteRenderer& overlay = *ghost.Find("Overlay")->GetComponent<SpriteRenderer>();
  EXPECT_THAT(shown_orders(*FindVisible("Cell_1_1")), Each(testing::Lt(overlay.sortingOrder)));
  EXPECT_THAT(shown_orders(Page().ViewBinder()->TryGetPieceView(piece)->GetNode()),
              Each(testing::Gt(overlay.sortingOrder)));
  EXPECT_EQ(overlay.color, MvpViewColorPalette::GetColor(piece.Color()).WithAlpha(0.4f));

  Drag({0, 0}, {3, 0});
  Play("gone MoveHintGhost 0.1\n wait 10\n expect-hidden MoveHintGhost");
}

}  // namespace
}  // namespace purlwick::test
