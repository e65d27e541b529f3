/*
 * Builds small boards from rows of text, applies the lock rules to them and mostly compares the
 * result as a drawing, so that a failure can be read as a picture. The tests share one starting
 * picture and follow the locks through their life: computed on a config, opened, applied to a live
 * board, and reconciled with saved data. FromPicture and Draw translate between the two forms and
 * must agree on their characters.
 */
#include "played_board.h"
#include "puzzle/rules/piece_lock_rules.h"
#include "puzzle/rules/snapshot_json.h"

namespace purlwick::test {
namespace {

using Rules = MvpPieceLockRules;
using Picture = std::vector<std::string>;

// '.' floor, '#' wall, 'x' black, 'D' dispenser; and, when drawing, 'L' locked floor.
MvpLevelConfig FromPicture(const Picture& rows) {
  // The first row sets the width, so the other rows must be at least as long. A space adds the
  // cell to no list, which leaves it outside the floor.
  MvpLevelConfig level{.width = static_cast<int>(rows[0].size()), .height = static_cast<int>(rows.size())};
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      if (rows[y][x] == '.') level.emptyCells.push_back({x, y});
      if (rows[y][x] == '#') level.obstacles.push_back({{x, y}});
      if (rows[y][x] == 'x') level.blackCells.push_back({x, y});
      if (rows[y][x] == 'D') AddTower(level, {x, y}, {kRed});
    }
  }
  return level;
}

// Later lists paint over earlier ones, so a cell listed both as floor and as wall shows as wall. A
// lock shows only where there is floor beneath it and the cell has not been unlocked.
Picture Draw(const MvpLevelConfig& level) {
  Picture rows(level.height, std::string(level.width, ' '));
  for (Cell cell : level.emptyCells) rows[cell.y][cell.x] = '.';
  for (Cell cell : level.pieceLockBlankCells) {
    if (rows[cell.y][cell.x] == '.' && !Rules::IsCellUnlocked(level, cell)) rows[cell.y][cell.x] = 'L';
  }
  for (Cell cell : level.blackCells) rows[cell.y][cell.x] = 'x';
  for (const auto& wall : level.obstacles) rows[wall.position.y][wall.position.x] = '#';
  for (const auto& dispenser : level.dispensers) rows[dispenser.position.y][dispenser.position.x] = 'D';
  return rows;
}

// The wall at (1,1) and the black cell at (2,1) form a hole enclosed by floor. The wall at (4,1)
// is a notch in the right edge of the five-column floor, so CloseFence passes over it and
// Rectangle locks it too.
const Picture kHoleAndNotch{"..D..# ", ".#x.## ", ".....  "};

TEST(LockRegions, EachModeLocksItsOwnBlankCells) {
  const std::pair<MapHoleBoardMode, Picture> cases[] = {
      {MapHoleBoardMode::Normal, kHoleAndNotch},
      {MapHoleBoardMode::CloseFence, {"..D..# ", ".LL.## ", ".....  "}},
      {MapHoleBoardMode::Rectangle, {"..D..# ", ".LL.L# ", ".....  "}},
  };
  for (const auto& [mode, expected] : cases) {
    MvpLevelConfig level = FromPicture(kHoleAndNotch);
    Rules::RefreshBoardByMode(level, mode);
    EXPECT_EQ(Draw(level), expected);
    const MvpLevelConfig once = level;
    // Preparing a config that has just been refreshed must change nothing, so that loading a board
    // again does not alter it.
    Rules::PrepareLoadedConfig(level);
    EXPECT_EQ(level, once);
  }
}

TEST(LockRegions, AFullyOpenedRectangleIsWalledAllRound) {
  MvpLevelConfig level = FromPicture(kHoleAndNotch);
  Rules::RefreshBoardByMode(level, MapHoleBoardMode::Rectangle);
  // (0,0) is no lock cell and (4,1) is listed twice. Both extras must go, while the rest keep
  // their order.
  level.unlockedPieceLockCells = {{4, 1}, {0, 0}, {1, 1}, {2, 1}, {4, 1}};
  Rules::PrepareLoadedConfig(level);
  // The blank cells in columns 5 and 6 have become walls, and the bounds below stop at (4,2), the
  // last floor corner, which is included.
  EXPECT_EQ(Draw(level), (Picture{"..D..##", ".....##", ".....##"}));
  EXPECT_THAT(level.unlockedPieceLockCells, ElementsAre(Cell{4, 1}, Cell{1, 1}, Cell{2, 1}));
  EXPECT_EQ(Rules::TryBuildMapHoleBoardBounds(MvpLevelRuntime(level)), (CellBounds{{0, 0}, {4, 2}}));
}

