/*
 * Applies the boosters (magnet, claw and shrinker) and the handing out of collect chips to small
 * boards laid out so that one rule decides each outcome. A booster call answers whether it did
 * anything, and its effects are read from the board's event list and its recorded meals. Cats are
 * numbered board first and then queues, pieces and crates in the order they are added, and the
 * expected events name them by those numbers.
 */
#include "played_board.h"

namespace purlwick::test {
namespace {

const std::vector<Cell> kBar{{0, 0}, {1, 0}, {2, 0}};

TEST(Magnet, TakesBoardCatsFirstThenQueuedOnesFromAnyDepth) {
  MvpLevelConfig level = OpenBoard(4, 3);
  AddPiece(level, {0, 0}, kRed, 3, {{0, 0}, {1, 0}});
  AddPiece(level, {0, 2}, kYellow, 1);
  AddCat(level, {3, 0}, kRed);
  // These are cats 2 to 6, with the red ones at 3, 5 and 6.
  AddCardBox(level, {3, 2}, DispenserDirection::Up, {kBlue, kRed, kBlue, kRed, kRed});
  PlayedBoard board(level);

  EXPECT_FALSE(board.TryApplyMagnetToPiece(board.Piece(2)));
  EXPECT_TRUE(board.TryApplyMagnetToPiece(board.Piece(1)));
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "eat 3", "eat 5", "removed 1", "batch 3"));
  std::vector<std::pair<int, int>> index_and_column;
  for (const CatConsumedEvent& meal : board.meals)
    index_and_column.emplace_back(meal.queue_index, meal.cell.x);
  // Board cats carry queue index -1. The others give their place at the moment of taking: with cat
  // 3 gone the queue is 2, 4, 5, 6, so cat 5 is at index 2.
  EXPECT_THAT(index_and_column, ElementsAre(std::pair(-1, 0), std::pair(1, 1), std::pair(2, 1)));
  EXPECT_EQ(board.Dispensers()[0]->QueueCount(), 3);
}

TEST(Magnet, OneUseDoesOneThingIceThenLockThenALayer) {
  MvpLevelConfig level = OpenBoard(5, 2);
  MvpPieceConfig& piece = AddPiece(level, {0, 0}, kRed, 2);
  // Ice hides the lock and the lock stops the eating, so the three uses must peel them off in this
  // order.
  piece.iceCount = 3;
  Lock(piece, kBlue, 3);
  GiveInnerLayer(piece, kRed, 1);
  GiveKey(AddCat(level, {2, 0}, kRed), kBlue);
  AddCat(level, {3, 0}, kRed);
  GiveKey(AddTower(level, {4, 1}, {kRed, kRed}).cats[1], kBlue);
  PlayedBoard board(level);

  board.TryApplyMagnetToPiece(board.Piece(1));
  EXPECT_THAT(board.Heard(), ElementsAre("ice 1 True"));
  board.TryApplyMagnetToPiece(board.Piece(1));
  // The lock needs three keys. Two come from cat 1 and from cat 4, which is second in the tower;
  // the third has no cat behind it and is reported as cat 0. The key cats stay in play without
  // their keys.
  EXPECT_THAT(board.Heard(), ElementsAre("changed 1", "lock 1 by 1 from (2, 0)", "lock 1 by 4 from (4, 1)",
                                         "lock 1 by 0 from (0, 0)", "dispenser 1"));
  EXPECT_FALSE(board.FindCat(1)->HasKey());
  board.TryApplyMagnetToPiece(board.Piece(1));
  // The use ends with the inner layer, although cats are left for the outer one.
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "inner 1", "batch 1"));
}

TEST(Claw, GivesTheCatToThePieceNearestToFinishingEvenFromUnderACrate) {
  MvpLevelConfig level = OpenBoard(5, 4);
  AddPiece(level, {0, 0}, kRed, 5);
  // One of three cats is already eaten, so this piece lacks two, the same as piece 3, and wins the
  // tie by its lower id. Piece 4 lacks one but is iced.
  AddPiece(level, {0, 1}, kRed, 3, kBar).outerConsumedCats = 1;
  AddPiece(level, {1, 0}, kRed, 2);
  AddPiece(level, {2, 0}, kRed, 1).iceCount = 9;
  AddCrate(level, {0, 3}, 1);
  AddCat(level, {0, 3}, kRed);
  AddCat(level, {1, 3}, kBlue);
  AddCat(level, {2, 3}, kRed).isPinata = true;
  PlayedBoard board(level);

  EXPECT_FALSE(board.TryApplyClawToCat(*board.FindCat(2)));
  EXPECT_FALSE(board.TryApplyClawToCat(*board.FindCat(3)));
  CatModel& cat = *board.FindCat(1);
  ASSERT_TRUE(board.TryApplyClawToCat(cat));
  EXPECT_EQ(board.meals[0].piece->Id(), 2);
  EXPECT_EQ(board.meals[0].cell, (Cell{1, 1}));
  // The model is used again after its cat was eaten, so it has to outlive the meal.
  EXPECT_FALSE(board.TryApplyClawToCat(cat));
}

