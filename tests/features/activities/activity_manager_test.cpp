#include "activities_fixture.h"
#include "base/files.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/color_collected_event.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/model/lucky_spin_event.h"
#include "framework/utility/time_utility.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {

class ActivityManagerTest : public test::ActivitiesFixture {
 protected:
  // Counts CROSS_DAY from now on; a relaunch needs another call.
  void CountCrossDays() {
    MessageManager::Instance().RegisterMessage(MessageIdConfig::CROSS_DAY, Owner::Forever(),
                                               [this] { ++cross_days; });
  }
  static int64_t MidnightOf(DateTime local) { return TimeUtility::DateTimeToTimeStamp(local.Date()); }
  Json SavedRecord() const {
    StorageManager::Instance().WaitForWrites();
    return Json::Parse(
        Json::Parse(ReadFile(SavePath(Files::ACTIVITY_DATA)).value())["ActivityData"].AsString());
  }
  static ActivityDataItem Item(int id, EventStatus status, bool loop = false) {
    return {.Id = id, .Status = status, .StartTime = 0, .EndTime = ActivityDataItem::kNoTime, .IsLoop = loop};
  }

  int cross_days = 0;
};

TEST_F(ActivityManagerTest, AFirstStartHandlesTheDayBeforeAnyScreenAndAgainOnlyAtTheNextMidnight) {
  SetClock(DateTime(2026, 3, 9, 23, 59, 57));
  CountCrossDays();
  Start(1);
  EXPECT_EQ(cross_days, 1);
  EXPECT_EQ(Data().ActRefreshTime(), MidnightOf(DateTime(2026, 3, 9)));
  StepSeconds(2.5);
  EXPECT_EQ(cross_days, 1);
  // Past midnight, the next one-second tick notices, once.
  StepSeconds(1.5);
  EXPECT_EQ(cross_days, 2);
  EXPECT_EQ(Data().ActRefreshTime(), MidnightOf(DateTime(2026, 3, 10)));
  StepSeconds(30);
  EXPECT_EQ(cross_days, 2);

  // A start later the same day sends nothing; one on a later day sends it during start-up.
  Restart();
  CountCrossDays();
  EXPECT_EQ(cross_days, 2);
  SetClock(DateTime(2026, 3, 12, 8));
  Restart();
  CountCrossDays();
  StepSeconds(1);
  EXPECT_EQ(cross_days, 2);
  EXPECT_EQ(Data().ActRefreshTime(), MidnightOf(DateTime(2026, 3, 12)));
}

TEST_F(ActivityManagerTest, AClockSetBackChangesNoDayUntilItPassesTheLastOneAgain) {
  SetClock(DateTime(2026, 3, 10, 9));
  Start(1);
  CountCrossDays();
  SetClock(DateTime(2026, 3, 8, 9));
  StepSeconds(3);
  EXPECT_EQ(cross_days, 0);
  SetClock(DateTime(2026, 3, 11, 0, 0, 1));
  StepSeconds(3);
  EXPECT_EQ(cross_days, 1);
}

TEST_F(ActivityManagerTest, TheStoredMidnightIsReadInTheZoneOfTheNextStart) {
  SetClock(DateTime(2026, 3, 9, 10));
  Start(1);
  // The same local day, five hours west of UTC: the midnight stored two hours east is the evening before.
  WallClock::SetVirtual(DateTime(2026, 3, 9, 11), TimeSpan::FromHours(-5));
  Restart();
  CountCrossDays();
  EXPECT_EQ(Data().ActRefreshTime(), TimeUtility::DateTimeToTimeStamp(DateTime(2026, 3, 9)));
  StepSeconds(2);
  EXPECT_EQ(cross_days, 0);
}

TEST_F(ActivityManagerTest, WithoutActivitiesNothingTicksAndNoDayChangeIsSent) {
  SetTable("activity_tbactivityconfig", "[]");
  LoadTables();
  Start(30);
  CountCrossDays();
  SetClock(DateTime(2026, 3, 11, 9));
  StepSeconds(3);
  EXPECT_TRUE(Activities().GetAllEvents().empty());
  EXPECT_EQ(cross_days, 0);
}

