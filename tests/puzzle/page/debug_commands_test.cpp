// The testers' two level commands: win the level now, and jump to another.
#include <gmock/gmock.h>

#include "page_fixture.h"

namespace purlwick::test {
namespace {

class DebugCommands : public PageFixture {
 protected:
  // The red piece stands three cells from the only cat, so no win comes from the board itself. The
  // width of four is what later tells this board from the one that a jump loads.
  static MvpLevelConfig Small() {
    MvpLevelConfig board = OpenBoard(4, 2);
    AddPiece(board, {0, 0}, kRed, 1);
    AddCat(board, {3, 0}, kRed);
    return board;
  }
};

TEST_F(DebugCommands, AJumpLoadsTheLevelFreshAndRefusesLevelZero) {
  Enter(kLevel, Small());
  std::string error;
  EXPECT_FALSE(Page().TryJumpToLevelForDebug(0, error));
  EXPECT_EQ(error, "目标关卡必须大于等于 1，当前输入：0");

  ASSERT_TRUE(Page().TryJumpToLevelForDebug(3, error)) << error;
  UntilPlayable();
  EXPECT_EQ(Page().CurrentLevelOneBased(), 3);
  EXPECT_NE(Board().Config().width, 4);
  // The width shows that the planted board was not reused; this shows that its level is no longer
  // recorded in the save either.
  EXPECT_EQ(UserLevelDataModelManager::RecordOrNull()->PurlwickSavedProgressLevel, -1);
}

TEST_F(DebugCommands, ACompleteWinsOnceAndIsRefusedWhileTheWinRuns) {
  // The win page is put off to level 106, so a win at 101 moves straight on to 102.
  Enter(kLevel, Small(), kLevel + 5);
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error)) << error;
  // No frame is stepped between the two calls, so the second meets the first win still running.
  EXPECT_FALSE(Page().TryCompleteCurrentLevelForDebug(error));
  EXPECT_EQ(error, "当前关卡结算已在进行中，请勿重复触发。");
  driver.Until("the next level", [] { return Page().CurrentLevelOneBased() == kLevel + 1; });
  EXPECT_EQ(UserLevelDataModelManager::Instance().GetLevelId(), kLevel + 1);
}

}  // namespace
}  // namespace purlwick::test
