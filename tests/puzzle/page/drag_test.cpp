// Dragging in the real game: steps at just over half a cell, walls that stop and bend the motion, and no
// flick through a stone.
#include <gmock/gmock.h>

#include "framework/core/message_manager.h"
#include "page_fixture.h"
#include "player/message_ids.h"

namespace purlwick::test {
namespace {

class DragFeel : public PageFixture {
 protected:
  // Piece 1, red, stands in the open; a stone waits three cells to its right. Piece 2, blue, has a stone
  // between it and its cat.
  static MvpLevelConfig Room() {
    MvpLevelConfig board = OpenBoard(6, 6);
    AddPiece(board, {1, 1}, kRed, 1);
    AddPiece(board, {0, 4}, kBlue, 1);
    AddStone(board, {4, 1});
    AddStone(board, {2, 4});
    AddCat(board, {5, 5}, kRed);
    AddCat(board, {5, 4}, kBlue);
    return board;
  }

  void SetUp() override { Enter(kLevel, Room()); }
};

TEST_F(DragFeel, ThePictureFollowsAtOnceAndJustOverHalfACellMakesAStep) {
  Grab({1, 1});
  driver.MoveTo(OnScreen({1.4f, 1}));
  driver.Step();
  EXPECT_GT(PictureOffset(1).x, 0.2f);

  MoveTo({1.45f, 1});
  EXPECT_EQ(CellOf(1), (Cell{1, 1}));
  MoveTo({1.55f, 1});
  EXPECT_EQ(CellOf(1), (Cell{2, 1}));
  EXPECT_NEAR(PictureOffset(1).x, -0.45f, 0.01f);

  driver.Release();
  driver.Wait(0.3);
  EXPECT_EQ(CellOf(1), (Cell{2, 1}));
  EXPECT_NEAR(PictureOffset(1).Length(), 0, 0.001f);
}

TEST_F(DragFeel, AgainstAStoneThePieceLeansATenthAndGlidesHome) {
  Grab({1, 1});
  MoveTo({7, 1});
  EXPECT_EQ(CellOf(1), (Cell{3, 1}));
  EXPECT_THAT(PictureOffset(1).x, testing::AllOf(testing::Gt(0.05f), testing::Le(0.121f)));
  EXPECT_NEAR(PictureOffset(1).y, 0, 0.001f);

  driver.Release();
  driver.Wait(0.3);
  EXPECT_NEAR(PictureOffset(1).Length(), 0, 0.001f);
}

TEST_F(DragFeel, APieceSlidesRoundTheCornerOfAStone) {
  Drag({1, 1}, {5, 0});
  EXPECT_EQ(CellOf(1), (Cell{5, 0}));
}

TEST_F(DragFeel, NoFlickGoesThroughAStone) {
  Grab({0, 4});
  driver.MoveTo(OnScreen({5, 4}));
  driver.Wait(1);
  EXPECT_EQ(CellOf(2), (Cell{1, 4}));
  driver.Release();
  driver.Wait(0.5);
  EXPECT_EQ(Board().RemainingObjectiveCatCount(), 2);
}

TEST_F(DragFeel, APopupThatOpensEndsTheDragWithoutItsHalfStep) {
  Grab({1, 1});
  MoveTo({1.45f, 1});
  MessageManager::Instance().SendMessage(MessageIdConfig::OpenPopUI);
  MoveTo({3, 1});
  EXPECT_EQ(CellOf(1), (Cell{1, 1}));
  driver.Release();
  driver.Wait(0.3);
  EXPECT_NEAR(PictureOffset(1).Length(), 0, 0.001f);
}

// A piece takes touches on its own cells only, not on the rest of its bounding box.
class OddShapes : public PageFixture {
 protected:
  // An L of red (1, 1), (2, 1), (1, 2) with a blue piece in the corner that its bounding box leaves empty.
  void SetUp() override {
    MvpLevelConfig board = OpenBoard(6, 6);
    AddPiece(board, {1, 1}, kRed, 1, {{0, 0}, {1, 0}, {0, 1}});
    AddPiece(board, {2, 2}, kBlue, 1);
    AddCat(board, {4, 4}, kRed);
    AddCat(board, {5, 0}, kBlue);
    Enter(kLevel, board);
  }
};

TEST_F(OddShapes, APressInTheEmptyCornerOfAnLIsNotTheL) {
  Drag({2, 2}, {2, 4});
  EXPECT_EQ(CellOf(2), (Cell{2, 4}));
  EXPECT_EQ(CellOf(1), (Cell{1, 1}));

  Drag({2, 2}, {2, 5});
  EXPECT_EQ(CellOf(1), (Cell{1, 1}));
  Drag({1, 2}, {1, 4});
  EXPECT_EQ(CellOf(1), (Cell{1, 3}));
}

}  // namespace
}  // namespace purlwick::test
