/*
 * Sets up small boards, lets a piece try one step, and checks both the answer and the state left
 * behind. The first tests cover what a single piece may enter and how a group is held or set free
 * as a whole. The later ones cover queries made during a move, the drag preview and the forecast
 * of meals. Levels are arranged as plain configs and must be complete before a PlayedBoard is
 * built from them.
 */
#include "base/console.h"
#include "played_board.h"

namespace purlwick::test {
namespace {

using Level = MvpLevelConfig;

// Piece 1 is red, needs two cats and starts at (0,0) on a 3 by 3 board. Each case changes the
// level before the board is built, then the piece tries to go right to (1,0).
TEST(Moving, EachThingOnTheNextCellBlocksOrAdmitsAPiece) {
  constexpr Cell kNext{1, 0};
  const struct {
    void (*arrange)(Level&);
    const char* reason;  // Null when the move is legal.
  } cases[] = {
      {[](Level&) {}, nullptr},
      {[](Level& l) { l.pieces[0].position = {2, 0}; }, "OutOfBounds"},
      {[](Level& l) { AddWall(l, {1, 0}); }, "NoEmptyLayer"},
      {[](Level& l) { l.obstacles = {{{1, 0}}}; }, "Obstacle"},
      {[](Level& l) { l.pieceLockBlankCells = {{1, 0}}; }, "PieceLock"},
      {[](Level& l) { l.unlockedPieceLockCells = l.pieceLockBlankCells = {{1, 0}}; }, nullptr},
      {[](Level& l) { l.coloredInGameObstacles = {{{1, 0}, kRed}}; }, nullptr},
      {[](Level& l) { l.coloredInGameObstacles = {{{1, 0}, kBlue}}; }, "ColoredFloor color=Blue_08"},
      {[](Level& l) {
         // Piece and floor are both red, so it is the blue inner layer that makes the floor refuse
         // the piece.
         l.coloredInGameObstacles = {{{1, 0}, kRed}};
         GiveInnerLayer(l.pieces[0], kBlue, 1);
       },
       "ColoredFloor color=Red_01"},
      {[](Level& l) {
         // A stone is refused even by floor of its own colour.
         l.coloredInGameObstacles = {{{1, 0}, kRed}};
         l.pieces[0].pieceBehavior = PieceBehaviorType::Stone;
       },
       "ColoredFloor color=Red_01"},
      {[](Level& l) { l.ropes = {{{{1, 1}, {1, 0}}, kRed, 1}}; }, "RopeOrBarricade"},
      {[](Level& l) { l.ropes = {{{{1, 1}, {1, 0}}, kRed, 0}}; }, nullptr},
      {[](Level& l) { l.barricades = {{{1, 1}, DispenserDirection::Down, 2}}; }, "RopeOrBarricade"},
      {[](Level& l) { l.barricades = {{{1, 1}, DispenserDirection::Up, 2}}; }, nullptr},
      {[](Level& l) { AddTower(l, {1, 0}, {}); }, "Dispenser"},
      {[](Level& l) { AddStone(l, {1, 0}); }, "Piece#2"},
      {[](Level& l) { AddCat(l, {1, 0}, kRed); }, nullptr},
      {[](Level& l) { AddCat(l, {1, 0}, kBlue); }, "Cat#1 color=Blue_08 star=False"},
      {[](Level& l) { AddCat(l, {1, 0}, kRed).hasStar = true; }, "Cat#1 color=Red_01 star=True"},
      {[](Level& l) {
         // The same red cat is admitted without a mystery count, so the count is what blocks here.
         AddCat(l, {1, 0}, kRed);
         l.pieces[0].mysteryCount = 1;
       },
       "Cat#1"},
      {[](Level& l) {
         // A pinata gets past both obstacles: its colour differs from the piece's and the mystery
         // count is still open.
         AddCat(l, {1, 0}, kBlue).isPinata = true;
         l.pieces[0].mysteryCount = 1;
       },
       nullptr},
      {[](Level& l) {
         // A gate on the right side faces the cat when the piece moves right, so it stops the
         // meal.
         AddCat(l, {1, 0}, kRed);
         l.pieces[0].catGates = {{{0, 0}, CatGateDirection::Right}};
       },
       "CatGate"},
      {[](Level& l) {
         // These gates are on sides that do not face the cat, so the way right stays open.
         AddCat(l, {1, 0}, kRed);
         l.pieces[0].catGates = {{{0, 0}, CatGateDirection::Left | CatGateDirection::Top}};
       },
       nullptr},
  };
  Console::SetEcho(Console::Echo::None);
  // The reason for a refusal can be read only from the log, so logging is switched on here. The
  // flag is shared by all boards and is reset after the loop to keep later tests quiet.
  MvpLevelRuntime::EnableMoveDebugLogs = true;
  for (const auto& [arrange, reason] : cases) {
    Level level = OpenBoard(3, 3);
    AddPiece(level, {0, 0}, kRed, 2);
    arrange(level);
    PlayedBoard board(level);
    std::string log;
    const ConsoleListener listener([&](const ConsoleLine& line) { log += line.text; });
    // Must follow the construction of the board, because the PlayedBoard constructor switches this
    // flag off.
    DebugUtility::OpenLog = true;
    EXPECT_EQ(board.Move(1, kRight), reason == nullptr) << log;
    if (reason) {
      // A substring is enough, so a case may give just the start of a reason, such as "Cat#1".
      EXPECT_THAT(log, testing::HasSubstr(std::string("reason=") + reason));
    } else {
      // A legal move must leave the piece on the new cell and clear its layer on the old one.
      EXPECT_EQ(board.Grid().TryGetFirst<PieceModel>(kNext), &board.Piece(1));
      EXPECT_FALSE(board.Grid().HasLayer({0, 0}, GridLayer::Piece));
    }
  }
  MvpLevelRuntime::EnableMoveDebugLogs = false;
}

// Pieces 1 and 2 stand side by side as one group. Most cases hinder piece 2 while piece 1 is asked
// to move, so the answer shows whether the whole group was considered. A wall at (1,1) is below
// piece 2 alone and stops both on the way down, and a lock with a count of 0 holds nothing.
TEST(Moving, WhateverHoldsOneMemberHoldsItsGroup) {
  const struct {
    void (*arrange)(Level&);
    bool right, down;
  } cases[] = {
      {[](Level&) {}, true, true},
      {[](Level& l) { l.pieces[1].orientationConstraint = MovementConstraint::Horizontal; }, true, false},
      {[](Level& l) { l.pieces[1].orientationConstraint = MovementConstraint::Vertical; }, false, true},
      {[](Level& l) { l.pieces[1].iceCount = 1; }, false, false},
      {[](Level& l) { Lock(l.pieces[1], kRed, 1); }, false, false},
      {[](Level& l) { Lock(l.pieces[1], kRed, 0); }, true, true},
      {[](Level& l) { AddCrate(l, {1, 0}, 1); }, false, false},
      {[](Level& l) { AddWall(l, {1, 1}); }, true, false},
      {[](Level& l) { AddCat(l, {1, 0}, kYellow); }, true, true},  // Left under the fellow mover.
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(&entry - cases);
    Level level = OpenBoard(3, 2);
    AddPiece(level, {0, 0}, kRed, 1);
    AddPiece(level, {1, 0}, kBlue, 1);
    level.combinedGroups = {{1, {1, 2}}};
    entry.arrange(level);
    PlayedBoard board(level);
    // Asked before the move to the right, because that move would shift the group away from the
    // cells under test.
    EXPECT_EQ(board.CanMovePieceOneStep(board.Piece(1), kDown), entry.down);
    EXPECT_EQ(board.Move(1, kRight), entry.right);
    // Piece 2 was not asked to move, yet it must go to (2,0) with its fellow or stay at (1,0) with
    // it.
    EXPECT_EQ(board.Piece(2).Position(), (Cell{entry.right ? 2 : 1, 0}));
  }
}

TEST(Moving, AFinishedMemberFreesTheRestOfItsGroup) {
  Level level = OpenBoard(3, 3);
  for (int x = 0; x < 3; ++x) AddPiece(level, {x, 0}, kRed, 1);
  level.combinedGroups = {{7, {1, 2, 3}}};
  AddCat(level, {0, 1}, kRed);
  PlayedBoard board(level);
  // The reference is taken before the moves and read after the piece has finished, so the model
  // must outlive its last meal.
  const PieceModel& finished = board.Piece(1);
  EXPECT_EQ(board.Piece(3).CombinedGroupOffset(), (Cell{2, 0}));

  // The first step takes all three down a row, where piece 1 eats its one cat and is done. The
  // group then dissolves, so the second step moves piece 3 alone and piece 2 stays at (1,1).
  ASSERT_TRUE(board.Move(3, kDown));
  ASSERT_TRUE(board.Move(3, kDown));
  EXPECT_EQ(board.Piece(2).Position(), (Cell{1, 1}));
  // The finished piece still reports its old group number, although the snapshot below has no
  // groups left.
  EXPECT_EQ(finished.CombinedGroupId(), 7);
  EXPECT_FALSE(board.CanMovePieceOneStep(finished, kDown));
  EXPECT_THAT(board.BuildSnapshotConfig().combinedGroups, IsEmpty());
}

TEST(Moving, HandlersMayQueryOtherMovesInTheMiddleOfOne) {
  Level level = OpenBoard(3, 3);
  for (int x = 0; x < 3; ++x) AddPiece(level, {x, 0}, kRed, 2);
  level.combinedGroups = {{1, {1, 2}}};
  AddCat(level, {1, 1}, kRed);
  PlayedBoard board(level);
  std::vector<int> moved;
  const Connection listening = board.PieceMoved.Connect([&](PieceModel& piece, Cell from, Cell to) {
    moved.push_back(piece.Id());
    EXPECT_EQ(to - from, kDown);
    // Piece 3 is outside the group and the cell below it is free throughout, so a false answer
    // could come only from the move in progress.
    EXPECT_TRUE(board.CanMovePieceOneStep(board.Piece(3), kDown));
  });
  ASSERT_TRUE(board.Move(2, kDown));
  // Events arrive in member order, not starting with piece 2, which was the one asked to move.
  EXPECT_THAT(moved, ElementsAre(1, 2));
  EXPECT_EQ(board.Piece(2).ConsumedCats(), 1);
}

TEST(Moving, DragPreviewListsWhereThePieceDoesNotFit) {
  Level level = OpenBoard(5, 5);
  // The gate closes the bottom side. The cats at (3,3) and (2,4) lie lower than the piece and are
  // blocked at offsets (1,1) and (0,2), while the one at (3,1) lies higher and is not listed.
  AddPiece(level, {2, 2}, kRed, 9).catGates = {{{0, 0}, CatGateDirection::Bottom}};
  AddWall(level, {0, 2});
  for (Cell cat : {Cell{3, 3}, Cell{2, 4}, Cell{3, 1}}) AddCat(level, cat, kRed);
  PlayedBoard board(level);
  // The stale entry must be gone afterwards, which shows that the call replaces the contents and
  // does not append.
  std::vector<Cell> blocked{{9, 9}};
  board.FillDragBlockedOffsets(board.Piece(1), blocked);
  EXPECT_THAT(blocked, ElementsAre(Cell{-2, 0}, Cell{0, 2}, Cell{1, 1}));
}

TEST(Moving, ForeseesMealsFromTheBoardAndCardBoxesButNotTowers) {
  Level level = OpenBoard(5, 5);
  AddPiece(level, {2, 2}, kRed, 9);
  AddCat(level, {2, 1}, kRed);
  AddCat(level, {2, 3}, kBlue).isPinata = true;
  AddCardBox(level, {4, 2}, DispenserDirection::Left, {kRed});
  AddTower(level, {0, 2}, {kRed});
  PlayedBoard board(level);
  const PieceModel& piece = board.Piece(1);
  EXPECT_TRUE(board.WillCollectCatOnNextStep(piece, kUp, true));
  EXPECT_TRUE(board.WillCollectCatOnNextStep(piece, kDown, false));
  // With true as the last argument the blue pinata below is left out of the forecast; with false,
  // one line earlier, it counts. The red cat above counts even with true.
  EXPECT_FALSE(board.WillCollectCatOnNextStep(piece, kDown, true));
  // A step right puts the piece in front of the card box at (4,2), which faces left and holds a
  // red cat. The tower on the other side holds one too, but is not foreseen.
  EXPECT_TRUE(board.WillCollectCatOnNextStep(piece, kRight, true));
  EXPECT_FALSE(board.WillCollectCatOnNextStep(piece, kLeft, true));
}

}  // namespace
}  // namespace purlwick::test
