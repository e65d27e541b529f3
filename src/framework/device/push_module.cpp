/*
 * Stands between the game and the platform's notifications, which it reaches through helper_.
 * OnInit creates the helper if the host has a service; without one helper_ stays null, and the
 * public calls return early or answer false. Scheduling passes from PushHandler through here to
 * the helper. Taps arrive in two ways: the helper's signal is passed on as OnNotificationClick,
 * while a query at start-up and on each return to the app reports the tap to the hooks.
 */
#include "framework/device/push_module.h"

#include "base/debug_utility.h"
#include "base/strings.h"
#include "engine/text/localization.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/hooks.h"
#include "framework/storage/version_mgr.h"
#include "framework/utility/time_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PushModule";
// Those who first installed this version or an earlier one are asked without the popup.
constexpr char kBaseVersion[] = "1.0.0";

}  // namespace

// An unknown term gives an empty text, which SendPushWithTimeInterval replaces for a title but
// sends as it is for a body.
std::string PushText(std::string_view term) {
  const std::string* text = Localization::Find(term);
  return text ? *text : "";
}

void PushModule::OnInit() {
  if (!FrameworkHooks::Current().push.service) return DebugUtility::Log(kTag, "pushHelper is null");
  helper_ = std::make_unique<AndroidPush>(*FrameworkHooks::Current().push.service);
  helper_->Init();
  helper_->OnClickNotification.Connect(this, [this](int push_id) { HandleNotificationClicked(push_id); });
  QueryTappedNotification();
}

void PushModule::RequestPermissionIfNeeded() {
  DebugUtility::Log(kTag, Format("_hasStartedPermissionRequest = {0}", permission_requested_));
  // The flag is set only after these checks, so a call that comes too early does not use up the
  // run's one request, and a later call can still ask.
  if (permission_requested_ || !helper_ || !IsPermissionRequestDue()) return;
  permission_requested_ = true;
  StartRoutine(*helper_, helper_->RequestPermission());
}

bool PushModule::IsPermissionRequestDue() const {
  const bool old_player = VersionMgr::Instance().IsFirstVersionLessThan(kBaseVersion);
  DebugUtility::Log(kTag, Format("VersionMgr.Instance.IsFirstVersionLessThan(baseVer) = {0}  baseVer = {1}",
                                 old_player, kBaseVersion));
  // Old players skip the level and intro conditions below.
  if (old_player) return true;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  // Without tables, or without the constant, the threshold is 0.
  const int first_level = tables ? tables->Constant("push_show", 0) : 0;
  return FrameworkHooks::Current().push.level_id() >= first_level &&
         FrameworkHooks::Current().push.was_intro_shown();
}

// Does not look at permission_requested_ or set it, so the popup can ask even after
// RequestPermissionIfNeeded has done so in this run.
Task<> PushModule::RequestNotificationPermissionForUiRoutine() {
  DebugUtility::Log(kTag, "The popup asks for the notification permission");
  if (!helper_) {
    DebugUtility::Log(kTag, "This device has no notifications to ask for");
    co_return;
  }
  co_await helper_->RequestPermission();
}

bool PushModule::HasPushPermission() {
  if (!helper_) {
    DebugUtility::Log(kTag, "pushHelper is null");
    return false;
  }
  const bool allowed = helper_->CheckPermission();
  DebugUtility::Log(kTag, "pushHelper.CheckPermission", allowed);
  return allowed;
}

void PushModule::ClearAllPush() {
  if (helper_) helper_->ClearAllPush();
}

void PushModule::ClearAllPushPoint() {
  if (helper_) helper_->ClearAllPushPoint();
}

void PushModule::TryDispatchNotificationOpenIfAny() {
  if (helper_) helper_->TryDispatchNotificationOpenIfAny();
}

void PushModule::SendPushWithTimeInterval(const cfg::PushConfig::PushConfigItem& row, int64_t fire_time) {
  const std::string title = PushText(row.TitleKey);
  const std::string text = PushText(row.BodyKey);
  // The helper adds this delay to the same clock again. The difference also tells whether the slot
  // has passed: a fire time of 1000 at 1060 gives -60, and nothing is sent.
  const int64_t seconds = fire_time - TimeUtility::LocalTimeStamp();
  DebugUtility::Log(kTag, Format("timeInterval = {0}  bodyStr =  {1}", seconds, text));
  if (seconds > 0)
    SendPush(row.Id, seconds, IsBlank(title) ? FrameworkHooks::Current().push.app_name() : title, text);
}

void PushModule::SendPush(int push_id, int64_t seconds, const std::string& title, const std::string& text) {
  if (helper_) helper_->SendNotificationWithTimeInterval(push_id, seconds, title, text);
}

void PushModule::OnAppPauseChanged(bool paused) {
  // Acts on the return to the foreground, not on the pause. helper_ also stands for the service
  // here, as QueryTappedNotification uses the service without checking it.
  if (!paused && helper_) QueryTappedNotification();
}

void PushModule::HandleNotificationClicked(int push_id) {
  DebugUtility::Log(kTag, Format("通知点击回调：pushId={0}", push_id));
  OnNotificationClick.Emit(push_id);
}

void PushModule::QueryTappedNotification() {
  FrameworkHooks::Current().push.service->QueryLastResponded(
      Bound(this, [this](std::optional<Notification> tapped) {
        // The service may give the same tap at every query, so one with the identifier reported
        // last is skipped. Identifier 0 is no identity, and two such taps are not taken for the
        // same one.
        if (!tapped || (tapped->identifier != 0 && tapped->identifier == last_reported_tap_)) return;
        // Remembered before the payload is read, so a tap without a usable push id is not looked
        // at again on the next return.
        last_reported_tap_ = tapped->identifier;
        const int push_id = ParsePushId(tapped->payload);
        DebugUtility::Log(kTag, Format("查询到被点击的通知 identifier={0}, data={1}, pushId={2}",
                                       tapped->identifier, tapped->payload, push_id));
        if (push_id > 0) FrameworkHooks::Current().push.report_click(push_id);
      }));
}

int PushModule::ParsePushId(std::string_view payload) {
  // A bare number is tried first, then the JSON form that AndroidPush writes: "12" and {"data":12}
  // both give 12.
  if (const std::optional<int> number = ParseInt(payload)) return *number;
  return ReadPushPayload(payload).value_or(0);
}

}  // namespace purlwick
