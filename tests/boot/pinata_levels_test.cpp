// The pinata's level in the real game, and what winning it tells the schedule: a road of the journey won to
// its end leaves none of its levels due; a pinata level won on a board that never had the pinata hands it to
// the next win; one eaten before the game was killed still pays when the continued board is won; a win does
// not take an earlier win's late answer to the next level's placement check for its own. The board of a
// journey level carrying its pinata is played in tests/play/journey_pinata.drive.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/files.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "framework/assets/asset_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/page_fixture.h"
#include "resource/asset_service_runtime.h"

namespace purlwick::test {
namespace {

class PinataLevels : public PageFixture {
 protected:
  ~PinataLevels() override { AssetManager::Instance().SetLoader(nullptr); }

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

  // Keeps back the loads of the level file that ends so, and serves the others as the game does.
  void HoldLoadsOf(int json_level_id) {
    AssetManager::Instance().SetLoader(
        [this, file = Format("/{0}.json", json_level_id)](AssetManager::Request request) {
          if (request.path.ends_with(file)) return held.push_back(std::move(request));
          Serve(std::move(request));
        });
  }
  static void Serve(AssetManager::Request request) {
    AssetServiceRuntime::Load(*request.type, request.path, std::move(request.done),
                              {.scope = std::move(request.scope), .priority = request.priority});
  }

  std::vector<AssetManager::Request> held;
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

// A level started afresh under a win that still waits for the next level's placement check (here by the debug
// panel's jump) and won asks again. The first check's answer, coming after that, is not the second win's: it
// neither lets the next board in nor tells the schedule of the win. The second's does both.
TEST_F(PinataLevels, AnEarlierWinsLatePlacementAnswerEndsNothingOfALaterWin) {
  driver.WhenSavesLoaded([] {
    Pinata().Data().CompletedLevelCount = Pinata().GetLevelStage() - 1;
    Pinata().Save();
  });
  Enter(kLevel, TwoPieces());
  HoldLoadsOf(PurlwickAssetUtility::GetJsonLevelId(PurlwickAssetUtility::GetLevelConfigId(kLevel + 1)));
  const auto file = folder.Path() / "route";
  WriteFileAtomically(file, "move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
  Play("route " + file.string());
  ASSERT_EQ(held.size(), 1u) << "the first win checks the next level";

  std::string error;
  ASSERT_TRUE(Page().TryJumpToLevelForDebug(kLevel, error)) << error;
  UntilPlayable();
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, std::nullopt)) << error;
  driver.Wait(0.5);
  ASSERT_EQ(held.size(), 2u) << "the second win checks it again";

  Serve(std::move(held[0]));
  driver.Wait(3);
  EXPECT_EQ(held.size(), 2u) << "the next board was asked for before the second check answered";
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, Pinata().GetLevelStage() - 1);

  AssetManager::Instance().SetLoader(nullptr);
  Serve(std::move(held[1]));
  driver.Until("the next board",
               [] { return BoardIsLoaded() && Page().CurrentLevelOneBased() == kLevel + 1; });
  EXPECT_EQ(Pending(), kLevel + 1);
}

}  // namespace
}  // namespace purlwick::test
