/*
 * Builds boards from level descriptions and checks what the constructor fills in, refuses and
 * clamps. A description is plain data that the tests may alter freely; the checks happen when a
 * runtime is made from it, and a bad one ends in an exception.
 */
#include <climits>

#include "played_board.h"
#include "puzzle/rules/coord_converter.h"

namespace purlwick::test {
namespace {

TEST(Board, NumbersUnnamedCatsFromAboveTheLargestId) {
  MvpLevelConfig level = OpenBoard(4, 1);
  for (int id : {0, 5, 0}) AddCat(level, {static_cast<int>(level.cats.size()), 0}, kRed).id = id;
  // Zero and negative ids both mean unnamed. Numbering goes on from 5 through the board cats
  // first, then into the queues, which gives the tower's cat 8.
  AddTower(level, {3, 0}, {kRed}).cats[0].id = -1;
  const MvpLevelRuntime runtime(level);
  std::vector<int> ids;
  for (const CatModel* cat : runtime.Cats()) ids.push_back(cat->Id());
  EXPECT_THAT(ids, ElementsAre(6, 5, 7));
  EXPECT_EQ(runtime.Dispensers()[0]->TryPeek()->Id(), 8);
  EXPECT_TRUE(runtime.IsLevelCompleted());  // It has no goal pieces.
}

TEST(Board, RefusesABrokenDescription) {
  const struct {
    void (*damage)(MvpLevelConfig&);
    const char* message;
  } cases[] = {
      {[](MvpLevelConfig& l) { l.width = 0; }, "网格尺寸非法: 0x2"},
      {[](MvpLevelConfig& l) { l.width = INT_MAX; }, "网格尺寸非法: 2147483647x2"},
      {[](MvpLevelConfig& l) { l.emptyCells[1] = {2, 0}; }, "Runtime 初始化越界: emptyCells[1]=(2,0)"},
      {[](MvpLevelConfig& l) { AddCat(l, {0, -1}, kRed); }, "Runtime 初始化越界: cats[1].position=(0,-1)"},
      {[](MvpLevelConfig& l) { AddTower(l, {1, 1}, {kRed}).cats[0].id = 1; }, "Cat 稳定编号重复：1"},
      {[](MvpLevelConfig& l) { l.cats[0].id = INT_MAX; }, "No cat ids are left."},
      {[](MvpLevelConfig& l) { AddPiece(l, {1, 1}, kRed, 1, {}); }, "piece.footprint 不能为空"},
  };
  for (const auto& [damage, message] : cases) {
    MvpLevelConfig level = OpenBoard(2, 2);
    AddCat(level, {0, 0}, kRed);
    damage(level);
    EXPECT_THAT([&] { MvpLevelRuntime{level}; },
                testing::ThrowsMessage<std::exception>(testing::StrEq(message)));
  }
}

TEST(Board, ClampsAPiecesCountersAndKnowsSquares) {
  // At least one cat is required whatever the description says, and ice progress stops at the ice
  // count.
  const PieceModel piece({.catsRequired = -3, .iceCount = 2, .footprint = {{0, 0}}, .iceProgress = 9});
  EXPECT_EQ(piece.RemainingCats(), 1);
  EXPECT_EQ(piece.IceProgress(), 2);

  const auto is_square = [](std::vector<Cell> cells) {
    return PieceModel({.footprint = cells}).IsSquareShape();
  };
  EXPECT_TRUE(is_square({{-1, 0}, {0, 0}, {-1, 1}, {0, 1}}));
  EXPECT_FALSE(is_square({{0, 0}, {0, 1}}));
  // Four entries but three different cells, so counting entries is not enough.
  EXPECT_FALSE(is_square({{0, 0}, {0, 0}, {1, 0}, {1, 1}}));
}

TEST(Board, IsCentredInTheWorldWithYFlipped) {
  // Columns of a board 3 wide lie at -1, 0 and 1, rows of one 2 high at 0.5 and -0.5.
  const Vec2 origin = MvpCoordConverter::CalcOrigin(3, 2, 1.0f);
  EXPECT_EQ(MvpCoordConverter::GridToWorld({2, 1}, 1.0f, origin), (Vec2{1.0f, -0.5f}));
}

}  // namespace
}  // namespace purlwick::test
