/*
 * Runs the player data managers against the framework fixture and checks what survives a relaunch:
 * item counts, the reward cache, start and day counters, time in the app and the history of won
 * levels. The fixture binds the managers to their models before each test body. Restart releases
 * them, relaunches and binds again, so later expectations read what was stored and not what was
 * still in memory. The managers are shared singletons, so the destructor releases them before the
 * next test.
 */
#include "player/hooks.h"
#include "player/level_restart_record.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/model_names.h"
#include "player/resource_ids.h"
#include "player/reward_cache.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using Items = ResourceIdConfig;
using Restarts = LevelRestartRecord;

class PlayerTest : public test::FrameworkFixture {
 protected:
  PlayerTest() { Bind(); }
  ~PlayerTest() override {
    DataManager::ReleaseAll();
    // One test installs a hook that captures a local by reference, so the hooks are emptied here
    // before another test could call it.
    PlayerHooks::Current() = {};
  }

  static void Bind() {
    UserDataManager::Instance().Init(ModelStringConfig::USER_MODEL);
    Inventory().Init(ModelStringConfig::PROP_MODEL);
    RewardCache::Instance().Init(ModelStringConfig::REWARD_CACHE);
    UserLevelDataModelManager::Instance().Init(ModelStringConfig::LEVEL_MODEL);
  }
  void Restart() {
    DataManager::ReleaseAll();
    Relaunch();
    Bind();
  }
  static UserPropDataManager& Inventory() { return UserPropDataManager::Instance(); }
};

TEST_F(PlayerTest, StartingItemsComeOnceAndSpendingNeverGoesBelowZero) {
  std::vector<int> changes;
  MessageManager::Instance().RegisterMessage(
      MessageIdConfig::EVENT_NORMALRES_CHANGE, Owner::Forever(),
      [&](const ResChangeMsg& change) { changes.push_back(change.m_ChangeCount); });
  // The stock of magnets starts at 4, so asking for 5 is refused whole: nothing is spent and no
  // change message is sent.
  EXPECT_FALSE(Inventory().UseProp(Items::PurlwickMagnet, 5));
  EXPECT_TRUE(Inventory().UseProp(Items::Coin, 200));
  Inventory().AddProp(Items::Coin, -5, "test");
  Inventory().GiveInitialPurlwickLightIfNeeded();
  EXPECT_TRUE(Inventory().UseProp(Items::PurlwickLight, 3));
  // Only three of the five calls leave an entry; the refused use and the negative add must stay
  // silent.
  EXPECT_EQ(changes, (std::vector{-200, 3, -3}));

  Restart();
  // The light's stock is 0 again, yet the second call gives nothing, so the gift has to be
  // remembered apart from the count.
  Inventory().GiveInitialPurlwickLightIfNeeded();
  EXPECT_EQ(Inventory().GetRemainCount(Items::Coin), 0);
  EXPECT_EQ(Inventory().GetRemainCount(Items::PurlwickLight), 0);
  EXPECT_EQ(Inventory().GetRemainCount(Items::PurlwickMagnet), 4);
}

TEST_F(PlayerTest, ATimedItemExtendsWhileItRunsAndRestartsAfter) {
  Json table = Json::Parse(assets.files[TableAddress("pack_tbgameprop")]);
  // Row 0 keeps its other columns and becomes item 7, whose added count is a number of seconds.
  table.Items()[0].Merge(Json::Parse(R"({"Id": 7, "PropType": 2})"));
  SetTable("pack_tbgameprop", table.Dump());
  LoadTables();
  const auto window = [] {
    return TimeSpan{Inventory().GetProp(7)->m_OverLimitTime - Inventory().GetProp(7)->m_PutInTime}
        .TotalSeconds();
  };

  Inventory().AddProp(7, 60, "test");
  Inventory().AddProp(7, 30, "test");
  EXPECT_EQ(window(), 90);
  // One second past the 90. The next add of 10 must give a window of 10, not 100.
  Time::BeginFrame(91);
  Inventory().DealTimeLimitProp();
  EXPECT_EQ(window(), 0);
  Inventory().AddProp(7, 10, "test");
  EXPECT_EQ(window(), 10);
}

