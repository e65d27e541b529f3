/*
 * Checks how queued cats leave boxes and towers for the pieces beside them. A move may bring one
 * cat at once; the others wait as pending feeds that the caller works off one by one with
 * TryProcessNextPendingDispenserCollect, so a view can show each in turn. A gate function lets a
 * busy view hold a feed back. Who is fed is settled when a feed is processed, not when it was
 * queued.
 */
#include "played_board.h"

namespace purlwick::test {
namespace {

// A piece one step left of the cell that a box of red cats feeds.
MvpLevelConfig BesideCardBox(int cats_required) {
  MvpLevelConfig level = OpenBoard(3, 2);
  // The box at (1,0) faces down to (1,1), so one step right brings the piece in front of it.
  AddPiece(level, {0, 1}, kRed, cats_required);
  AddCardBox(level, {1, 0}, DispenserDirection::Down, {kRed, kRed, kRed});
  return level;
}

TEST(Dispensers, OneCatComesWithTheMoveAndTheRestThroughTheQueue) {
  PlayedBoard board(BesideCardBox(3));
  board.Move(1, kRight);
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "batch 1"));
  EXPECT_EQ(board.meals[0].dispenser, board.Dispensers()[0]);
  EXPECT_EQ(board.meals[0].queue_index, 0);

  EXPECT_TRUE(board.TryProcessNextPendingDispenserCollect());
  EXPECT_TRUE(board.TryProcessNextPendingDispenserCollect());
  // The last cat finishes the piece, and removal and win are announced inside the same batch,
  // before its end.
  EXPECT_THAT(board.Heard(), ElementsAre("eat 2", "batch 1", "eat 3", "removed 1", "won", "batch 1"));
  EXPECT_FALSE(board.HasPendingDispenserCollects());
}

TEST(Dispensers, ABusyViewHoldsEvenTheFirstCatBack) {
  PlayedBoard board(BesideCardBox(3));
  const DispenserGate busy = [](DispenserModel&) { return false; };
  board.SetCanProcessImmediateDispenserCollect(busy);
  board.Move(1, kRight);
  // A refusing gate leaves the feed in the queue, so the call without a gate below still finds it.
  EXPECT_FALSE(board.TryProcessNextPendingDispenserCollect(busy));
  EXPECT_THAT(board.Heard(), ElementsAre("pending"));
  EXPECT_TRUE(board.TryProcessNextPendingDispenserCollect());
}

TEST(Dispensers, AFeedForAPieceThatHasLeftGoesToTheOneThatCame) {
  MvpLevelConfig level = BesideCardBox(3);
  AddPiece(level, {2, 1}, kRed, 3);
  PlayedBoard board(level);
  board.Move(1, kRight);
  // The first step ate one cat and queued a feed for piece 1. Piece 2 then takes the place and
  // gets nothing on arrival, because that old feed is still outstanding.
  board.Move(1, kLeft);
  board.Move(2, kLeft);
  // Reading the events also empties the list, so the next check starts fresh.
  board.Heard();

  // The outdated feed is used up without a meal and replaced by one for piece 2, hence false
  // although a cat is still waiting.
  EXPECT_FALSE(board.TryProcessNextPendingDispenserCollect());
  EXPECT_THAT(board.Heard(), ElementsAre("pending"));
  EXPECT_TRUE(board.TryProcessNextPendingDispenserCollect());
  EXPECT_EQ(board.Piece(1).ConsumedCats(), 1);
  EXPECT_EQ(board.Piece(2).ConsumedCats(), 1);
}

TEST(Dispensers, AGateFacingTheBoxKeepsItsCatsOut) {
  MvpLevelConfig level = BesideCardBox(3);
  // The box lies above the piece, so a gate on its top side shuts the cats out; the move itself is
  // still allowed.
  level.pieces[0].catGates = {{{0, 0}, CatGateDirection::Top}};
  PlayedBoard board(level);
  EXPECT_TRUE(board.Move(1, kRight));
  EXPECT_FALSE(board.TryRefreshDispenserCollect(*board.Dispensers()[0]));
  EXPECT_THAT(board.Heard(), IsEmpty());
}

TEST(Dispensers, ATowerServesThePieceNearestToFinishingThenTheLowerId) {
  MvpLevelConfig level = OpenBoard(3, 3);
  AddPiece(level, {0, 1}, kRed, 3);
  AddPiece(level, {1, 0}, kRed, 3);
  AddPiece(level, {2, 1}, kRed, 1);
  AddTower(level, {1, 1}, {kRed, kRed});
  PlayedBoard board(level);
  // Pieces placed beside a tower from the start are not fed until something asks for it.
  EXPECT_FALSE(board.HasPendingDispenserCollects());
  EXPECT_TRUE(board.TryRefreshDispenserCollect(*board.Dispensers()[0]));
  while (board.TryProcessNextPendingDispenserCollect()) {
  }
  ASSERT_EQ(board.meals.size(), 2u);
  // Piece 3 lacks one cat and goes first. Pieces 1 and 2 both lack three, so the lower id gets the
  // second.
  EXPECT_EQ(board.meals[0].piece->Id(), 3);
  EXPECT_EQ(board.meals[1].piece->Id(), 1);
}

TEST(Dispensers, APieceThatBecomesAbleToEatIsFedWhereItStands) {
  void (*const hindrances[])(MvpLevelConfig&) = {
      [](MvpLevelConfig& l) { l.pieces[0].iceCount = 1; },
      [](MvpLevelConfig& l) { l.pieces[0].mysteryCount = 1; },
      [](MvpLevelConfig& l) { Lock(l.pieces[0], kBlue, 1); },
      [](MvpLevelConfig& l) { AddCrate(l, {1, 1}, 1); },
  };
  for (const auto& hinder : hindrances) {
    // The index of the current hindrance goes into a failure message.
    SCOPED_TRACE(&hinder - hindrances);
    MvpLevelConfig level = BesideCardBox(3);
    level.pieces[0].position = {1, 1};
    AddPiece(level, {0, 0}, kBlue, 1);
    // One meal does it all: the key opens the lock, the hand breaks the crate, and finishing piece
    // 2 takes off the ice and the mystery. Piece 1 never moves, so its feed must come from that
    // change.
    GiveKey(AddCat(level, {0, 1}, kBlue), kBlue);
    level.cats[0].hasHand = true;
    hinder(level);
    PlayedBoard board(level);
    board.Move(2, kDown);
    EXPECT_THAT(board.Heard(), testing::Contains("pending"));
    EXPECT_TRUE(board.TryProcessNextPendingDispenserCollect());
  }
}

}  // namespace
}  // namespace purlwick::test
