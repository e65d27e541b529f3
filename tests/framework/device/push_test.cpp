/*
 * Checks how push notifications are planned, asked for and reported. The fake service records what
 * is scheduled and answers from fields that a test sets, while the fixture's hooks keep the first
 * schedule day and collect reported ids, clicks and failures. PushHandler is tested for times and
 * texts, PushModule for permission, taps and payloads.
 */
#include "framework/device/push_handler.h"
#include "framework/device/push_module.h"
#include "framework/utility/time_utility.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

struct FakeNotifications : NotificationService {
  void CreateChannel(const NotificationChannel&) override {}
  NotificationPermission Permission() override { return permission; }
  void RequestPermission() override { ++requests; }
  PermissionAnswer LastPermissionAnswer() override { return answer; }
  int Schedule(Notification notification) override {
    scheduled.push_back(std::move(notification));
    // The id is the place in the list counted from 1, so ids start again once the list is cleared.
    return static_cast<int>(scheduled.size());
  }
  void CancelAllScheduled() override { scheduled.clear(); }
  void CancelAllDelivered() override {}
  NotificationStatus Status(int) override { return NotificationStatus::Delivered; }
  void QueryLastResponded(std::function<void(std::optional<Notification>)> reply) override { reply(tapped); }
  std::optional<Notification> OpeningNotification() override { return tapped; }
  void SetReceivedHandler(std::function<void(const Notification&)> handler) override { receive = handler; }

  NotificationPermission permission = NotificationPermission::Allowed;
  PermissionAnswer answer = PermissionAnswer::Pending;
  int requests = 0;
  std::vector<Notification> scheduled;
  std::optional<Notification> tapped;
  std::function<void(const Notification&)> receive;
};

class PushTest : public test::FrameworkFixture {
 protected:
  PushTest() {
    FrameworkHooks::Push& push = FrameworkHooks::Current().push;
    push.service = &device;
    // Kept by the fixture between refreshes, so that a later one can carry on the turn of the
    // texts from the first day.
    push.first_schedule_day = [this] { return first_day; };
    push.save_first_schedule_day = [this](int64_t day) { first_day = day; };
    push.report_successful = [this](int id, auto&&...) { reported.push_back(id); };
    push.report_click = [this](int id) { clicks.push_back(id); };
    push.report_failed = [this] { ++failures; };
    ModuleManager::Instance().AddModule<PushModule>();
  }

  static PushModule& Push() { return *ModuleManager::FindModule<PushModule>(); }

  FakeNotifications device;
  int64_t first_day = 0;
  std::vector<int> reported, clicks;
  int failures = 0;
};

TEST_F(PushTest, SchedulesTenDaysAndKeepsTheTextsInTurnAcrossDays) {
  PushHandler::RefreshPush();
  // Ten days with two times a day give 20 reports, but 13:00 on the first day is already past, so
  // 19 are scheduled and the first carries text 2.
  EXPECT_EQ(reported.size(), 20u);
  ASSERT_EQ(device.scheduled.size(), 19u);
  EXPECT_EQ(TimeUtility::TimeStampFormat(device.scheduled[0].fire_time), "2026-03-09 20:00:00");
  EXPECT_EQ(TimeUtility::TimeStampFormat(device.scheduled[18].fire_time), "2026-03-18 20:00:00");
  EXPECT_EQ(device.scheduled[0].payload, R"({"data":2})");
  EXPECT_EQ(device.scheduled[0].title, Localization::Get("push_title_2"));

  WallClock::SetVirtual(DateTime(2026, 3, 12, 8), TimeSpan::FromHours(2));
  // Three days on, six texts have had their turn, so the next is 7 and the one after goes back to
  // 1. At 08:00 neither time of that day has passed, hence 20.
  PushHandler::RefreshPush();
  ASSERT_EQ(device.scheduled.size(), 20u);
  EXPECT_EQ(PushModule::ParsePushId(device.scheduled[0].payload), 7);
  EXPECT_EQ(PushModule::ParsePushId(device.scheduled[1].payload), 1);

  device.permission = NotificationPermission::Denied;
  PushHandler::RefreshPush();
  EXPECT_TRUE(device.scheduled.empty());
}

