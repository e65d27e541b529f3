/*
 * Checks the daily gift: its one automatic popup, its five claim steps, the caption on the home
 * button and the reset at midnight. The event belongs to ActivityManager, while the count of
 * claimed steps and the time of the last handled day live in the saved records, which is what lets
 * a restart pick up an unfinished day change. The fixture's open_panels stands in for the screens:
 * a test fills and clears it by hand, because showing a panel is only recorded.
 */
#include "activities_fixture.h"
#include "features/activities/model/daily_gift_event.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {

class DailyGiftTest : public test::ActivitiesFixture {
 protected:
  // Looked up on every call, since Restart replaces the manager and its events and a kept
  // reference would dangle. It needs a Start first.
  DailyGiftEvent& Gift() { return *Activities().GetGameEvent<DailyGiftEvent>(100008); }
  // The order of these five amounts is the order in the vectors the tests compare with.
  std::vector<int> Pack() const {
    return {Held(Items::Coin), Held(Items::PurlwickMagnet), Held(Items::PurlwickClaw),
            Held(Items::PurlwickShrinker), Held(Items::PurlwickLight)};
  }
};

TEST_F(DailyGiftTest, OpensByItselfOnceOnTheWinScreenThatReachesItsLevel) {
  // 22 is the gift's unlock level, the one whose win screen opens the popup.
  Start(22);
  TaskLinkManager& queue = TaskLinkManager::Instance();
  Activities().CheckGuide();
  EXPECT_FALSE(queue.HasTask("TaskDailyGift")) << "no win screen";

  open_panels = {"LevelComplete"};
  Activities().CheckGuide();
  ASSERT_TRUE(queue.HasTask("TaskDailyGift"));
  queue.StartTask();
  StepSeconds(0.5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "DailyGift");
  // The popup's data carries the queue's task, which stays unfinished until that data is deleted.
  const auto* data = dynamic_cast<NormalTaskUIData*>(shown[0].second.get());
  ASSERT_TRUE(data && data->m_TaskItemBase);
  EXPECT_EQ(data->m_TaskItemBase->GetPriority(), 40);
  EXPECT_TRUE(Data().HasShowDailyGiftPanel());
  // The popup's data goes with it, and the queue moves on.
  shown[0].second->OnDelete();
  StepSeconds(0.5);
  EXPECT_FALSE(queue.HasTask());

  // The win screen still counts as open and the level is the same, so what holds the popup back is
  // the flag stored when it was first shown.
  Activities().CheckGuide();
  EXPECT_FALSE(queue.HasTask("TaskDailyGift")) << "only once";
}

TEST_F(DailyGiftTest, TheWinScreenOfAnotherLevelQueuesNothing) {
  Start(23);
  open_panels = {"LevelCompleteNew"};
  Activities().CheckGuide();
  EXPECT_FALSE(TaskLinkManager::Instance().HasTask("TaskDailyGift"));
  // The gift is running, so the empty queue comes from the level and not from a gift that has yet
  // to start.
  EXPECT_EQ(Gift().Status(), EventStatus::Running);
}

