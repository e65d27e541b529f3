/*
 * Holds one permission answer and two maps of notifications, both keyed by identifier.
 * RequestPermission raises a question that Answer closes, by the player's choice or by the host
 * settings, and the answer is written to a file that the constructor reads back at the next start.
 * Schedule files a notification under a fresh identifier; DeliverDue, which has to be called
 * repeatedly, copies what has fallen due into the delivered map and passes it to the received
 * handler.
 */
#include "host/desktop_notifications.h"

#include <cerrno>
#include <system_error>

#include "base/console.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/guard.h"
#include "base/strings.h"
#include "framework/storage/persistent_file_utility.h"

namespace purlwick {

DesktopNotifications::DesktopNotifications(const HostSettings& settings, RequestLog& log,
                                           const std::filesystem::path& data_folder)
    : settings_(settings), log_(log), answer_file_(data_folder / "Host" / "notification_permission") {
  // A successful call need not reset errno, so a value left from earlier work could otherwise be
  // classified as this read's failure.
  errno = 0;
  const std::optional<std::string> answer = ReadFile(answer_file_, PersistentFileUtility::kMostFileBytes);
  const ReadFailure failure = answer ? ReadFailure::Absent : ClassifyReadFailure(errno);
  if (failure == ReadFailure::OutOfReach) {
    // Sound, for all that is known: the player may be asked again, and the answer is kept for the run alone.
    out_of_reach_ = true;
    Console::Warning("The notification permission's file " + answer_file_.string() + " cannot be read (" +
                     std::generic_category().message(errno) + "); it is left as it is");
  } else if (failure == ReadFailure::Damaged) {
    // The player is asked again, and the answer goes where it was: a folder there would refuse it.
    const std::string why = std::generic_category().message(errno);
    const std::optional<std::filesystem::path> copy = MoveAside(answer_file_);
    Console::Warning("The notification permission's file " + answer_file_.string() + " cannot be read (" +
                     why + "); " + (copy ? "it is kept as " + copy->string() : "it cannot be kept aside"));
  }
  // Text that names no enumerator leaves the initial NotRequested, so the next RequestPermission
  // asks.
  permission_ = ParseEnum<NotificationPermission>(Trim(answer.value_or(""))).value_or(permission_);
}

void DesktopNotifications::CreateChannel(const NotificationChannel& channel) {
  log_.Append("createNotificationChannel", Json::Object({{"id", channel.id}, {"name", channel.name}}));
}

void DesktopNotifications::RequestPermission() {
  log_.Append("requestNotificationPermission", Json::Object());
  // The game asks again at every launch; a player who has answered is not troubled.
  if (permission_ != NotificationPermission::NotRequested) return;
  // Raised before the policy is looked at, because Answer ignores a call while nothing is asked.
  // Under any policy but `ask` the question opens and closes within this call, and `unavailable`
  // counts as a denial.
  asking_ = true;
  if (settings_.notifications != PermissionPolicy::ask)
    Answer(settings_.notifications == PermissionPolicy::allow);
}

void DesktopNotifications::Answer(bool allow) {
  // Only the first answer to a question counts; HostScreens may therefore call this with nothing
  // asked.
  if (!std::exchange(asking_, false)) return;
  permission_ = allow ? NotificationPermission::Allowed : NotificationPermission::Denied;
  if (!out_of_reach_) Guarded([this] { WriteFileAtomically(answer_file_, EnumName(permission_)); });
}

PermissionAnswer DesktopNotifications::LastPermissionAnswer() {
  // Pending also covers a permission that was never asked for.
  if (permission_ == NotificationPermission::NotRequested) return PermissionAnswer::Pending;
  return permission_ == NotificationPermission::Allowed ? PermissionAnswer::Granted
                                                        : PermissionAnswer::Denied;
}

int DesktopNotifications::Schedule(Notification notification) {
  log_.Append("scheduleNotification", Json::Object({{"title", notification.title},
                                                    {"text", notification.text},
                                                    {"fireTime", notification.fire_time},
                                                    {"repeatInterval", notification.repeat_interval},
                                                    {"payload", notification.payload}}));
  // The caller's identifier is overwritten. Numbers start at 1 and are not kept between runs.
  notification.identifier = ++last_identifier_;
  scheduled_[last_identifier_] = std::move(notification);
  return last_identifier_;
}

NotificationStatus DesktopNotifications::Status(int identifier) {
  // A repeating notification is in both maps after its first delivery, so this order reports it as
  // Delivered until the delivered ones are cancelled.
  if (delivered_.contains(identifier)) return NotificationStatus::Delivered;
  return scheduled_.contains(identifier) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

std::optional<Notification> DesktopNotifications::OpeningNotification() {
  if (!settings_.openedFromNotification) return std::nullopt;
  Notification notification;
  // The far end of the range keeps it apart from the identifiers that Schedule counts up from 1.
  notification.identifier = std::numeric_limits<int>::max();
  notification.payload = *settings_.openedFromNotification;
  return notification;
}

void DesktopNotifications::DeliverDue() {
  if (scheduled_.empty()) return;
  const int64_t now = WallClock::UtcNow().UnixSeconds();
  std::vector<Notification> due;
  for (auto& [identifier, notification] : scheduled_) {
    if (notification.fire_time > now) continue;
    // Copied before the time moves on, so the handler sees the time at which it fell due.
    due.push_back(notification);
    if (const int64_t interval = notification.repeat_interval; interval > 0) {
      // Goes to the first repetition after now, so missed ones are delivered once, not one by one.
      // With a fire time of 100, an interval of 60 and now at 250, 150 / 60 gives 2, and (2 + 1) *
      // 60 moves it to 280.
      notification.fire_time += ((now - notification.fire_time) / interval + 1) * interval;
    }
  }
  // Repeating entries now lie beyond `now`, so this removes just those that fire once.
  std::erase_if(scheduled_, [now](const auto& entry) { return entry.second.fire_time <= now; });
  // The handler runs from the copies, after the walk over scheduled_, so it may schedule or cancel
  // without upsetting an iteration.
  for (const Notification& notification : due) {
    delivered_[notification.identifier] = notification;
    if (received_) received_(notification);
  }
}

}  // namespace purlwick