TEST(Claw, TakingAHeadLetsTheDispenserFeedOnUnlessDeferred) {
  for (bool defer : {false, true}) {
    MvpLevelConfig level = OpenBoard(3, 1);
    AddPiece(level, {0, 0}, kRed, 2);
    AddPiece(level, {1, 0}, kBlue, 2);
    // The box faces the blue piece. Once the claw has taken the red head, the blue cat behind it
    // fits that piece and a feed is queued, unless the caller deferred it.
    AddCardBox(level, {2, 0}, DispenserDirection::Left, {kRed, kBlue});
    PlayedBoard board(level);
    EXPECT_TRUE(board.TryApplyClawToCardBox(*board.Dispensers()[0], defer));
    EXPECT_EQ(board.Piece(1).ConsumedCats(), 1);
    EXPECT_EQ(board.HasPendingDispenserCollects(), !defer);
  }
}

TEST(Shrinker, RefusesSingleCellsCratesAndEarlyStones) {
  MvpLevelConfig level = OpenBoard(3, 3);
  AddPiece(level, {0, 0}, kRed, 1);
  AddCrate(level, {0, 1}, 1, kBar);
  AddStone(level, {0, 2}, kBar);
  PlayedBoard board(level);
  EXPECT_FALSE(board.CanApplyShrinkerToPiece(board.Piece(1), 150));
  EXPECT_FALSE(board.CanApplyShrinkerToPiece(board.Piece(2), 150));
  EXPECT_FALSE(board.TryApplyShrinkerToPiece(board.Piece(3), {1, 2}, 149));
  // The cell must belong to the stone, which lies in row 2. With the right cell, 149 is refused
  // and 150 accepted.
  EXPECT_FALSE(board.TryApplyShrinkerToPiece(board.Piece(3), {1, 1}, 150));
  EXPECT_TRUE(board.TryApplyShrinkerToPiece(board.Piece(3), {1, 2}, 150));
}

TEST(Shrinker, LeavesOneFreeCellAndTellsEveryViewThoughOneFails) {
  MvpLevelConfig level = OpenBoard(4, 2);
  MvpPieceConfig& bar = AddPiece(level, {0, 0}, kRed, 3, kBar);
  bar.orientationConstraint = MovementConstraint::Horizontal;
  bar.catGates = {{{0, 0}, CatGateDirection::Bottom}};
  AddPiece(level, {3, 0}, kBlue, 1);
  level.combinedGroups = {{1, {1, 2}}};
  AddCat(level, {1, 1}, kRed);
  PlayedBoard board(level);
  std::size_t released = 0;
  // The first handler's exception must not keep the second from hearing, nor make the booster
  // report failure. Meals differ: there a handler's exception reaches the caller.
  board.PieceShrunk.Connect(board, [](PieceModel&, const auto&) { throw std::runtime_error("view"); });
  board.PieceShrunk.Connect(board, [&](PieceModel&, const auto& members) { released = members.size(); });

  ASSERT_TRUE(board.TryApplyShrinkerToPiece(board.Piece(1), {1, 0}, 1));
  EXPECT_EQ(released, 2u);
  // Cell (2,0) is free now. The step down then shows that the group, the horizontal constraint and
  // the bottom gate are gone, while the need of three cats stayed: one meal leaves two.
  EXPECT_TRUE(board.Move(2, kLeft));
  EXPECT_TRUE(board.Move(1, kDown));
  EXPECT_EQ(board.Piece(1).RemainingCats(), 2);
}

TEST(CollectChips, GoOnlyToPlainCatsInTheOpen) {
  MvpLevelConfig level = OpenBoard(9, 1);
  for (int x = 0; x < 9; ++x) AddCat(level, {x, 0}, kRed);
  level.cats[0].hasKey = level.cats[1].hasHand = level.cats[2].hasScissors = level.cats[3].isPinata = true;
  level.cats[4].angrySeconds = 5;
  level.cats[5].fennowCupType = FennowCupType::Owl;
  // A crate covers the seventh cat, so the cats at x 7 and 8 are the plain ones left.
  AddCrate(level, {6, 0}, 1);
  AddPiece(level, {6, 0}, kRed, 1);
  level.collectChipPositions = {{0, 0}, {7, 0}};
  PlayedBoard board(level);
  std::vector<Cell> carrying;

  EXPECT_EQ(board.AssignCollectChipsAtPositions(CollectChipType::HAT, level.collectChipPositions), 1);
  // Ten are wanted and two fit; the cat at x 7 counts again though it already has a chip.
  EXPECT_EQ(board.AssignRandomCollectChips(CollectChipType::HAT, 10), 2);
  EXPECT_TRUE(board.ClearCollectChip(*board.FindCat(8), false));
  board.FillCollectChipPositions(carrying);
  EXPECT_THAT(carrying, ElementsAre(Cell{8, 0}));
  // Clearing took (7,0) out of the description as well, and the random chip at (8,0) was not
  // written into it.
  EXPECT_THAT(board.Config().collectChipPositions, ElementsAre(Cell{0, 0}));
}

}  // namespace
}  // namespace purlwick::test
