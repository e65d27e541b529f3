// The device's local notifications, as the push module needs them. The host implements this.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace purlwick {

enum class NotificationPermission {
  NotRequested,
  Allowed,
  Denied,
  DeniedDontAskAgain,
  RequestPending,
  NotificationsBlockedForApp,
};

enum class PermissionAnswer { Pending, Granted, Denied };

enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct NotificationChannel {
  enum Presentation { kAlert = 1, kBadge = 2, kSound = 4, kVibrate = 8 };

  std::string id;
  std::string name;
  std::string description;
  int presentation = 0;
};

struct Notification {
  int identifier = 0;  // Given by the service when it is scheduled; 0 is none.
  std::string channel;
  std::string title;
  std::string text;
  std::string small_icon;
  std::string large_icon;
  std::uint32_t color_rgba = 0xffffffff;
  bool auto_cancel = true;           // Leaves the tray when tapped.
  std::int64_t fire_time = 0;        // Unix seconds.
  std::int64_t repeat_interval = 0;  // Seconds; 0 fires once.
  std::string payload;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  virtual void CreateChannel(const NotificationChannel& channel) = 0;

  virtual NotificationPermission Permission() = 0;
  // Asks the user. LastPermissionAnswer is Pending until they have answered, which may be never.
  virtual void RequestPermission() = 0;
  virtual PermissionAnswer LastPermissionAnswer() = 0;

  // Returns the notification's identifier.
  virtual int Schedule(Notification notification) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void CancelAllDelivered() = 0;
  virtual NotificationStatus Status(int identifier) = 0;

  // Answers once, at once or in a later frame, with the last notification that the user tapped.
  virtual void QueryLastResponded(std::function<void(std::optional<Notification>)> answer) = 0;
  // The notification whose tap opened the app, while the device still holds it.
  virtual std::optional<Notification> OpeningNotification() = 0;

  // The handler, which may be empty, is told of notifications that fire while the app runs.
  virtual void SetReceivedHandler(std::function<void(const Notification&)> handler) = 0;
};

}  // namespace purlwick