TEST(LockRegions, OpeningCellsOnALiveBoardLetsPiecesInAndDispensersFeed) {
  MvpLevelConfig level = FromPicture(kHoleAndNotch);
  AddPiece(level, {2, 2}, kRed, 1);
  // The live board is built before the refresh, so it starts with the black cell at (2,1) and must
  // take on the new shape through ApplyMapHoleBoardConfig.
  PlayedBoard board(level);
  Rules::RefreshBoardByMode(level, MapHoleBoardMode::CloseFence);
  board.ApplyMapHoleBoardConfig(level);
  board.RefreshDispenserTriggersAfterGridChanged();
  EXPECT_FALSE(board.Move(1, kUp));
  EXPECT_THAT(board.BuildSnapshotConfig().emptyCells, testing::Not(testing::Contains(Cell{2, 1})));

  // The cells are recorded as unlocked first, yet the piece stays out until their unlocking mark
  // is cleared.
  const std::vector<Cell> cells = board.Config().unlockedPieceLockCells = level.pieceLockBlankCells;
  board.SetPieceLockCellsUnlocking(cells, true);
  EXPECT_FALSE(board.Move(1, kUp));
  board.SetPieceLockCellsUnlocking(cells, false);
  // The step to (2,1) puts the piece below the dispenser at (2,0), whose one red cat is all it
  // needs, so this single move wins.
  EXPECT_TRUE(board.Move(1, kUp));
  EXPECT_TRUE(board.IsLevelCompleted());
}

TEST(LockRegions, AFloorWithACellOffTheBoardChangesNothing) {
  MvpLevelConfig level = FromPicture(kHoleAndNotch);
  PlayedBoard board(level);
  const MvpLevelConfig before = board.BuildSnapshotConfig();
  Rules::RefreshBoardByMode(level, MapHoleBoardMode::Rectangle);
  // The board is 7 wide, so x = 7 is the first column outside. The bad cell comes last in the
  // list, and still none of the valid changes before it may reach the board.
  level.obstacles.push_back({{7, 0}});
  EXPECT_THROW(board.ApplyMapHoleBoardConfig(level), std::runtime_error);
  EXPECT_EQ(board.BuildSnapshotConfig(), before);
}

TEST(LockRegions, ASavedBoardKeepsOnlyTheLocksItStartedWith) {
  MvpLevelConfig initial = FromPicture(kHoleAndNotch);
  MvpLevelConfig saved = initial;
  Rules::RefreshBoardByMode(initial, MapHoleBoardMode::CloseFence);
  Rules::RefreshBoardByMode(saved, MapHoleBoardMode::Rectangle);
  // (4,1) is locked in the saved board but not in the initial one, so it must leave both lists.
  // (1,1) is a lock in both and stays unlocked.
  saved.unlockedPieceLockCells = {{4, 1}, {1, 1}};

  EXPECT_TRUE(Rules::ClearDirtyPersistedHoleLocks(saved, &initial));
  EXPECT_EQ(saved.pieceLockBlankCells, initial.pieceLockBlankCells);
  EXPECT_THAT(saved.unlockedPieceLockCells, ElementsAre(Cell{1, 1}));
  // The result tells whether anything changed, so a second pass over the cleared board returns
  // false.
  EXPECT_FALSE(Rules::ClearDirtyPersistedHoleLocks(saved, &initial));
  EXPECT_TRUE(Rules::ApplyPersistedBoundingRectBoardShape(saved, &initial));
  // With its lock gone, (4,1) is plain floor. (1,1) is open, (2,1) is still locked, and the cells
  // outside the rectangle are walls.
  EXPECT_EQ(Draw(saved), (Picture{"..D..##", "..L..##", ".....##"}));
  // Without an initial board no lock can be confirmed, so the unlocked cells are dropped as well.
  EXPECT_TRUE(Rules::ClearDirtyPersistedHoleLocks(saved, nullptr));
  EXPECT_THAT(saved.unlockedPieceLockCells, IsEmpty());
}

TEST(LockRegions, UnlockedCellsAreWrittenIntoSavedTextOnce) {
  const std::vector<Cell> cells{{1, 1}, {2, 1}};
  const auto first =
      Rules::SyncConfigJsonUnlockedCells(WriteSnapshotJson(FromPicture(kHoleAndNotch)), cells, 1);
  EXPECT_TRUE(first.changed);
  EXPECT_EQ(Draw(ReadSnapshotJson(first.json))[1], "....## ");

  // These cells are already in the text, so the new number 2 is not written and the stored 1 is
  // reported. Text that cannot be parsed is handed back as it came.
  const auto second = Rules::SyncConfigJsonUnlockedCells(first.json, cells, 2);
  EXPECT_FALSE(second.changed);
  EXPECT_EQ(second.map_hole, 1);
  EXPECT_EQ(Rules::SyncConfigJsonUnlockedCells("{damaged", cells, 1).json, "{damaged");
}

}  // namespace
}  // namespace purlwick::test