TEST_F(PushTest, RowsGoByIdAndAnUntranslatedTitleIsTheAppsName) {
  SetTable("pushconfig_tbpushconfigitem", R"([{"Id":5,"TitleKey":"none","BodyKey":"none","PushTime":""},
                                              {"Id":3,"TitleKey":"none","BodyKey":"none","PushTime":""}])");
  LoadTables();
  PushHandler::RefreshPush();
  // The row with Id 3 comes first although it is listed second.
  EXPECT_EQ(reported.at(0), 3);
  EXPECT_EQ(device.scheduled.at(0).title, "Purlwick");
}

TEST_F(PushTest, ANewInstallIsAskedOnceAndOnlyAfterTheLevelAndThePopup) {
  VersionMgr::Instance().CheckAndUpdate();
  // The last number is the running total of requests: level 8 is too early, level 9 waits for the
  // popup, and the last launch must not ask again.
  const std::tuple<int, bool, int> launches[] = {{8, true, 0}, {9, false, 0}, {9, true, 1}, {9, true, 1}};
  for (const auto& [level, shown, requests] : launches) {
    FrameworkHooks::Current().push.level_id = [level] { return level; };
    FrameworkHooks::Current().push.was_intro_shown = [shown] { return shown; };
    Push().RequestPermissionIfNeeded();
    EXPECT_EQ(device.requests, requests);
  }
  // The answer comes after the request and is picked up in the next frame, which then schedules as
  // usual.
  device.answer = PermissionAnswer::Granted;
  Step();
  EXPECT_EQ(device.scheduled.size(), 19u);
  EXPECT_EQ(failures, 0);
}

TEST_F(PushTest, AnUnansweredRequestFailsAfterTenSeconds) {
  device.permission = NotificationPermission::RequestPending;
  const Routine request = StartRoutine(Owner::Forever(), Push().RequestNotificationPermissionForUiRoutine());
  // 9.9 s is just inside the limit, and the further 0.2 s goes past it.
  StepSeconds(9.9);
  EXPECT_TRUE(request.IsRunning());
  StepSeconds(0.2);
  EXPECT_FALSE(request.IsRunning());
  EXPECT_EQ(failures, 1);
}

TEST_F(PushTest, ATapIsReportedOnceHoweverOftenTheAppReturns) {
  PushHandler::RefreshPush();
  device.tapped = device.scheduled[0];
  // Schedule returned 1 for the first notification, so the tapped copy carries that id and each
  // return shows the same tap.
  device.tapped->identifier = 1;
  for (const bool paused : {true, false, true, false}) Push().OnAppPauseChanged(paused);
  EXPECT_EQ(clicks, std::vector{2});

  int opened = 0;
  const Connection listening = Push().OnNotificationClick.Connect([&](int id) { opened = id; });
  device.receive(device.scheduled[1]);
  EXPECT_EQ(opened, 2);
}

TEST_F(PushTest, ReadsPayloadsAndTimesOfDay) {
  // A payload without a readable id gives 0.
  const std::pair<const char*, int> payloads[] = {
      {"7", 7}, {R"({"data":"7"})", 7}, {R"({"data":[7]})", 0}, {"{}", 0}, {"x", 0}, {"", 0}};
  for (const auto& [payload, id] : payloads) EXPECT_EQ(PushModule::ParsePushId(payload), id) << payload;

  const auto times = [](const char* text) {
    std::string read;
    for (const int64_t time : PushHandler::ParseTimeList(text))
      read += TimeUtility::TimeStampFormat(time).substr(8) + ";";
    return read;
  };
  // The wide colon counts as a colon, "9" and "ab:1" are dropped, and hour 25 becomes 01:00:05 on
  // the next day. With no usable time at all, 13:00 and 20:00 are used.
  EXPECT_EQ(times("13：30_9_ab:1_25:00:05"), "09 13:30:00;10 01:00:05;");
  EXPECT_EQ(times("never"), "09 13:00:00;09 20:00:00;");
}

}  // namespace
}  // namespace purlwick
