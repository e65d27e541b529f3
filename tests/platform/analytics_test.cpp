/*
 * Checks which events analytics sends and with what parameters, by reading the host's request log:
 * Sent counts the matching requests, and Last gives the newest one's parameters in full. A stub
 * level page and the platform hooks supply the state of the screen, while the clock supplies days
 * and durations. Some tests launch repeatedly to see what is kept between runs and what is sent
 * only once.
 */
#include "platform/analytics/grt_event_model.h"
#include "platform/fixture.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

using AnalyticsTest = PlatformTest;

// A level page with fixed answers. The background test saves level 13 beside this page's 12, so a
// report shows which of the two it read.
struct LevelPage final : LevelPageReport {
  int CurrentLoadedJsonLevelId() const override { return 9001; }
  int CurrentLevelOneBased() const override { return 12; }
  float CalculateFinishProgress() const override { return 0.0625f; }
  int BackgroundInvalidSteps() const override { return 2; }
  void ReportGameProgressOnAppBackground() override { ++progress_reports; }

  int progress_reports = 0;
};

TEST_F(AnalyticsTest, AFreshLaunchReportsTheStartingStock) {
  Launch();
  Analytics().AppStart();
  EXPECT_EQ(Sent("property_change", {{"source", "new_user"}, {"add", "200"}, {"id", "1001"}}), 1u);
  EXPECT_EQ(Sent("app_start", {{"bag_coin", "200"},
                               {"bag_magnet", "4"},
                               {"bag_claw", "4"},
                               {"bag_shrinker", "6"},
                               {"level", "1"},
                               {"days_login", "1"},
                               {"days_install", "0"},
                               {"daily_count", "1"}}),
            1u);

  UserPropDataManager::Instance().UseProp(1011, 1);
  // `bag_before` is the stock before the use, 4, and not the 3 that are left.
  EXPECT_EQ(Last("property_change"), R"({"source":"","add":"-1","bag_before":"4","id":"1011"})");
  EXPECT_EQ(Last("virtual_resource_transaction"), R"({"resource_type":"GEMS","value":-1})");
  // "null" means that the event went out without parameters. Had it not been sent, Last would say
  // "nothing was sent".
  EXPECT_EQ(Last("use_prop"), "null");
}

TEST_F(AnalyticsTest, LevelEventsGainWhatTheManagerKnows) {
  Launch();
  LevelPage page;
  PlatformHooks::Current().level_page = [&] { return &page; };
  Analytics().GameEnd(
      {.Difficulty = AnalyticsManager::MapPurlwickDifficulty(2), .ClawUsed = 1, .HintUsed = 3, .MagUsed = 2});
  // The booster count is the sum of the three uses, 1 + 3 + 2 = 6, and the id comes from the level
  // page.
  EXPECT_EQ(Sent("game_end",
                 {{"difficulty", "harder"}, {"booster_count", "6"}, {"id", "9001"}, {"map_hole_rv", "0"}}),
            1u);

  // Progress is cut to three decimals, and an exact half goes to the even digit: 0.0625 falls to
  // 0.062 while 0.1875 rises to 0.188. Trailing zeros are dropped, so 1.0 becomes "1".
  for (const auto& [progress, text] :
       {std::pair{0.6666, "0.667"}, {0.0625, "0.062"}, {0.1875, "0.188"}, {1.0, "1"}}) {
    Analytics().BoosterUse({.Progress = progress});
    EXPECT_EQ(Sent("booster_use", {{"progress", text}}), 1u) << text;
  }

  // The call without items and the call whose flag is false send nothing. Collecting 3 of 5 is
  // sent, with `is_all` at 0.
  Analytics().CollectAll(0, 0, true);
  Analytics().CollectAll(5, 5, false);
  Analytics().CollectAll(3, 5, true);
  EXPECT_EQ(Sent("collect_all"), 1u);
  EXPECT_EQ(Last("collect_all"), R"({"collect_num":"3","is_all":"0","item_num":"5"})");
}

