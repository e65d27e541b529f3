/*
 * Checks the locked floor that ads can open, first as plain geometry and then in the running game.
 * The geometry test places the button and the edges for several shapes. The game tests lock
 * notches in the board's wall, let the player idle after a move, and open them with one ad. The
 * piece's position after a drag shows whether the floor is really open.
 */
#include "hud_fixture.h"
#include "player/ad_data_manager.h"
#include "puzzle/hud/locks/lock_regions.h"

namespace purlwick::test {
namespace {

TEST(LockRegion, HasItsButtonInTheMiddleOrWhereItTurns) {
  const struct {
    const char* shape;
    BlankRegion region;
    Vec2 button;
    Cell owner;
  } cases[] = {
      {"rectangle", {{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {1, 2}}}, {0.5f, 1}, {0, 1}},
      {"L", {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}}, {0, 2}, {0, 2}},
      {"plus", {{{1, 0}, {1, 1}, {1, 2}, {2, 1}, {0, 1}}}, {1, 1}, {1, 1}},
      {"U", {{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}}, {1, 1}, {1, 1}},
  };
  // The middle of the 2 by 3 rectangle, (0.5, 1), falls between two cells, and the left one owns
  // the button. In the other shapes the button sits on the cell where the arms meet.
  for (const auto& [shape, region, button, owner] : cases) {
    EXPECT_EQ(region.ButtonPoint(), button) << shape;
    EXPECT_EQ(region.OwnerCell(), owner) << shape;
  }
  // The L's corner cell has neighbours above and to the right, so its outer edges are left and
  // down, and the inner corner lies between the two arms.
  EXPECT_EQ(cases[1].region.EdgesOf({0, 2}),
            (LockEdgeState{.Left = true, .Down = true, .InnerCornerRightUp = true}));
}

class LockedFloor : public HudFixture {
 protected:
  // Two notches: (2, 0) beside the red piece, and the bottom right corner.
  void EnterNotchedBoard(int ads_watched) {
    MvpLevelConfig board = OpenBoard(5, 5);
    // (2, 0) stands alone, while the other three touch and form one L that turns at (4, 4).
    for (Cell notch : {Cell{2, 0}, {4, 4}, {3, 4}, {4, 3}}) AddWall(board, notch);
    AddPiece(board, {0, 0}, kRed, 1);
    AddCat(board, {0, 4}, kRed);
    driver.WhenSavesLoaded([ads_watched] {
      for (int ad = 0; ad < ads_watched; ++ad) AdDataManager::Instance().AddRewardAdWatchedCount();
    });
    Enter(board, R"(host {"ads": {"seconds": 0}})");
  }

  static Cell PieceAt() { return Board().FindPiece(1)->Position(); }
};

TEST_F(LockedFloor, IsNotOfferedToAPlayerWhoSeldomWatchesAds) {
  EnterNotchedBoard(2);
  // The move is made here as well, so the two watched ads are all that holds the offer back.
  Drag({0, 0}, {1, 0});
  Play("wait 12\n expect-hidden LockBtn");
}

TEST_F(LockedFloor, ComesAfterAnIdleMoveAndOneAdOpensAllOfItForGood) {
  EnterNotchedBoard(3);
  // Idling alone brings nothing; the player has to have made a move first.
  Play("wait 12\n expect-hidden LockBtn");
  Drag({0, 0}, {1, 0});
  // The offer comes about ten seconds after the move, with one button for each region and not one
  // for each cell.
  Play(R"(wait 9
          expect-hidden LockBtn
          until PieceLock_2_0/LockBtn 2
          until PieceLock_4_4/LockBtn 1
          expect-hidden PieceLock_3_4/LockBtn
          wait 1)");
  Drag({1, 0}, {2, 0});
  EXPECT_EQ(PieceAt(), Cell(1, 0));

  TapCell({4, 4});
  // The buttons go first and the floor stays closed until its own animation ends, so the piece may
  // pass only after that.
  Play("gone PieceLock_2_0/LockBtn 5\n wait 1.3");
  EXPECT_TRUE(Board().IsClosedPieceLockCell({2, 0}));
  Play("gone PieceLock_2_0 0.4");
  Drag({1, 0}, {2, 0});
  EXPECT_EQ(PieceAt(), Cell(2, 0));
  EXPECT_EQ(CountEvents("map_rv_show"), 1u);

  Page().RestartCurrentLevel();
  WaitForBoard();
  Play("expect-hidden LockBtn\n relaunch");
  Launch();
  // A restart and a relaunch have both happened since, and the piece still crosses (2, 0) without
  // another ad.
  Drag({0, 0}, {2, 0});
  EXPECT_EQ(PieceAt(), Cell(2, 0));
}

}  // namespace
}  // namespace purlwick::test
