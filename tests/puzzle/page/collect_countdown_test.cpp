// The collect event's countdown on a real board: it waits for the first drag, a time-out takes the chips
// still on the board away without ending the level, and a board saved in play keeps its seconds.
#include "framework/core/message_manager.h"
#include "page_fixture.h"
#include "player/message_ids.h"
#include "puzzle/rules/collect_timer.h"

namespace purlwick::test {
namespace {

class CollectCountdown : public PageFixture {
 protected:
  // The countdown runs from the board's own fields; with the event's switch on, its timer tip and guide
  // would come first.
  CollectCountdown() { Play(R"(host {"ab": {"colletc_switch_3": 0}})"); }

  // Piece 1 eats the two red cats to its right, one carrying a cake; piece 2 has its cake cat at the end of
  // its row. A board of a timed period, saved before its first drag.
  static MvpLevelConfig ChipBoard(int remaining = 90) {
    MvpLevelConfig board = TwoPieces();
    board.cats[0].collectChipType = CollectChipType::CAKE;
    board.cats[2].collectChipType = CollectChipType::CAKE;
    board.collectChipType = CollectChipType::CAKE;
    board.collectChipAssignedCount = 2;
    board.collectTimerMode = static_cast<int>(CollectLevelTimerMode::Fixed90);
    board.collectTimerTotalSeconds = 90;
    board.collectTimerRemainingSeconds = remaining;
    return board;
  }
  static int ChipsOnBoard() {
    int chips = 0;
    for (const CatModel* cat : Board().Cats()) chips += cat->HasCollectChip() ? 1 : 0;
    return chips;
  }
  static const MvpLevelConfig& Description() { return Board().Config(); }
};

TEST_F(CollectCountdown, ATimeOutTakesTheChipsAwayAndTheLevelGoesOn) {
  Enter(kLevel, ChipBoard());
  Play("wait 5");
  EXPECT_EQ(Page().CollectLevelTimerRemainingSeconds(), 90) << "nothing runs before a drag";

  // Piece 1 eats its two cats, one with a cake, and leaves.
  Drag({0, 0}, {2, 0});
  EXPECT_EQ(Description().collectChipNum, 1);
  EXPECT_EQ(ChipsOnBoard(), 1);
  Play("wait 30");
  EXPECT_NEAR(Page().CollectLevelTimerRemainingSeconds(), 60, 1);

  Play("wait 61");
  EXPECT_TRUE(Page().IsCollectLevelTimedOut());
  EXPECT_TRUE(Description().collectTimerTimedOut);
  EXPECT_EQ(Description().collectTimerRemainingSeconds, 0);
  Play("wait 1");
  EXPECT_EQ(ChipsOnBoard(), 0) << "the chips still on the board are gone";

  // The level is still there to be won, and the chip eaten in time still counts.
  EXPECT_FALSE(Page().IsLevelWon());
  Drag({0, 2}, {4, 2});
  EXPECT_TRUE(Page().IsLevelWon());
  EXPECT_EQ(Description().collectChipNum, 1);
}

TEST_F(CollectCountdown, ABoardSavedInPlayResumesWithItsSecondsAfterAKill) {
  Enter(kLevel, ChipBoard(40));
  Drag({0, 0}, {1, 0});
  Play("wait 2.6");
  // The second meal saves the board in play, with the seconds it had then.
  Drag({1, 0}, {2, 0});
  const int saved = Json::Parse(UserLevelDataModelManager::RecordOrNull()
                                    ->PurlwickSavedProgressJson)["collectTimerRemainingSeconds"]
                        .AsInt();
  EXPECT_NEAR(saved, 37, 1);
  Play("relaunch");
  Enter(kLevel);
  EXPECT_EQ(Page().CollectLevelTimerRemainingSeconds(), saved);
  Play("wait 5");
  EXPECT_EQ(Page().CollectLevelTimerRemainingSeconds(), saved) << "a continued board waits for a drag";
  Drag({0, 2}, {1, 2});
  Play("wait 3");
  EXPECT_NEAR(Page().CollectLevelTimerRemainingSeconds(), saved - 3, 1);
}

TEST_F(CollectCountdown, ARewardedAdHoldsTheSecondsUntilTheNextDrag) {
  Enter(kLevel, ChipBoard());
  Drag({0, 0}, {1, 0});
  Play("wait 4");
  const int before = Page().CollectLevelTimerRemainingSeconds();
  MessageManager::Instance().SendMessage(MessageIdConfig::ShowAD);
  Play("wait 10");
  EXPECT_EQ(Page().CollectLevelTimerRemainingSeconds(), before);
  Page().NotifyCollectRewardedAdEnded();
  Play("wait 5");
  EXPECT_EQ(Page().CollectLevelTimerRemainingSeconds(), before) << "the ad asks for a new drag";
  Drag({1, 0}, {2, 0});
  Play("wait 3");
  EXPECT_LT(Page().CollectLevelTimerRemainingSeconds(), before - 2);
}

}  // namespace
}  // namespace purlwick::test
