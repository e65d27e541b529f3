/*
 * Follows what a meal sets off: keys, hands, scissors, barricades, inner layers and the win. Move
 * takes a single step, while TryMovePiece goes on as far as it can, and every step that feeds
 * closes with a batch event carrying its number of meals. The expected event lists pin the order
 * of effects, since views play them in that order. A True or False at the end of an event tells
 * whether the obstacle is gone.
 */
#include "played_board.h"

namespace purlwick::test {
namespace {

TEST(Eating, TheLastMealWinsAndSweepsUpThePinatas) {
  MvpLevelConfig level = OpenBoard(4, 2);
  AddPiece(level, {0, 0}, kRed, 1);
  AddStone(level, {0, 1});
  AddCat(level, {1, 0}, kRed);
  AddCat(level, {2, 0}, kRed).isPinata = true;
  AddCat(level, {3, 0}, kRed).isPinata = true;
  AddCat(level, {1, 1}, kRed);
  AddTower(level, {3, 1}, {kRed}).cats[0].isPinata = true;
  PlayedBoard board(level);
  EXPECT_EQ(board.RemainingObjectiveCatCount(), 2);
  EXPECT_EQ(board.RemainingGoalAndStonePieceCount(), 2);

  EXPECT_TRUE(board.TryMovePiece(board.Piece(1), kRight));
  // The win comes although the stone and a plain red cat remain. The board's two pinatas are eaten
  // without a piece, and the one in the tower is left.
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "removed 1", "eat 3", "eat 2", "won", "batch 1"));
  EXPECT_EQ(board.CollectedPinataCount(), 2);
  EXPECT_EQ(board.meals.back().piece, nullptr);
}

TEST(Eating, OneMealsEffectsComeInAFixedOrder) {
  MvpLevelConfig level = OpenBoard(6, 3);
  AddPiece(level, {0, 0}, kRed, 1);
  AddPiece(level, {2, 1}, kBlue, 1).mysteryCount = 1;
  AddPiece(level, {3, 1}, kBlue, 1).iceCount = 2;
  Lock(AddPiece(level, {4, 1}, kBlue, 1), kYellow, 1);
  AddCrate(level, {5, 1}, 1);
  // Scissors cut one rope of their colour, the first red one here, so rope 3 is untouched although
  // a single cut would do.
  level.ropes = {{{{0, 2}, {1, 2}}, kBlue, 1}, {{{2, 2}, {3, 2}}, kRed, 2}, {{{4, 2}, {5, 2}}, kRed, 1}};
  level.barricades = {{{5, 0}, DispenserDirection::Left, 2}};
  MvpCatConfig& cat = AddCat(level, {1, 0}, kRed);
  GiveKey(cat, kYellow);
  GiveScissors(cat, kRed);
  cat.hasHand = true;
  PlayedBoard board(level);
  board.Move(1, kRight);
  // The piece's own removal is announced after all the effects of its last meal. Ice 3 loses one
  // of its two layers, hence False.
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "lock 4 by 1 from (1, 0)", "hit 5 True", "removed 5",
                                         "opened 5: 0 pieces, 0 cats", "rope 2", "barricade 1", "ice 3 False",
                                         "mystery 2 True", "removed 1", "batch 1"));
}

TEST(Eating, AFinishedInnerLayerStopsThePieceEatingUntilTheViewHasShownIt) {
  MvpLevelConfig level = OpenBoard(4, 3);
  GiveInnerLayer(AddPiece(level, {0, 0}, kBlue, 3, {{0, 0}, {0, 1}}), kRed, 1);
  AddPiece(level, {0, 2}, kYellow, 1).iceCount = 1;
  AddCat(level, {1, 0}, kRed);
  AddCat(level, {1, 1}, kRed);
  AddCat(level, {2, 0}, kBlue);
  PlayedBoard board(level);

  ASSERT_TRUE(board.Move(1, kRight));
  // The step covers both red cats, but the first one completes the inner layer, so cat 2 must stay
  // uneaten beneath the piece.
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "inner 1", "ice 2 True", "batch 1"));
  EXPECT_NE(board.FindCat(2), nullptr);
  EXPECT_FALSE(board.Move(1, kRight));
  EXPECT_FALSE(board.CanApplyMagnetToPiece(board.Piece(1)));

  // Until the view reports this, the piece can neither move nor take a magnet. Afterwards the
  // outer layer eats: the blue cat brings its need from three to two.
  board.NotifyInnerLayerClearAnimationFinished(1);
  EXPECT_TRUE(board.Move(1, kRight));
  EXPECT_EQ(board.Piece(1).RemainingCats(), 2);
}

TEST(Eating, BarricadesWearDownOneAfterAnotherFromTheirFarEnds) {
  MvpLevelConfig level = OpenBoard(7, 3);
  AddPiece(level, {0, 0}, kRed, 9);
  for (int x = 1; x <= 6; ++x) AddCat(level, {x, 0}, kRed).isPinata = x == 1;
  level.barricades = {{{0, 1}, DispenserDirection::Right, 2}, {{0, 2}, DispenserDirection::Right, 3}};
  PlayedBoard board(level);

  board.Move(1, kRight);
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "barricade 1"));
  // The first cat is a pinata: it wears a barricade down but does not feed the piece.
  EXPECT_EQ(board.Piece(1).ConsumedCats(), 0);
  EXPECT_TRUE(board.Barricades()[0]->Contains({0, 1}));
  // Barricade 1 spans (0,1) and (1,1) and loses the cell furthest from its base first.
  EXPECT_FALSE(board.Barricades()[0]->Contains({1, 1}));

  board.TryMovePiece(board.Piece(1), kRight);
  std::vector<std::string> heard = board.Heard();
  std::erase_if(heard, [](const std::string& event) { return !event.starts_with("barricade"); });
  // Five cats are left for four remaining hits, one on barricade 1 and three on barricade 2, so
  // the last meal reports none.
  EXPECT_THAT(heard, ElementsAre("barricade 1", "barricade 2", "barricade 2", "barricade 2"));
}

