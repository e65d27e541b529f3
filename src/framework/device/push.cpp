/*
 * Puts reminders on the device's notification service and turns taps into push ids.
 * SendNotification writes the id into the payload, and HandleReceived gets it back through
 * ReadPushPayload and emits OnClickNotification. Init has to come before sending, because it
 * creates the channel that the notifications name. RequestPermission polls for the answer frame by
 * frame, then has PushHandler rebuild the schedule, which comes back to this class through
 * PushModule.
 */
#include "framework/device/push.h"

#include "base/debug_utility.h"
#include "base/json.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "framework/core/hooks.h"
#include "framework/device/push_handler.h"
#include "framework/utility/time_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "GamePush@Android";
constexpr char kChannel[] = "DefaultChannelID";

}  // namespace

std::optional<int> ReadPushPayload(std::string_view payload) {
  const std::optional<Json> json = Json::TryParse(payload);
  const Json* data = json ? json->Find("data") : nullptr;
  if (!data) return std::nullopt;
  // A number is dumped to text so that both forms take the same path: {"data":7} and {"data":"7"}
  // give 7, and {"data":"x"} gives 0.
  return ParseInt(data->IsString() ? data->AsString() : data->Dump()).value_or(0);
}

void IPush::SendNotificationWithTimeInterval(int push_id, int64_t seconds, const std::string& title,
                                             const std::string& text) {
  // Turns a delay into a point in time: 60 seconds asked for at 1000 fires at 1060, once.
  SendNotification(push_id, TimeUtility::LocalTimeStamp() + seconds, title, text, false);
}

void AndroidPush::Init() {
  // The flag is set in the same step that tests it, so a second call creates no channel and
  // replaces no handler.
  if (std::exchange(initialised_, true)) return;
  using enum NotificationChannel::Presentation;
  service_.CreateChannel(
      {kChannel, "DefaultChannelName", "For Generic notifications", kAlert | kBadge | kSound | kVibrate});
  service_.SetReceivedHandler(Bound(this, [this](const Notification& arrived) { HandleReceived(arrived); }));
}

Task<> AndroidPush::RequestPermission() {
  DebugUtility::Log(kTag, Format("推送通知权限:{0}", service_.Permission()));
  service_.RequestPermission();
  const double deadline = Time::Realtime() + PermissionRequestTimeoutSeconds;
  // Ends with the answer or at the deadline, whichever comes first. The deadline is needed because
  // the user may never answer, and the caller is waiting for this task.
  while (service_.LastPermissionAnswer() == PermissionAnswer::Pending && Time::Realtime() < deadline) {
    co_await NextFrame();
  }
  // Read again after the loop: still Pending here means that the time ran out.
  const PermissionAnswer answer = service_.LastPermissionAnswer();
  PushHandler::RefreshPush();

  const NotificationPermission permission = service_.Permission();
  DebugUtility::Log(
      kTag, Format("RequestPermission result requestStatus:{0} permissionStatus:{1} isRequestTimeout:{2}",
                   answer, permission, answer == PermissionAnswer::Pending));
  // Success needs both the device's permission and a Granted answer. A request that timed out is
  // therefore reported as failed even if the permission reads Allowed.
  if (permission != NotificationPermission::Allowed || answer != PermissionAnswer::Granted)
    FrameworkHooks::Current().push.report_failed();
}

bool AndroidPush::CheckPermission() {
  const NotificationPermission permission = service_.Permission();
  DebugUtility::Log(kTag, Format("CheckPermission status:{0}", permission));
  return permission == NotificationPermission::Allowed;
}

void AndroidPush::ClearAllPush() {
  service_.CancelAllScheduled();
  service_.CancelAllDelivered();
}

void AndroidPush::SendNotification(int push_id, int64_t fire_time, const std::string& title,
                                   const std::string& text, bool repeat_daily) {
  // The identifier that Schedule returns is dropped, so what ties the notification to its row
  // later is the push id in the payload: id 7 travels as {"data":7}.
  service_.Schedule({
      .channel = kChannel,
      .title = title,
      .text = text,
      .small_icon = "small_icon",
      .large_icon = "large_icon",
      .fire_time = fire_time,
      .repeat_interval = repeat_daily ? PushHandler::SecondsPerDay : 0,
      .payload = Json::Object({{"data", push_id}}).Dump(),
  });
  DebugUtility::Log(kTag, Format("SendNotification finish, pushId:{0}", push_id));
}

void AndroidPush::HandleReceived(const Notification& notification) {
  DebugUtility::Log(
      kTag, Format("msg: Notification received : {0}\n\n Notification received: \n .Title: {1}\n .Body: "
                   "{2}\n .Channel: {3}",
                   notification.identifier, notification.title, notification.text, notification.channel));
  // The push id comes from the notification that opened the app. The one that has just arrived is
  // used for the log lines and the status query.
  if (const std::optional<Notification> opening = service_.OpeningNotification(); !opening) {
    DebugUtility::Log(kTag, "GetLastNotificationIntent failed");
  } else if (const std::optional<int> push_id = ReadPushPayload(opening->payload)) {
    DebugUtility::Log(kTag, "IntentData: " + opening->payload);
    DebugUtility::Log(kTag, Format("CancelNotification: {0}", *push_id));
    OnClickNotification.Emit(*push_id);
  }
  DebugUtility::Log(kTag, Format("Status：{0}", service_.Status(notification.identifier)));
}

}  // namespace purlwick
