// The service behind the game's reminders: the permission, single notifications and taps on them.
// PushHandler decides what is scheduled when. On a device without notifications it does nothing.
#pragma once

#include <memory>

#include "config/push_config.h"
#include "framework/core/module_manager.h"
#include "framework/device/push.h"

namespace purlwick {

// A term in the current language. A reminder goes out empty rather than with its key showing.
std::string PushText(std::string_view term);

class PushModule : public BaseModule {
 public:
  // At start-up, and once a run. Newer installs are not asked before the game has explained why.
  void RequestPermissionIfNeeded();
  // For the popup that does the explaining. Ends when the user has answered or the request timed out.
  Task<> RequestNotificationPermissionForUiRoutine();
  bool CanPresentPushPermissionUi() const { return helper_ != nullptr; }
  bool HasPushPermission();
  bool IsPushPermissionDenied() { return helper_ && helper_->IsPermissionDenied(); }

  // Scheduled and shown notifications; shown ones only.
  void ClearAllPush();
  void ClearAllPushPoint();
  void TryDispatchNotificationOpenIfAny();

  // Schedules the row in the current language, unless the time, in Unix seconds, has passed.
  void SendPushWithTimeInterval(const cfg::PushConfig::PushConfigItem& row, int64_t fire_time);
  void SendPush(int push_id, int64_t seconds, const std::string& title, const std::string& text);

  // The app root forwards this, so that a tap that brought the app back is reported.
  void OnAppPauseChanged(bool paused);

  // 0 when the payload holds none.
  static int ParsePushId(std::string_view payload);

  void OnInit() override;
  void OnRelease() override { helper_ = nullptr; }

  Signal<int> OnNotificationClick;

 private:
  bool IsPermissionRequestDue() const;
  void HandleNotificationClicked(int push_id);
  void QueryTappedNotification();

  std::unique_ptr<IPush> helper_;
  bool permission_requested_ = false;
  int last_reported_tap_ = 0;
};

}  // namespace purlwick
