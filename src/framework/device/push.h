// The platform's side of reminders, as PushModule uses it, and its one implementation.
#pragma once

#include <cstdint>
#include <string>

#include "base/signal.h"
#include "base/task.h"
#include "framework/device/notification_service.h"

namespace purlwick {

class IPush : public Tracked {
 public:
  virtual ~IPush() = default;

  virtual void Init() = 0;
  // Asks the user, then lays the schedule out again, whatever the answer.
  virtual Task<> RequestPermission() = 0;
  virtual bool CheckPermission() = 0;
  virtual bool IsPermissionDenied() = 0;
  // For platforms that must be asked whether a notification opened the app.
  virtual void TryDispatchNotificationOpenIfAny() {}
  // Scheduled and shown notifications; shown ones only.
  virtual void ClearAllPush() = 0;
  virtual void ClearAllPushPoint() = 0;
  virtual void SendNotification(int push_id, int64_t fire_time, const std::string& title,
                                const std::string& text, bool repeat_daily) = 0;
  void SendNotificationWithTimeInterval(int push_id, int64_t seconds, const std::string& title,
                                        const std::string& text);

  Signal<int> OnClickNotification;
};

class AndroidPush : public IPush {
 public:
  static constexpr double PermissionRequestTimeoutSeconds = 10;

  explicit AndroidPush(NotificationService& service) : service_(service) {}

  void Init() override;
  Task<> RequestPermission() override;
  bool CheckPermission() override;
  bool IsPermissionDenied() override { return service_.Permission() == NotificationPermission::Denied; }
  void ClearAllPush() override;
  void ClearAllPushPoint() override { service_.CancelAllDelivered(); }
  void SendNotification(int push_id, int64_t fire_time, const std::string& title, const std::string& text,
                        bool repeat_daily) override;

 private:
  void HandleReceived(const Notification& notification);

  NotificationService& service_;
  bool initialised_ = false;
};

// The "data" member of a notification's JSON payload: a number, or a text holding one, and otherwise 0.
// Nothing when the payload has no such member.
std::optional<int> ReadPushPayload(std::string_view payload);

}  // namespace purlwick