TEST_F(ActivityManagerTest, StartUpRebuildsSavedActivitiesAndAddsTheTableRowsAfterThem) {
  Start(30);
  ASSERT_EQ(Activities().GetAllEvents().size(), 3u);
  // Saved: a looping colour collection that closed, a lucky spin that runs with old times, a Waiting daily
  // gift, and an id that no kind has.
  ActivityDataItem spin = Item(100007, EventStatus::Running);
  spin.EndTime = 5;
  Data().SetActivityList({Item(100003, EventStatus::Closed, true), spin, Item(100008, EventStatus::Waiting),
                          Item(424242, EventStatus::Running)});
  Restart();

  std::vector<int> order;
  for (const auto& [id, event] : Activities().GetAllEvents()) order.push_back(id);
  EXPECT_EQ(order, (std::vector{100003, 100007, 100008}));
  std::vector<int> saved;
  for (const ActivityDataItem& item : Data().ActivityList()) saved.push_back(item.Id);
  EXPECT_EQ(saved, (std::vector{100003, 100007, 424242, 100008}));

  // The table's times replace the old ones, and the status stays.
  const LuckySpinEvent& lucky = *Activities().GetGameEvent<LuckySpinEvent>(100007);
  EXPECT_EQ(lucky.GetActivityData().EndTime, ActivityDataItem::kNoTime);
  EXPECT_EQ(lucky.Status(), EventStatus::Running);
  // The looping activity came back to Waiting; its unlock level keeps it there.
  EXPECT_EQ(Activities().GetGameEvent<ColorCollectedEvent>(100003)->Status(), EventStatus::Waiting);
  EXPECT_EQ(Activities().GetGameEvent<DailyGiftEvent>(100008)->Status(), EventStatus::Running);
  EXPECT_EQ(Activities().GetGameEvent<DailyGiftEvent>(100007), nullptr);
  EXPECT_EQ(Activities().GetGameEvent<DailyGiftEvent>(5), nullptr);

  // Each activity holds its own saved item, although the list grew after the first were made.
  for (const auto& [id, event] : Activities().GetAllEvents()) {
    const auto item = std::ranges::find(Data().ActivityList(), id, &ActivityDataItem::Id);
    EXPECT_EQ(&event->GetActivityData(), &*item);
  }
}

TEST_F(ActivityManagerTest, AClosedActivityThatDoesNotLoopStaysClosed) {
  Start(30);
  Data().SetActivityList({Item(100007, EventStatus::Closed)});
  Restart();
  EXPECT_EQ(Activities().GetGameEvent<LuckySpinEvent>(100007)->Status(), EventStatus::Closed);
}

TEST_F(ActivityManagerTest, AStartedActivityGoesBackWhenItsUnlockLevelIsNoLongerReached) {
  Start(30);
  EXPECT_EQ(Activities().GetGameEvent<DailyGiftEvent>(100008)->Status(), EventStatus::Running);
  SetLevel(5);
  Restart();
  EXPECT_EQ(Activities().GetGameEvent<DailyGiftEvent>(100008)->Status(), EventStatus::Waiting);
  SetLevel(22);
  Activities().CheckEventStart();
  EXPECT_EQ(Activities().GetGameEvent<DailyGiftEvent>(100008)->Status(), EventStatus::Running);
  EXPECT_EQ(Activities().GetGameEvent<LuckySpinEvent>(100007)->Status(), EventStatus::Running);
}

TEST_F(ActivityManagerTest, TheSaveKeepsItsKeysTheLargestTimeAndTheSlotStages) {
  Start(30);
  Data().SetLuckySpinRewardStage(7, 3);
  Data().SetLuckySpinRewardStage(2, 0);
  Data().SetLuckySpinRewardStage(0, 5);
  const Json record = SavedRecord();
  const Json& spin = record["Activities"].Items()[1];
  EXPECT_EQ(spin["Id"].AsInt(), 100007);
  EXPECT_EQ(spin["Status"].AsInt(), 1);
  EXPECT_EQ(spin["EndTime"].AsInt64(), ActivityDataItem::kNoTime);
  EXPECT_EQ(spin["UnlockLevel"].AsInt(), 18);
  EXPECT_EQ(record["LuckySpinRewardStages"].Dump(), R"({"7":3,"2":1})");

  // A saved unlock level is only for reading: it never changes the rule.
  Json edited = SavedRecord();
  edited.Find("Activities")->Items()[1].Set("UnlockLevel", 1);
  Json file = Json::Object();
  file.Set("ActivityData", edited.Dump());
  WriteFileAtomically(SavePath(Files::ACTIVITY_DATA), file.Dump());
  Restart();
  const auto unlock = [&](int id) {
    return std::ranges::find(Data().ActivityList(), id, &ActivityDataItem::Id)->UnlockLevel();
  };
  EXPECT_EQ(unlock(100003), ActivityDataItem::kNeverLevel);
  EXPECT_EQ(unlock(100007), 18);
  EXPECT_EQ(unlock(100008), 22);
  EXPECT_EQ(Data().GetLuckySpinRewardStage(7), 3);
  EXPECT_EQ(Data().GetLuckySpinRewardStage(2), 1);
  EXPECT_EQ(Data().GetLuckySpinRewardStage(9), 1);
  EXPECT_EQ(Data().GetLuckySpinRewardStage(-1), 1);
}

TEST(CountdownWrapWatchTest, HidesTheCountdownFromAJumpOutOfItsLastSecondsUntilReset) {
  activity_clock::CountdownWrapWatch popup(5);
  for (const int countdown : {90000, 6, 5, 5}) EXPECT_FALSE(popup.Update(countdown)) << countdown;
  EXPECT_TRUE(popup.Update(86400));
  EXPECT_TRUE(popup.Update(86399));
  popup.Reset();
  EXPECT_FALSE(popup.Update(86398));
  // From above the threshold a jump is no wrap: the clock was moved.
  activity_clock::CountdownWrapWatch home(60);
  home.Update(61);
  EXPECT_FALSE(home.Update(86400));
  home.Update(60);
  EXPECT_TRUE(home.Update(86400));
}

}  // namespace
}  // namespace purlwick