TEST(Eating, AKeyOpensTheNearestUncoveredLockOfItsColourAndTheLowerIdOnATie) {
  MvpLevelConfig level = OpenBoard(7, 3);
  AddPiece(level, {3, 0}, kRed, 9);
  Lock(AddPiece(level, {0, 1}, kBlue, 1), kBlue, 1);
  Lock(AddPiece(level, {5, 1}, kBlue, 1), kBlue, 1);
  Lock(AddPiece(level, {1, 1}, kBlue, 1), kBlue, 1);
  Lock(AddPiece(level, {2, 1}, kBlue, 1), kYellow, 1);
  Lock(AddPiece(level, {4, 1}, kBlue, 1), kBlue, 1);
  AddCrate(level, {4, 1}, 1);
  // Piece 4 now precedes piece 3 in the list, so a tie settled by list order would pick the wrong
  // one.
  std::swap(level.pieces[2], level.pieces[3]);
  GiveKey(AddCat(level, {3, 1}, kRed), kBlue);
  GiveKey(AddCat(level, {3, 2}, kRed), kRed);
  PlayedBoard board(level);
  board.TryMovePiece(board.Piece(1), kDown);
  // From (3,1), piece 5 is one cell away but has a yellow lock, and piece 6 is as near but
  // covered. Pieces 3 and 4 are both two away, and 3 has the lower id. The red key finds no lock
  // and is spent silently.
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "lock 3 by 1 from (3, 1)", "batch 1", "eat 2", "batch 1"));
  EXPECT_TRUE(board.Move(3, kUp));
}

TEST(Eating, HandsBreakTheNearestCrateAndFreeWhatItCovered) {
  MvpLevelConfig level = OpenBoard(6, 2);
  AddPiece(level, {0, 0}, kRed, 9);
  AddCrate(level, {5, 1}, 1);
  AddCrate(level, {1, 1}, 0);  // Needs no hits, so it is never a target.
  AddCrate(level, {2, 1}, 2, {{0, 0}, {1, 0}});
  AddPiece(level, {3, 0}, kBlue, 1, {{0, 0}, {0, 1}});
  AddCat(level, {1, 0}, kRed).hasHand = true;
  AddCat(level, {2, 0}, kRed).hasHand = true;
  AddCat(level, {2, 1}, kRed);
  PlayedBoard board(level);

  board.Move(1, kRight);
  // Piece 5 lies half under the crate, and that is enough to hold it.
  EXPECT_FALSE(board.Move(5, kRight));
  board.Move(1, kRight);
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "hit 4 False", "batch 1", "eat 2", "hit 4 True",
                                         "removed 4", "opened 4: 1 pieces, 1 cats", "batch 1"));
  EXPECT_TRUE(board.Move(5, kRight));
  // The cat that the crate covered can be eaten now.
  EXPECT_TRUE(board.Move(1, kDown));
}

TEST(Eating, ACutRopeBlocksUntilItsViewIsDone) {
  MvpLevelConfig level = OpenBoard(3, 2);
  AddPiece(level, {0, 0}, kRed, 2);
  GiveScissors(AddCat(level, {1, 0}, kRed), kBlue);
  level.ropes = {{{{2, 0}, {2, 1}}, kBlue, 1}};
  PlayedBoard board(level);
  board.Move(1, kRight);
  EXPECT_FALSE(board.Move(1, kRight));
  // A saved board already leaves the cut rope out, while the live board keeps it in the way until
  // its view is done.
  EXPECT_THAT(board.BuildSnapshotConfig().ropes, IsEmpty());
  board.Ropes()[0]->ClearPendingVisualRemoval();
  EXPECT_TRUE(board.Move(1, kRight));
}

TEST(Eating, AHandlerThatThrowsDoesNotLeaveTheBatchOpen) {
  MvpLevelConfig level = OpenBoard(3, 1);
  AddPiece(level, {0, 0}, kRed, 3);
  AddCat(level, {1, 0}, kRed);
  AddCat(level, {2, 0}, kRed);
  PlayedBoard board(level);
  Connection faulty =
      board.CatConsumed.Connect([](const CatConsumedEvent&) { throw std::runtime_error("view"); });
  // The exception reaches the caller after the piece has moved and eaten cat 1, so the next step
  // starts from (1,0).
  EXPECT_THROW(board.Move(1, kRight), std::runtime_error);
  faulty.Disconnect();
  board.Move(1, kRight);
  // The broken batch is not announced, and its meal is not added to the next one, which counts 1
  // and not 2.
  EXPECT_THAT(board.Heard(), ElementsAre("eat 1", "eat 2", "batch 1"));
}

}  // namespace
}  // namespace purlwick::test