TEST_F(DailyGiftTest, FiveStepsClaimInOrderAdStepsOnlyAfterTheAdThenACountdown) {
  SetClock(DateTime(2026, 3, 9, 21, 30));
  Start(30);
  std::vector<int> pack = Pack();
  // Returns what was added since the last call and takes the new amounts as the next starting
  // point, so each check covers just the claims before it.
  const auto gained = [&] {
    const std::vector<int> now = Pack();
    std::vector<int> change(now.size());
    for (size_t i = 0; i < now.size(); ++i) change[i] = now[i] - pack[i];
    pack = now;
    return change;
  };
  // While a step can be claimed the caption is the button's name; the countdown replaces it after
  // the fifth.
  EXPECT_EQ(Gift().GetHomeEntryTimeText("home_btn_daily"), Localization::Get("home_btn_daily"));

  EXPECT_FALSE(Gift().IsAdReward());
  Gift().OnFreeClick();
  EXPECT_EQ(gained(), (std::vector{5, 0, 0, 0, 0}));

  EXPECT_TRUE(Gift().IsAdReward());
  Gift().OnAdClick();
  EXPECT_EQ(gained(), (std::vector{5, 0, 0, 0, 0}));

  EXPECT_FALSE(Gift().IsAdReward());
  Gift().OnFreeClick();
  EXPECT_EQ(gained(), (std::vector{5, 0, 0, 0, 0}));
  EXPECT_TRUE(Gift().IsAdReward());
  Gift().OnAdClick();
  EXPECT_TRUE(Gift().IsAdReward());
  Gift().OnAdClick();
  // Steps 4 and 5 are checked together: 10 coins for the two.
  EXPECT_EQ(gained(), (std::vector{10, 0, 0, 0, 0}));

  EXPECT_FALSE(Gift().HasReward());
  // From 21:30 to midnight is 2 hours 30 minutes, or 9000 seconds.
  EXPECT_EQ(Gift().GetCountdownUntilNextDailyReset(), 2 * 3600 + 30 * 60);
  EXPECT_EQ(Gift().GetHomeEntryTimeText("home_btn_daily"), TimerUtil::FormatActivityTime(9000));
  EXPECT_EQ(Data().DailyGiftCollectedNum(), 5);
}

TEST_F(DailyGiftTest, MidnightWithThePopupOpenResetsOnCloseAndAQuitBeforeTheCloseLosesNothing) {
  SetClock(DateTime(2026, 3, 9, 23, 59, 55));
  Start(30);
  Gift().OnFreeClick();
  Gift().OnAdClick();
  int home_refreshes = 0;
  ActivityHooks::Current().refreshHomeDailyGift = [&] { ++home_refreshes; };
  open_panels = {"DailyGift"};
  int cross_days = 0;
  // Registered after Start, so the day change sent during start-up is not counted.
  MessageManager::Instance().RegisterMessage(MessageIdConfig::CROSS_DAY, Owner::Forever(),
                                             [&] { ++cross_days; });
  const int64_t yesterday = Data().ActRefreshTime();

  // Seven seconds from 23:59:55 lead to 00:00:02, past midnight and the one-second tick that
  // notices it.
  StepSeconds(7);
  EXPECT_EQ(cross_days, 1);
  EXPECT_TRUE(Gift().HasPendingCrossDayReset());
  EXPECT_EQ(Data().DailyGiftCollectedNum(), 2) << "the open popup keeps its day";
  EXPECT_EQ(Gift().GetHomeEntryTimeText("home_btn_daily"), Localization::Get("home_btn_daily"));
  EXPECT_EQ(Data().ActRefreshTime(), yesterday) << "the day is not handled until the reset is";

  // Killed with the popup open: the next start replays the day change.
  open_panels.clear();
  // The set of open panels belongs to the fixture and outlives the restart, so it is emptied
  // first; otherwise the popup would still read as open during start-up.
  Restart();
  EXPECT_EQ(Data().DailyGiftCollectedNum(), 0);
  EXPECT_EQ(Data().ActRefreshTime(), TimeUtility::DateTimeToTimeStamp(WallClock::Today()));

  // The same again, closed this time.
  Gift().OnFreeClick();
  open_panels = {"DailyGift"};
  SetClock(DateTime(2026, 3, 10, 23, 59, 58));
  StepSeconds(4);
  EXPECT_EQ(Data().DailyGiftCollectedNum(), 1);
  open_panels.clear();
  // Called here in place of the popup's own closing. It clears the count and marks the new day as
  // handled, which the tick at midnight had left undone.
  Gift().ApplyPendingCrossDayReset();
  EXPECT_EQ(Data().DailyGiftCollectedNum(), 0);
  // The two resets, at start-up and at the close, refresh the home button once between them.
  EXPECT_EQ(home_refreshes, 1);
  EXPECT_EQ(Data().ActRefreshTime(), TimeUtility::DateTimeToTimeStamp(WallClock::Today()));
}