TEST_F(PlayerTest, TheRewardCacheIsPaidOnce) {
  // The second entry has no count and must pass without an error in the log.
  WriteFileAtomically(
      SavePath("RewardCache"),
      R"({"RewardCacheData":"{\"m_Items\":[{\"m_PropId\":1001,\"m_Count\":7},{\"m_PropId\":1011}]}"})");
  Restart();
  Restart();
  // 200 starting coins plus 7. Had the second restart paid the cache again, this would be 214.
  EXPECT_EQ(Inventory().GetRemainCount(Items::Coin), 207);
  EXPECT_EQ(Logged("道具报错"), 0);
}

TEST_F(PlayerTest, StartsAndDaysAreCountedByLocalMidnights) {
  Restart();
  EXPECT_EQ(UserDataManager::Instance().TodayEnterAppCount(), 2);
  WallClock::SetVirtual(DateTime(2026, 3, 10, 0, 1), TimeSpan::FromHours(2));
  Restart();
  EXPECT_EQ(UserDataManager::Instance().TodayEnterAppCount(), 1);
  EXPECT_EQ(UserDataManager::Instance().GetPassDay(), 1);
}

TEST_F(PlayerTest, TimeInTheAppSkipsAdsAndHitches) {
  bool ad = false;
  PlayerHooks::Current().is_ad_showing = [&] { return ad; };
  // 14 seconds count, the single 5 second frame and the 5 seconds of the ad do not, and 0.9 makes
  // 14.9, still reported as 0. The last 0.3 gives 15.2, reported as 15.
  StepSeconds(14);
  Scene::Step(5);
  ad = true;
  StepSeconds(5);
  ad = false;
  StepSeconds(0.9);
  EXPECT_EQ(UserDataManager::Instance().InAppAccumulatedTime(), 0);
  StepSeconds(0.3);
  EXPECT_EQ(UserDataManager::Instance().InAppAccumulatedTime(), 15);
}

TEST_F(PlayerTest, TheWinHistoryRemembersRestarts) {
  for (int level = 1; level <= 12; ++level) {
    if (level == 2 || level == 10) Restarts::MarkMainLevelRestarted(level);
    Restarts::RecordMainLineWin(level);
  }
  // A repeated win of the same level must not lengthen the streak, which is levels 11 and 12.
  Restarts::RecordMainLineWin(12);
  EXPECT_EQ(Restarts::GetCleanPassStreak(), 2);
  // Levels 2 and 10 were restarted, but level 2 has dropped out of the kept history, so even a
  // reach of 99 finds one.
  EXPECT_EQ(Restarts::GetRecentRestartCount(99, 0), 1);
  // With false the two levels must reach back to 10, so 12 itself is left out; with true they are
  // 12 and 11.
  EXPECT_TRUE(Restarts::HasRecentRestart(12, 2, 1, false));
  EXPECT_TRUE(Restarts::AreRecentLevelsNeverRestarted(12, 2, true));
}

TEST_F(PlayerTest, AnOldSaveGetsItsHistoryFromTheLevelsItStarted) {
  LevelData& record = *UserLevelDataModelManager::RecordOrNull();
  record.PurlwickCurrentLevel = 6;
  record.PurlwickLevelReplayStart = {{"6", 1}, {"journey:4", 1}, {"3", 2}, {"7", 1}};
  Restarts::MarkMainLevelRestarted(5);
  EXPECT_EQ(Restarts::GetCleanPassStreak(), 1);
  // 3 and 6 come from the recorded starts and 5 from the restart mark. 7 lies beyond the current
  // level 6 and the journey key is not the main line, so both stay out.
  EXPECT_EQ(record.PurlwickMainLineRecentWinLevels, (std::vector{3, 5, 6}));
  Restarts::ClearAll();
  EXPECT_EQ(record.PurlwickLevelReplayStart.Keys(), std::vector<std::string>{"journey:4"});
}

}  // namespace
}  // namespace purlwick
