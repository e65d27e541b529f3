/*
 * Checks the board's pure geometry without any nodes: where boosters land on a piece, how the
 * cells of a rope become an ordered path, and which cells get a wall tile. Results are compared as
 * ordered lists, so the order of cells counts too.
 */
#include <gtest/gtest.h>

#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/board_walls.h"
#include "puzzle/view/binder/landing.h"
#include "puzzle/view/binder/rope_path.h"
#include "support/boards.h"

namespace purlwick::test {
namespace {

using Cells = std::vector<Cell>;

// A landing pairs the cell aimed at with the next one along y in the same column. A piece of a
// single cell has no neighbour and gives its own cell twice.
TEST(Landing, BoostersAimAtTheMiddleOfTheLongestColumn) {
  const std::pair<Cells, Landing> cases[] = {
      {{{0, 0}}, {{0, 0}, {0, 0}}},
      {{{0, 0}, {0, 1}, {0, 2}}, {{0, 1}, {0, 2}}},
      {{{0, 0}, {1, 0}, {1, 1}, {1, 2}}, {{1, 1}, {1, 2}}},
      // Equal columns: the left one. Its nearest cell has nothing to drop into, so the one above.
      {{{1, 1}, {1, 0}, {0, 1}, {0, 0}}, {{0, 0}, {0, 1}}},
      // Two middles: the one listed first.
      {{{0, 3}, {0, 2}, {0, 1}, {0, 0}}, {{0, 2}, {0, 3}}},
  };
  for (const auto& [piece, landing] : cases) EXPECT_EQ(Landing::ForTool(piece), landing) << piece.size();
}

TEST(RopePath, OrdersCellsFromTheFirstEndAndMitresItsCorners) {
  // The cells come unordered and with one repeated, and the path must sort them and drop the
  // repeat.
  const RopePath path(Cells{{1, 1}, {0, 0}, {1, 0}, {1, 0}});
  EXPECT_EQ(path.Cells(), (Cells{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_FALSE(path.IsLoop());
  EXPECT_EQ((std::array{path.IsCorner(0), path.IsCorner(1), path.IsCorner(2)}),
            (std::array{false, true, false}));
  EXPECT_EQ(path.MiteredOffset(0, 2), (Vec2{0, 2}));
  // At the corner the offsets of both runs add up: (0, 2) and (2, 0) make (2, 2).
  EXPECT_EQ(path.MiteredOffset(1, 2), (Vec2{2, 2}));
  EXPECT_EQ(path.MiteredOffset(2, 2), (Vec2{2, 0}));
  EXPECT_EQ(path.RunExit(0), (Vec2{0, -1}));
  EXPECT_EQ(path.RunExit(1), (Vec2{-1, 0}));
}

TEST(RopePath, ClosesALoopAndRefusesBranchesAndGaps) {
  const RopePath loop(Cells{{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}});
  EXPECT_EQ(loop.Cells().front(), (Cell{0, 0}));
  EXPECT_EQ(loop.SegmentCount(), 8);
  EXPECT_TRUE(loop.IsCorner(0));
  // On a loop, index 8 wraps round to the first cell, and there are as many segments as cells.
  EXPECT_TRUE(loop.IsCorner(8));
  EXPECT_THROW(RopePath(Cells{{0, 0}, {1, 0}, {2, 0}, {1, 1}}), std::logic_error);
  EXPECT_THROW(RopePath(Cells{{0, 0}, {2, 0}}), std::logic_error);
}

TEST(WallPlan, RingsContentAndTheObstaclesThatTouchIt) {
  EXPECT_EQ(WallPlan(MvpLevelRuntime(OpenBoard(1, 1))).tiles, (Cells{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}));

  MvpLevelConfig level = OpenBoard(3, 1);
  AddWall(level, {1, 0});
  AddWall(level, {2, 0});
  // The wall at (1, 0) touches the open cell, so it is ringed as well. The one at (2, 0) touches
  // only another wall, so it gets a tile but no ring.
  EXPECT_EQ(WallPlan(MvpLevelRuntime(level)).tiles,
            (Cells{{1, 0}, {2, 0}, {0, -1}, {1, -1}, {-1, 0}, {0, 1}, {1, 1}}));
}

TEST(WallPlan, SealsDispensersIntoTheWallOfAFullRectangle) {
  MvpLevelConfig level = OpenBoard(3, 2);
  std::erase_if(level.emptyCells, [](Cell cell) { return cell.x == 2; });
  AddCardBox(level, {2, 0}, DispenserDirection::Left, {kRed});
  // The plan is built afresh from the level on every call, so the change of mapHole below takes
  // effect.
  const auto is_tile = [&](Cell cell) {
    return std::ranges::count(WallPlan(MvpLevelRuntime(level)).tiles, cell) > 0;
  };
  EXPECT_FALSE(is_tile({2, 0}));
  EXPECT_TRUE(is_tile({3, 0}));

  level.mapHole = 2;
  EXPECT_TRUE(is_tile({2, 0}));
  EXPECT_TRUE(is_tile({-1, -1}));
}

}  // namespace
}  // namespace purlwick::test
