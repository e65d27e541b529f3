// The saved state of the timed activities: one item per activity, the last local midnight that the day
// test handled, and the day counters of the daily gift, the lucky spin and the colour collection.
// ActivityDataManager owns the record; each activity refers to its own item inside it.
#pragma once

#include <cstdint>
#include <limits>
#include <list>

#include "base/ordered_map.h"
#include "base/record.h"
#include "player/data_manager.h"

namespace purlwick {

// Saved as its number. Nothing leads to Ended; the value only keeps the numbering.
enum class EventStatus { Waiting = 0, Running = 1, Ended = 2, WaitClose = 3, Closed = 4 };

struct ActivityDataItem {
  static constexpr int64_t kNoTime = std::numeric_limits<int64_t>::max();
  // The level from which an activity that no table row describes may start: never.
  static constexpr int kNeverLevel = 999999999;

  int Id = 0;
  EventStatus Status = EventStatus::Waiting;
  // Copies of the table row's columns; no rule reads them.
  int64_t StartTime = kNoTime;
  int64_t EndTime = kNoTime;
  bool IsLoop = false;

  // From the constants table: "daily" for the daily gift, "spin" for the lucky spin.
  int UnlockLevel() const;

  PURLWICK_FIELDS(ActivityDataItem, Id, Status, StartTime, EndTime, IsLoop)
};

// Items are written with the unlock level of the moment beside their fields, for whoever reads the file;
// reading ignores it.
template <>
struct JsonCodec<ActivityDataItem> {
  static void Read(const Json& json, ActivityDataItem& item, JsonReader& reader);
  static Json Write(const ActivityDataItem& item);
};

// The items live in a list, so that an activity's reference to its item survives the list growing.
template <class T>
struct JsonCodec<std::list<T>> : detail::ListCodec<std::list<T>> {};

struct ActivityData : BaseData {
  std::list<ActivityDataItem> Activities;
  // Unix seconds of the last local midnight that the day test handled.
  int64_t ActRefreshTime = 0;
  // The colour collection: its stage from 1, the Monday of its week in local-clock seconds, the cubes
  // counted in play and not yet banked, and whether its guide has shown.
  int32_t ColorCollectedStage = 0;
  int64_t ColorCollectedStartStamp = 0;
  int32_t ColorCollectedNum = 0;
  bool ColorGuideShowed = false;
  // Kept for the file; nothing reads them.
  int32_t SignInGetCount = 0;
  bool HasGetDailyBonusToday = false;
  bool HasShowDailyBonusPanel = false;
  // The lucky spin: whether its automatic popup has opened, and the day's counts.
  bool HasShowLuckySpinPanel = false;
  bool HasShowLuckySpinToday = false;
  int64_t LuckySpinLastFreeTime = 0;
  int32_t LuckySpinDailyAdCount = 0;
  int32_t LuckySpinDailyClaimCount = 0;
  // Slot id to its reward stage; a slot that is absent is at stage 1.
  OrderedMap<int32_t, int32_t> LuckySpinRewardStages;
  // The daily gift: whether its automatic popup has opened, and the steps claimed today.
  bool HasShowDailyGiftPanel = false;
  int32_t DailyGiftCollectedNum = 0;
  bool HasShowBuildIngGuide = false;

  static ActivityData GetDefaultValue() { return {}; }

  PURLWICK_FIELDS(ActivityData, Activities, ActRefreshTime, ColorCollectedStage, ColorCollectedStartStamp,
                  ColorCollectedNum, ColorGuideShowed, SignInGetCount, HasGetDailyBonusToday,
                  HasShowDailyBonusPanel, HasShowLuckySpinPanel, HasShowLuckySpinToday, LuckySpinLastFreeTime,
                  LuckySpinDailyAdCount, LuckySpinDailyClaimCount, LuckySpinRewardStages,
                  HasShowDailyGiftPanel, DailyGiftCollectedNum, HasShowBuildIngGuide)
};

// Every setter saves at once.
class ActivityDataManager : public DataManagerSingleton<ActivityDataManager, ActivityData> {
 public:
  std::list<ActivityDataItem>& ActivityList() { return m_Data->Activities; }
  void SetActivityList(std::list<ActivityDataItem> list);
  ActivityData& Data() { return *m_Data; }
  // Saves the record as it stands.
  void Save() { SaveData(true); }

  int64_t ActRefreshTime() const { return m_Data->ActRefreshTime; }
  void SaveTime(int64_t time);

  int ColorCollectedStage() const { return m_Data->ColorCollectedStage; }
  void AddColorCollectedStage();
  void ResetColorCollectedStage();
  int64_t ColorCollectedStartStamp() const { return m_Data->ColorCollectedStartStamp; }
  void SetColorCollectedStartStamp(int64_t stamp);
  int ColorCollectedNum() const { return m_Data->ColorCollectedNum; }
  void SetColorCollectedNum(int count);
  bool ColorGuideShowed() const { return m_Data->ColorGuideShowed; }
  void SetColorGuideShowed(bool shown);

  bool HasShowDailyGiftPanel() const { return m_Data->HasShowDailyGiftPanel; }
  void SetHasShowDailyGiftPanel(bool shown);
  int DailyGiftCollectedNum() const { return m_Data->DailyGiftCollectedNum; }
  void SetDailyGiftCollectedNum(int count);
  void ResetDailyGiftData() { SetDailyGiftCollectedNum(0); }

  bool HasShowLuckySpinPanel() const { return m_Data->HasShowLuckySpinPanel; }
  void SetHasShowLuckySpinPanel(bool shown);
  bool HasShowLuckySpinToday() const { return m_Data->HasShowLuckySpinToday; }
  void SetHasShowLuckySpinToday(bool shown);
  int64_t LuckySpinLastFreeTime() const { return m_Data->LuckySpinLastFreeTime; }
  void SetLuckySpinLastFreeTime(int64_t time);
  int LuckySpinDailyAdCount() const { return m_Data->LuckySpinDailyAdCount; }
  void SetLuckySpinDailyAdCount(int count);
  int LuckySpinDailyClaimCount() const { return m_Data->LuckySpinDailyClaimCount; }
  void SetLuckySpinDailyClaimCount(int count);
  // 1 for a slot id of 0 or below, for an absent slot and for a stored stage below 2.
  int GetLuckySpinRewardStage(int slot_id) const;
  // Ignores a slot id of 0 or below; stores a stage below 2 as 1.
  void SetLuckySpinRewardStage(int slot_id, int stage);
  void ResetLuckySpinRewardStages();

  bool HasShowBuildIngGuide() const { return m_Data->HasShowBuildIngGuide; }
};

}  // namespace purlwick
