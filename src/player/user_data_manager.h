// The player's profile: install and start times, time in the app, avatar, names and age.
#pragma once

#include <optional>

#include "player/data_manager.h"
#include "player/in_app_time_tracker.h"

namespace purlwick {

struct UserData : BaseData {
  int Age = -1;
  // UTC ticks.
  int64_t m_UserInstallTime = 0;
  int64_t m_UserLoginTime = 0;
  // The local midnight, in Unix seconds, of the last day on which the day-change work ran.
  int64_t RefreshTime = 0;
  // Reserved.
  int64_t localTime = 0;
  int64_t InAppAccumulatedTime = 0;
  bool Is150NewUser = false;
  // The starts on the day whose local midnight is EnterAppTime.
  int TodayEnterAppCount = 0;
  int64_t EnterAppTime = 0;
  bool HasShowFullAd = false;
  bool IsShowViewTouchMask = false;
  int UserHeadId = 1;
  std::string UserHeadName;
  std::string UserHeadDefaultName;
  PURLWICK_FIELDS(UserData, Age, m_UserInstallTime, m_UserLoginTime, RefreshTime, localTime,
                  InAppAccumulatedTime, Is150NewUser, TodayEnterAppCount, EnterAppTime, HasShowFullAd,
                  IsShowViewTouchMask, UserHeadId, UserHeadName, UserHeadDefaultName)
};

// Setters save at once.
class UserDataManager : public DataManagerSingleton<UserDataManager, UserData> {
 public:
  void Init(const std::string& file_name) override;

  int64_t m_InstallTime() const { return m_Data->m_UserInstallTime; }
  // Whole local days since the install day.
  int GetPassDay() const;
  int GetLivingDays() const { return GetPassDay(); }

  int64_t RefreshTime() const { return m_Data->RefreshTime; }
  void SaveTime(int64_t time) { Set(m_Data->RefreshTime, time); }
  int TodayEnterAppCount() const { return m_Data->TodayEnterAppCount; }
  void SetTodayEnterAppCount(int count) { Set(m_Data->TodayEnterAppCount, count); }
  int64_t InAppAccumulatedTime() const { return m_Data->InAppAccumulatedTime; }
  void SetInAppAccumulatedTime(int64_t seconds) { Set(m_Data->InAppAccumulatedTime, seconds); }

  bool HasShowFullAd() const { return m_Data->HasShowFullAd; }
  // The mark is never taken back, whatever is passed.
  void SetHasShowFullAd(bool /*shown*/ = true) { Set(m_Data->HasShowFullAd, true); }
  bool IsShowViewTouchMask() const { return m_Data->IsShowViewTouchMask; }
  void SetIsShowViewTouchMask(bool show) { Set(m_Data->IsShowViewTouchMask, show); }

  int UserHeadId() const { return m_Data->UserHeadId; }
  // A change is announced with USER_HEAD_CHANGED.
  void SetUserHeadId(int id);
  // The generated name until the player has typed one.
  const std::string& UserHeadName() const;
  void SetUserHeadName(std::string name) { Set(m_Data->UserHeadName, std::move(name)); }
  int GetAge() const { return m_Data->Age; }
  void SetAge(int age) { Set(m_Data->Age, age); }

  void OnApplicationPause(bool paused);
  void OnApplicationFocus(bool focused);
  std::string GetInAppAccumulatedTimeDebugState() const;

 private:
  template <class T>
  void Set(T& field, T value) {
    field = std::move(value);
    SaveData();
  }
  void StartTimeTracker();
  void CountStart();

  std::optional<InAppAccumulatedTimeTracker> tracker_;
};

}  // namespace purlwick