TEST_F(DailyGiftTest, TheHomeCaptionShowsTheNameFromTheMidnightWrapUntilTheResetMakesAStepClaimable) {
  SetClock(DateTime(2026, 3, 9, 23, 59, 59));
  Start(30);
  // Free clicks go through for the ad steps as well, which uses up the five steps and brings the
  // countdown.
  for (int i = 0; i < 5; ++i) Gift().OnFreeClick();
  const std::string name = Localization::Get("home_btn_daily");
  // This reading matters: the wrap is recognised by comparing with the last countdown seen, here
  // 1.
  EXPECT_EQ(Gift().GetHomeEntryTimeText("home_btn_daily"), TimerUtil::FormatActivityTime(1));
  // Setting the clock runs no tick, so the manager has not handled the new day yet and the steps
  // are still used up. Without the wrap check the caption would jump to a full day's countdown.
  SetClock(DateTime(2026, 3, 10, 0, 0, 0));
  EXPECT_EQ(Gift().GetHomeEntryTimeText("home_btn_daily"), name) << "86400 after 1: midnight passed";
  SetClock(DateTime(2026, 3, 10).AddSeconds(0.5));
  EXPECT_EQ(Gift().GetHomeEntryTimeText("home_btn_daily"), name);
  // Now a tick runs and resets the steps, so the name stays for the ordinary reason that one can
  // be claimed.
  StepSeconds(1.5);
  EXPECT_TRUE(Gift().HasReward());
  EXPECT_EQ(Gift().GetHomeEntryTimeText("home_btn_daily"), name);
}

TEST_F(DailyGiftTest, StepsComeByIdAndAMalformedPieceIsSkippedWhileTheStepCounts) {
  // Seven rows out of order: sorted by id, the first five are shown and 6 and 7 are left out. In
  // step 1 the first and last pieces are valid, with a word, a bad number, an unknown item and a
  // zero amount between them.
  SetTable("activity_tbdailygift", R"([
    {"id": 5, "gift": "1001,5", "video_need": 0}, {"id": 1, "gift": "1001,1;oops;1011,x;9999,3;1011,0;1013,1", "video_need": 0},
    {"id": 3, "gift": "1001,3", "video_need": 1}, {"id": 2, "gift": "", "video_need": 0},
    {"id": 7, "gift": "1001,7", "video_need": 0}, {"id": 4, "gift": "1001,4", "video_need": 0},
    {"id": 6, "gift": "1001,6", "video_need": 0}])");
  LoadTables();
  Start(30);
  std::vector<int> ids;
  for (const auto& step : Gift().GetVisibleRewardConfigs()) ids.push_back(step.Id);
  EXPECT_EQ(ids, (std::vector{1, 2, 3, 4, 5}));

  const int coins = Held(Items::Coin);
  const int shrinkers = Held(Items::PurlwickShrinker);
  Gift().OnFreeClick();
  // One coin and one shrinker arrive, so the bad pieces neither stop the later one nor grant
  // anything.
  EXPECT_EQ(Held(Items::Coin), coins + 1);
  EXPECT_EQ(Held(Items::PurlwickShrinker), shrinkers + 1);
  EXPECT_EQ(Logged("9999"), 1);
  EXPECT_GE(Logged("oops"), 1);
  // An empty step grants nothing and still counts.
  Gift().OnFreeClick();
  EXPECT_EQ(Held(Items::Coin), coins + 1);
  // Step 3 needs a video, which shows that the empty step 2 was passed.
  EXPECT_TRUE(Gift().IsAdReward());
  EXPECT_EQ(Data().DailyGiftCollectedNum(), 2);
}

}  // namespace
}  // namespace purlwick
