/*
 * Compiles board descriptions into solver levels and checks the limits of that step: faulty
 * descriptions are refused with an exact message, and good ones are packed into a state of single
 * bytes. Since cells are stored as bytes, the tests go up to the largest board and to counts that
 * no longer fit.
 */
#include <gtest/gtest.h>

#include <climits>

#include "compiled_board.h"

namespace purlwick::test {
namespace {

TEST(SolverLevel, NamesTheFaultOfABadDescription) {
  using Config = MvpLevelConfig;
  // Each entry spoils a valid corridor of three cells in one way. The lambdas capture nothing, so
  // they convert to plain function pointers. Some limits are arithmetic: 2^20 by 2^20 cells
  // overflow an int, 15 by 17 is one cell too many, and 1 + INT_MAX must be reported as 2147483648
  // without wrapping round.
  const std::vector<std::pair<void (*)(Config&), const char*>> cases = {
      {[](Config& c) { c.height = 0; }, "关卡尺寸无效。"},
      {[](Config& c) { c.width = c.height = 1 << 20; }, "Arithmetic operation resulted in an overflow."},
      {[](Config& c) { c = OpenBoard(15, 17); }, "棋盘共有 255 格，超过 byte 状态编码允许的 254 格。"},
      {[](Config& c) { c.emptyCells.push_back({3, 0}); }, "emptyCells 坐标越界: (3, 0)。"},
      {[](Config& c) { c.pieces[0].id = 0; }, "pieces[0].id 必须为正数。"},
      {[](Config& c) { AddStone(c, {1, 0}).id = 1; }, "pieces[1].id 重复: 1。"},
      {[](Config& c) { c.pieces[0].footprint.clear(); }, "pieces[0].footprint 不能为空。"},
      {[](Config& c) { AddStone(c, {1, 0}, {{INT_MAX, 0}}); },
       "pieces[1].footprint 坐标越界: (2147483648, 0)。"},
      {[](Config& c) { AddTower(c, {1, 0}, {kRed}).cats[0].id = 1; }, "Cat 稳定编号重复：1"},
      {[](Config& c) { c.cats[0].id = INT_MAX; }, "Arithmetic operation resulted in an overflow."},
      {[](Config& c) { c.ropes.push_back({{{0, -1}}}); }, "ropes[0].cells 坐标越界: (0, -1)。"},
      {[](Config& c) { c.combinedGroups = {{0, {1}}}; }, "combinedGroups[0].groupId 无效或重复: 0。"},
      {[](Config& c) { c.combinedGroups = {{4, {1, 9}}}; }, "combinedGroups[0] 引用了不存在的 pieceId: 9。"},
  };
  for (const auto& [spoil, expected] : cases) {
    Config config = Corridor(3);
    spoil(config);
    std::string error;
    EXPECT_FALSE(PurlwickSolverLevel::TryCompile(config, error));
    EXPECT_EQ(error, expected);
  }
}

// The 254 cells are numbered 0 to 253. Walking all the way to the last one shows that a piece
// standing there is not taken for a removed one.
TEST(SolverLevel, TheLargestBoardKeepsItsLastCellApartFromTheRemovedMark) {
  CompiledBoard board(Corridor(254));
  EXPECT_EQ(board.level->GetStaticDistance(0, 253), 253);
  for (int step = 0; step < 253; ++step) ASSERT_TRUE(board.Move(1, PurlwickSolverDirection::Right));
  EXPECT_TRUE(board.View().IsSolved());
}

TEST(SolverLevel, PacksTheStateInItsFixedOrder) {
  MvpLevelConfig config = OpenBoard(4, 3);
  GiveInnerLayer(AddPiece(config, {1, 0}, kRed, 3), kBlue, 2);
  config.pieces[0].innerConsumedCats = 1;
  Lock(AddPiece(config, {2, 0}, kRed, 0), kRed, 2);
  // More progress than the lock's two keys is given on purpose; no byte of the expected state
  // holds a 9.
  config.pieces[1].keysProgress = 9;
  AddStone(config, {3, 0}).mysteryCount = 4;
  AddCat(config, {0, 1}, kRed).id = 0;
  AddCat(config, {1, 1}, kRed).id = 7;
  AddTower(config, {0, 2}, {kRed, kBlue});
  config.ropes.push_back({{{2, 2}, {3, 2}}, kRed, 5});
  config.barricades.push_back({{3, 1}, DispenserDirection::Left, 6});
  config.combinedGroups.push_back({1, {1, 2}});

  const CompiledBoard board(config);
  const std::vector<uint8_t> expected = {1, 2, 3, 0, 1, 0, 0, 0, 1,   0,   0, 0, 2, 0, 0, 0, 0,
                                         0, 0, 4, 0, 0, 0, 4, 5, 255, 255, 0, 5, 6, 1, 2, 0};
  EXPECT_EQ(board.state.Bytes, expected);
  // The cat given id 0 is numbered after the highest id in use, 7, and so becomes 8. The tower's
  // two cats follow as 9 and 10, the last at index 3.
  EXPECT_EQ(board.level->GetCatIndex(8), 0);
  EXPECT_EQ(board.level->GetCatIndex(10), 3);
  EXPECT_EQ(PurlwickStateHasher::Compute(std::vector<uint8_t>{'a'}), 0xaf63dc4c8601ec8cu);

  // A count of 300 does not fit in one byte and must be refused, not cut down.
  config.ropes[0].count = 300;
  EXPECT_THROW(CompiledBoard{config}, std::invalid_argument);
}

// The footprint leaves out the anchor's own cell. A step left would put the piece on (0, 0), which
// is on the board, but its anchor on (-1, 0), which has no cell number.
TEST(SolverLevel, AMoveThatWouldTakeTheAnchorOffTheBoardIsRefused) {
  MvpLevelConfig config = OpenBoard(3, 1);
  AddPiece(config, {0, 0}, kRed, 1, {{1, 0}});
  CompiledBoard board(config);
  EXPECT_FALSE(board.Move(1, PurlwickSolverDirection::Left));
  EXPECT_TRUE(board.Move(1, PurlwickSolverDirection::Right));
}

}  // namespace
}  // namespace purlwick::test
