/*
 * Keeps the player's profile current: Init stamps the login, fills in what a first start lacks,
 * starts the in-app time tracker, counts the start and saves. The tracker reads and writes its
 * total through this manager, is stepped by the timer module and hears of pause and focus through
 * the two OnApplication methods.
 */
#include "player/user_data_manager.h"

#include "base/debug_utility.h"
#include "base/random.h"
#include "base/time.h"
#include "engine/storage/application.h"
#include "framework/core/message_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/utility/time_utility.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {
constexpr char kTimeTag[] = "[InAppAccumulatedTime]";
}

void UserDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  m_Data->m_UserLoginTime = WallClock::UtcNow().Ticks();
  // A value below 1 means that no install time was saved yet, so this branch runs on the first
  // start and the install time then stays fixed.
  if (m_Data->m_UserInstallTime < 1) {
    m_Data->m_UserInstallTime = m_Data->m_UserLoginTime;
    m_Data->Is150NewUser = true;
  }
  if (m_Data->UserHeadDefaultName.empty()) {
    m_Data->UserHeadDefaultName = Format("Player{0}", Random::Global().Range(1000, 10000));
  }
  StartTimeTracker();
  CountStart();
  SaveData();
}

void UserDataManager::StartTimeTracker() {
  TimerModule* timers = ModuleManager::FindModule<TimerModule>();
  // Without the timer module nothing would step the tracker, so none is made; a repeated call
  // keeps the running one.
  if (tracker_ || !timers) return;
  tracker_.emplace([this] { return InAppAccumulatedTime(); },
                   [this](int64_t total) { SetInAppAccumulatedTime(total); });
  // The callback dereferences tracker_, so it is registered only after that is filled.
  timers->SetUpdate(this, [this] { tracker_->Step(); });
  DebugUtility::Log(kTimeTag, "timer started, " + GetInAppAccumulatedTimeDebugState());
}

// The day's count changes with the rest of the record and is saved once, at the end of Init, with it.
void UserDataManager::CountStart() {
  const DateTime today = WallClock::Today();
  // Dates are compared, so a second start on the same day only raises the count, and a clock set
  // back does not reset it.
  if (today > TimeUtility::TimeStampToDateTime(m_Data->EnterAppTime).Date()) {
    m_Data->TodayEnterAppCount = 0;
    m_Data->EnterAppTime = TimeUtility::DateTimeToTimeStamp(today);
  }
  ++m_Data->TodayEnterAppCount;
}

int UserDataManager::GetPassDay() const {
  if (m_Data->m_UserInstallTime < 1) return 0;
  // The UTC install time becomes a local date first, so midnights are counted, not hours:
  // installed at 23:50, the player is at day 1 by 00:10. A clock set back gives 0.
  const DateTime installDay = WallClock::ToLocal(DateTime(m_Data->m_UserInstallTime)).Date();
  return std::max(0, (WallClock::Today() - installDay).Days());
}

void UserDataManager::SetUserHeadId(int id) {
  if (id == m_Data->UserHeadId) return;
  Set(m_Data->UserHeadId, id);
  // Sent after the field is set, so a listener that reads UserHeadId gets the new one.
  MessageManager::Instance().SendMessage(MessageIdConfig::USER_HEAD_CHANGED, id);
}

const std::string& UserDataManager::UserHeadName() const {
  return m_Data->UserHeadName.empty() ? m_Data->UserHeadDefaultName : m_Data->UserHeadName;
}

void UserDataManager::OnApplicationPause(bool paused) {
  if (tracker_) tracker_->OnApplicationPause(paused);
  DebugUtility::Log(kTimeTag,
                    Format("OnApplicationPause({0}), {1}", paused, GetInAppAccumulatedTimeDebugState()));
}

void UserDataManager::OnApplicationFocus(bool focused) {
  if (tracker_) tracker_->OnApplicationFocus(focused);
  DebugUtility::Log(kTimeTag,
                    Format("OnApplicationFocus({0}), {1}", focused, GetInAppAccumulatedTimeDebugState()));
}

std::string UserDataManager::GetInAppAccumulatedTimeDebugState() const {
  if (tracker_) return tracker_->GetDebugStateString();
  return Format("paused=false, focused={0}, adShowing={1}, counter=0.000, total={2}, realtime={3:F3}",
                Application::IsFocused(), InAppAccumulatedTimeTracker::IsAdShowing(),
                IsBound() ? InAppAccumulatedTime() : -1, Time::Realtime());
}

}  // namespace purlwick
