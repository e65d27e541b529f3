// The pinata's level in the real game, and what winning it tells the schedule: a road of the journey won to
// its end leaves none of its levels due; a pinata level won on a board that never had the pinata hands it to
// the next win; one eaten before the game was killed still pays when the continued board is won. The board of
// a journey level carrying its pinata is played in tests/play/journey_pinata.drive.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/files.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "puzzle/page/page_fixture.h"

namespace purlwick::test {
namespace {

class PinataLevels : public PageFixture {
 protected:
  static PinataDataManager& Pinata() { return PinataDataManager::Instance(); }
  // The pending level, 0 when none.
  static int Pending() {
    return Pinata().Data().HasPendingPinataLevel ? Pinata().Data().PendingPinataLevelId : 0;
  }
  static void MakeDue(bool journey, int level) {
    PinataData& data = Pinata().Data();
    data.HasPendingPinataLevel = true;
    data.PendingPinataIsJourney = journey;
    data.PendingPinataLevelId = level;
    data.CompletedLevelCount = 0;
    Pinata().Save();
  }
  // Main-line level kLevel due the pinata, its attempt left in play on a board without it.
  void EnterDueLevelWithoutItsPinata(bool eaten_before_the_kill) {
    driver.WhenSavesLoaded([=] {
      MakeDue(false, kLevel);
      UserLevelDataModelManager::RecordOrNull()->PurlwickSavedProgressPinataCollected = eaten_before_the_kill;
    });
    Enter(kLevel, TwoPieces());
    ASSERT_TRUE(std::ranges::none_of(Board().Cats(), &CatModel::IsPinata));
  }
  // Wins it; the next board slides in once the win's bookkeeping is done.
  void WinTwoPieces() {
    const auto file = folder.Path() / "route";
    WriteFileAtomically(file, "move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
    Play("route " + file.string());
    driver.Until("the next board",
                 [] { return BoardIsLoaded() && Page().CurrentLevelOneBased() == kLevel + 1; });
  }
};

TEST_F(PinataLevels, ARoadWonToItsEndLeavesNoneOfItsLevelsDue) {
  Play(R"(host {"notifications": "deny", "ab": {"journey_switch_1": 1}})");
  Play("level 40\n until JourneyNewDesertWelcome/ButtonBuy 30\n gone LoadingCanvas");
  Play("tap JourneyNewDesertWelcome/ButtonBuy\n gone JourneyNewDesertWelcome");
  JourneyNewDataManager& road = JourneyNewDataManager::Instance();
  const int last = road.MaxLevel();
  ASSERT_TRUE(road.DebugJumpToLevel(last));
  // The win of the road's last level is the one that brings the next pinata due.
  const int stage = Pinata().GetLevelStage();
  Pinata().Data().CompletedLevelCount = stage - 1;
  Play(
      "tap Btn_Journey/Btn_Journey\n until JourneyNewDesertMain/Btn_Go\n wait 1.5\n tap "
      "JourneyNewDesertMain/Btn_Go");
  Play("until JourneyTimeItem/Time 20\n play 1\n through JourneyComplete/Btn_Level 40");
  ASSERT_TRUE(road.IsPeriodCompleted());
  EXPECT_EQ(Pending(), 0) << "the road has no level left to win";
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, stage) << "the next win brings it due";

  // One of its levels left due by an earlier run is one the player has passed: it goes to the next win.
  MakeDue(true, last);
  EXPECT_FALSE(Pinata().ShouldGeneratePinata(true, last));
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, stage);
}

// A journey level left due when its week runs out belongs to a road the player can no longer play; the next
// cycle numbers its levels from 1 again, so the level goes to the next win rather than waiting there.
TEST_F(PinataLevels, AJourneyLevelDueWhenItsCycleEndsGoesToTheNextWin) {
  Play(R"(host {"notifications": "deny", "ab": {"journey_switch_1": 1}})");
  Play("level 40\n until JourneyNewDesertWelcome/ButtonBuy 30\n gone LoadingCanvas");
  Play("tap JourneyNewDesertWelcome/ButtonBuy\n gone JourneyNewDesertWelcome");
  ASSERT_TRUE(JourneyNewDataManager::Instance().DebugJumpToLevel(7));
  MakeDue(true, 7);
  Play("advance 604801\n relaunch\n until JounreyEndedPanel/Btn_Level 30\n gone LoadingCanvas");
  EXPECT_EQ(JourneyNewDataManager::Instance().LevelId(), 1) << "the next cycle is prepared";
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, Pinata().GetLevelStage()) << "the next win schedules again";
}

TEST_F(PinataLevels, ThePinataLevelWonWithoutItsPinataHandsItToTheNext) {
  EnterDueLevelWithoutItsPinata(/*eaten_before_the_kill=*/false);
  WinTwoPieces();
  EXPECT_EQ(Pending(), kLevel + 1);
  EXPECT_TRUE(Pinata().RewardData().RandomRewardDataList.empty());
}

TEST_F(PinataLevels, APinataEatenBeforeAKillPaysWhenTheContinuedBoardIsWon) {
  EnterDueLevelWithoutItsPinata(/*eaten_before_the_kill=*/true);
  WinTwoPieces();
  EXPECT_FALSE(Pinata().RewardData().RandomRewardDataList.empty());
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 0);
}

}  // namespace
}  // namespace purlwick::test