TEST_F(AnalyticsTest, ATripToTheBackgroundIsReportedOnce) {
  Launch();
  Play(30);
  Analytics().ReportAppBackground();
  Analytics().ReportAppBackground();
  const auto reports = host->Requests().Find("background_game", {{"page", "loading"}, {"level", "1"}});
  ASSERT_EQ(reports.size(), 1u);
  // Thirty seconds give 0.5, so the duration is in minutes.
  EXPECT_NEAR(std::stod(reports[0].params["duration"].AsString()), 0.5, 0.01);

  // Coming back to the foreground allows the next report and restarts its duration, hence the 0
  // below.
  Analytics().MarkAppForeground();
  Analytics().ReportAppBackground();
  EXPECT_EQ(Sent("background_game", {{"duration", "0"}}), 1u);
}

TEST_F(AnalyticsTest, TheBackgroundReportNamesTheScreenThatWasLeft) {
  // Settings above MainUI still counts as home, but LevelComplete above GameUIPanel makes it the
  // ending. There the level is still the page's 12, while progress and invalid steps are sent as
  // 0.
  const struct {
    Texts open;
    const char* params;
  } cases[] = {
      {{"MainUI", "Settings"},
       R"({"page":"home","ad_showing":"0","duration":"0","invalid_steps":"0","level":"13","progress":"0"})"},
      {{"GameUIPanel"},
       R"({"page":"main_game","ad_showing":"0","duration":"0","invalid_steps":"2","level":"12","progress":"0.062"})"},
      {{"GameUIPanel", "LevelComplete"},
       R"({"page":"main_ending","ad_showing":"0","duration":"0","invalid_steps":"0","level":"12","progress":"0"})"},
  };
  Launch();
  SetLevel(13);
  LevelPage page;
  PlatformHooks::Current().level_page = [&] { return &page; };
  for (const auto& c : cases) {
    PlatformHooks::Current().is_panel_open = [&](const std::string& name) {
      return std::ranges::count(c.open, name) > 0;
    };
    Analytics().MarkAppForeground();
    Analytics().ReportAppBackground();
    EXPECT_EQ(Last("background_game"), c.params);
  }
  EXPECT_EQ(page.progress_reports, 1);
}

TEST_F(AnalyticsTest, ALevelStartWaitsForTheLoadingPageEvenAcrossAKill) {
  Launch();
  Analytics().QueueMainLineLevelStart(7);
  // Queuing level 0 neither cancels the start queued before it nor adds a second one.
  Analytics().QueueMainLineLevelStart(0);
  Launch();
  Analytics().TryFlushPendingMainLineLevelStart();
  EXPECT_EQ(Sent("level_start"), 0u);

  for (int run = 0; run < 2; ++run) {
    Launch();
    // Has to be set anew after each Launch. Without it the flush above sent nothing and kept the
    // event for later.
    StartupFlags::Current().IsLoadingClose = true;
    Analytics().TryFlushPendingMainLineLevelStart();
  }
  EXPECT_EQ(Sent("level_start"), 1u);
  EXPECT_EQ(Last("level_start"), R"({"value":1})");
}

TEST_F(AnalyticsTest, RefusedNotificationsCountFromTheLevelThatAsks) {
  Launch();
  for (const int level : {8, 9}) {
    SetLevel(level);
    Analytics().PushFailed();
    // The bool stands for the expected count: none at level 8, one at level 9.
    EXPECT_EQ(Sent("push_failed"), level == 9);
  }
}

TEST_F(AnalyticsTest, GrowthCountsTheFirstWeeksLoginDaysAndReportsEachWin) {
  // NextDay also runs for the skipped day 3. Days 0, 1, 2, 4, 5 and 6 make 6; days 7 and 8 fall
  // outside the first week, and the second launch of a day adds nothing.
  for (int day = 0; day < 9; ++day, NextDay()) {
    if (day == 3) continue;
    Launch();
    Launch();
  }
  EXPECT_EQ(GrtEventModel::Instance().GetTotalLoginDayCount(), 6);

  SetLevel(12);
  PlatformHooks::Current().finished_daily_challenges = [] { return 3; };
  GrtEventModel::Instance().OnLevelCompleted();
  // The threshold is level 12 plus the 3 finished daily challenges.
  EXPECT_EQ(Last("ReportGrtThreshold"), R"({"thresholdValue":15.0,"thresholdType":2})");
}

}  // namespace
}  // namespace purlwick
