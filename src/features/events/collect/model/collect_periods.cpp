/*
 * Decides when a collect period starts, ends and gives way to the next, and answers what the
 * current one offers. CheckActive is the way in: it repairs an old record, passes the gates, then
 * hands over to StartAct or CheckPeriod, which both write the new period through BeginNewPeriod.
 * The policy functions compute only from their arguments, apart from local time conversion, while
 * the rest reads or changes the shared record. A start time below 1 means that no period has
 * begun, and many of the checks rest on that.
 */
#include "features/events/collect/model/collect_periods.h"

#include <algorithm>
#include <cstdlib>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "features/events/collect/model/collect_stages.h"
#include "features/events/collect/model/collect_switches.h"
#include "features/events/collect/model/collect_tracking.h"
#include "framework/utility/time_utility.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = CollectConst::LogTag;

int64_t Now() { return TimeUtility::LocalTimeStamp(); }

}  // namespace

// Returns 0 for a period that never started, which IsTimeOver reads as no end at all. From version
// 1 on, whole days of seconds are added: a start of 1000 with 3 days ends at 260200.
int64_t CollectLifecyclePolicy::GetEndTime(int64_t start_time, int period_days, int lifecycle_version) {
  if (start_time < 1) return 0;
  const int days = std::max(1, period_days);
  if (lifecycle_version >= 1) return start_time + days * SecondsPerDay;
  // A legacy period ends at a local midnight.
  const DateTime start_day = TimeUtility::TimeStampToDateTime(start_time).Date();
  // The start day counts as the first day: seven days from the 1st at 15:00 end at 00:00 on the
  // 8th.
  return TimeUtility::DateTimeToTimeStamp(start_day.AddDays(days));
}

// Resources matter only when a new period is due, so a running one is kept even while content is
// missing. An ended period stays in the record until the resources are ready.
CollectPeriodActivationDecision CollectLifecyclePolicy::ResolveActivation(bool has_started, bool is_expired,
                                                                          bool resources_ready) {
  using D = CollectPeriodActivationDecision;
  if (has_started && !is_expired) return D::KeepCurrent;
  if (!resources_ready) return D::WaitForResources;
  return has_started ? D::StartNext : D::StartInitial;
}

// Keeps the record's number if it is at least 1, so a fresh record with 0 starts as period 1.
CollectPeriodTransition CollectLifecyclePolicy::CreateInitialPeriod(int current_act_index, int64_t now) {
  return {std::max(1, current_act_index), now, CollectConst::PeriodDays,
          CollectConst::CurrentLifecycleVersion};
}

// Raises the number to at least 1 before adding one: 0 gives 2, and 4 gives 5.
CollectPeriodTransition CollectLifecyclePolicy::CreateNextPeriod(int current_act_index, int64_t now) {
  return {std::max(1, current_act_index) + 1, now, CollectConst::PeriodDays,
          CollectConst::CurrentLifecycleVersion};
}

CollectPeriodTransition CollectLifecyclePolicy::CreatePeriod(int act_index, int64_t start_time) {
  return {act_index, start_time, CollectConst::PeriodDays, CollectConst::CurrentLifecycleVersion};
}

namespace collect {

int GetPeriodDays(const CollectData& data) {
  if (data.PeriodDays > 0) return data.PeriodDays;
  return data.StartTime < 1 ? CollectConst::PeriodDays : CollectConst::LegacyPeriodDays;
}

int64_t GetEndTime(const CollectData& data) {
  return CollectLifecyclePolicy::GetEndTime(data.StartTime, GetPeriodDays(data), data.LifecycleVersion);
}

bool IsTimeOver(const CollectData& data) {
  // The end is exclusive: a period is over in the very second it is reached. An end of 0 never
  // counts as over.
  const int64_t end = GetEndTime(data);
  return end >= 1 && Now() >= end;
}

CollectLevelTimerMode PeriodCollectTimerMode(const CollectData& data) {
  return CollectLevelTimerPolicy::ResolveMode(data.CollectTimerMode);
}

// With the switch on, this holds even for an ended period, so a caller that needs a running one
// must also ask IsTimeOver.
bool IsCurrentPeriodAvailable(const CollectData& data) {
  if (AbIsOpen()) return true;
  return data.StartTime >= 1 && !IsTimeOver(data);
}

bool IsLevelEnough() { return UserLevelDataModelManager::CurrentLevelOrFirst() >= UnlockLevel(); }

// The unlock level counts only before the first period; once one has started, the player's level
// no longer matters.
bool IsActAvailable(const CollectData& data) {
  return IsCurrentPeriodAvailable(data) && (data.StartTime >= 1 || IsLevelEnough());
}

bool NeedWelcome(const CollectData& data) {
  return IsActAvailable(data) && data.StartTime > 0 && !data.HasGuideWelcome;
}

// Changes and saves the record the first time the entrance appears, so it is more than a query.
// The availability check comes before the saved flag, so a player who has seen the entrance still
// loses it when the switch is off and no period is running.
bool IsShowActEntrence(const CollectState& state) {
  CollectData& data = state.Data;
  int appear = IconUnlockLevel();
  // The entrance must not appear later than the event unlocks: with an entrance level of 12 and an
  // unlock level of 10, 10 is used.
  if (UnlockLevel() < appear) {
    DebugUtility::LogError(kTag, Format("收集活动入口开启关卡不能大于活动解锁关卡: appear={0}, unlock={1}",
                                        appear, UnlockLevel()));
    appear = UnlockLevel();
  }
  if (!IsCurrentPeriodAvailable(data)) return false;
  if (data.HasShowEntrance || data.StartTime > 0) return true;
  if (UserLevelDataModelManager::CurrentLevelOrFirst() < appear) return false;
  data.HasShowEntrance = true;
  state.Save();
  return true;
}

bool IsEndlessRuleEnabled(const CollectData& data) { return data.RuleVersion > 0; }

bool IsEndless(const CollectData& data, CollectLegacyStages& legacy) {
  if (!IsEndlessRuleEnabled(data)) return false;
  const int stages = StageCount(data, legacy);
  // An empty stage list is not endless, while IsAllDone treats the same list as done under the
  // legacy rule.
  return stages > 0 && data.RewardIndex >= stages;
}

bool IsAllDone(const CollectData& data, CollectLegacyStages& legacy) {
  if (IsEndlessRuleEnabled(data)) return false;
  const int stages = StageCount(data, legacy);
  return stages == 0 || data.RewardIndex >= stages;
}

CollectChipType GetChipType(int period_index) {
  // Period 1 takes index 0 and period 5 comes back to it, since 4 % 4 is 0. The absolute value
  // keeps a number below 1 from turning into a huge unsigned index; period 0 gives index 1.
  const size_t index = static_cast<size_t>(std::abs(period_index - 1)) % CollectChipTypeList.size();
  return CollectChipTypeList[index];
}

CollectChipType GetLevelChipType(const CollectData& data, CollectLegacyStages& legacy) {
  // The separate time check is needed because IsActAvailable stays true after the end while the
  // switch is on.
  if (IsActAvailable(data) && data.StartTime > 0 && data.HasGuideWelcome && !IsAllDone(data, legacy) &&
      !IsTimeOver(data))
    return data.ChipType;
  return CollectChipType::NONE;
}

CollectChipType GetNextChipType(const CollectData& data) { return GetChipType(data.ActIndex + 1); }

CollectChipType GetEntryChipType(const CollectData& data, CollectLegacyStages& legacy) {
  if (IsAllDone(data, legacy)) return GetNextChipType(data);
  // Before any period the entrance shows the theme of period 1.
  return data.ChipType == CollectChipType::NONE ? GetChipType(1) : data.ChipType;
}

// Returns true only for the first welcome of a started period, so the caller knows whether there
// is something to save.
bool MarkWelcome(CollectData& data) {
  if (data.StartTime <= 0 || data.HasGuideWelcome) return false;
  data.HasGuideWelcome = true;
  return true;
}

// Written once and then kept across periods. A record that has already started takes its own start
// time instead of the present moment.
bool EnsureFirstUnlockTime(CollectData& data) {
  if (data.FirstUnlockTime >= 1) return false;
  data.FirstUnlockTime = data.StartTime >= 1 ? data.StartTime : Now();
  return true;
}

bool EnsurePeriodDays(CollectData& data) {
  if (data.PeriodDays >= 1) return false;
  data.PeriodDays = GetPeriodDays(data);
  return true;
}

// Fills in what a started record from an older save lacks, and leaves a record without a period
// alone. A list that is already saved is not replaced, so a running period keeps its stages.
bool EnsureStartedPeriodCompatibilityData(CollectData& data, CollectLegacyStages& legacy) {
  if (data.StartTime < 1) return false;
  bool changed = EnsureFirstUnlockTime(data);
  if (data.PeriodDays < 1) {
    data.PeriodDays = CollectConst::LegacyPeriodDays;
    changed = true;
  }
  if (!HasConfigSnapshot(data)) {
    const ConfigSourceResult source = LoadLegacySourceConfigs(legacy, GetRewardLayer(data));
    SetConfigSnapshot(data, source.Layer, CollectConst::LegacyConfigVersion, source.Configs);
    // A position at or past the end of the list means the last stage was paid: index 5 with 5
    // stages. Without the flag, CheckPeriod would not add the period to the finish count.
    if (!source.Configs.empty() && data.RewardIndex >= static_cast<int>(source.Configs.size()))
      data.HasClaimedGrandPrizeThisPeriod = true;
    changed = true;
  }
  return changed;
}

void CheckActive(const CollectState& state, bool resources_ready_for_new_period,
                 CollectChipType level_chip_type) {
  CollectData& data = state.Data;
  const int level = UserLevelDataModelManager::CurrentLevelOrFirst();
  DebugUtility::Log(kTag, Format("检查收集活动开启: levelChipType={0}", EnumName(level_chip_type)),
                    Format("userLevel={0}", level), Format("unlockLevel={0}", UnlockLevel()),
                    Format("start={0}", data.StartTime), Format("actIndex={0}", data.ActIndex),
                    Format("period={0}", data.PeriodIndex),
                    Format("resourcesReadyForNewPeriod={0}", resources_ready_for_new_period),
                    Format("waitSettleRefresh={0}", state.Run.WaitSettleRefresh));
  // Runs before the gates, so an old running period is repaired and saved even when the switch is
  // off.
  if (EnsureStartedPeriodCompatibilityData(data, state.Legacy)) state.Save();
  // Rolling over now would reset the record before the settlement of the ended period has been
  // released.
  if (state.Run.WaitSettleRefresh) {
    DebugUtility::Log(kTag, "收集活动检查中止：跨期结算快照已生成，等待 FinishSettle 释放刷新");
    return;
  }
  if (!AbIsOpen()) {
    DebugUtility::Log(kTag, "收集活动开启失败：AB 开关未开启");
    return;
  }
  if (data.StartTime < 1 && !IsLevelEnough()) {
    DebugUtility::Log(kTag, "收集活动开启失败：用户等级未达到开启等级", Format("userLevel={0}", level),
                      Format("unlockLevel={0}", UnlockLevel()));
    return;
  }
  const auto decision = CollectLifecyclePolicy::ResolveActivation(data.StartTime > 0, IsTimeOver(data),
                                                                  resources_ready_for_new_period);
  if (decision == CollectPeriodActivationDecision::WaitForResources) {
    DebugUtility::Log(kTag, "收集活动暂不创建新周期：热更资源未就绪", Format("start={0}", data.StartTime),
                      Format("expired={0}", IsTimeOver(data)));
    return;
  }
  bool changed = EnsureFirstUnlockTime(data);
  if (data.PeriodDays < 1) {
    data.PeriodDays = data.StartTime < 1 ? CollectConst::PeriodDays : CollectConst::LegacyPeriodDays;
    changed = true;
  }
  if (decision == CollectPeriodActivationDecision::StartInitial) {
    StartAct(state);
  } else {
    // Also reached when the current period is kept; CheckPeriod then finds that it has not ended
    // and only logs.
    CheckPeriod(state);
  }
  if (changed) state.Save();
}

void StartAct(const CollectState& state) {
  CollectData& data = state.Data;
  data.HasShowEntrance = true;
  BeginNewPeriod(state, CollectLifecyclePolicy::CreateInitialPeriod(data.ActIndex, Now()));
  // Sent after the new period is written, so the status carries its theme and reward layer.
  SendCollectStatus(data, 0, 0, data.ChipType, GetRewardLayer(data), GetCurrentLevelId());
  state.Save();
  DebugUtility::Log(kTag, "收集活动首次开启成功", Format("start={0}", data.StartTime),
                    Format("actIndex={0}", data.ActIndex), Format("chipType={0}", EnumName(data.ChipType)));
}

void CheckPeriod(const CollectState& state) {
  CollectData& data = state.Data;
  if (!IsTimeOver(data)) {
    DebugUtility::Log(kTag, "收集活动未跨期：保持当前周期", Format("actIndex={0}", data.ActIndex),
                      Format("periodDays={0}", GetPeriodDays(data)), Format("end={0}", GetEndTime(data)));
    return;
  }
  const int old_index = data.ActIndex;
  const CollectChipType old_type = data.ChipType;
  // A period with a claimed grand prize raises the finish count; any other sends its last progress
  // with status 2. This must come before BeginNewPeriod, which clears the flag, the chips and the
  // reward position.
  if (data.HasClaimedGrandPrizeThisPeriod) {
    ++data.FinishActCount;
  } else {
    SendCollectStatus(data, 2, GetCollectStatusNum(data, state.Legacy), old_type, GetRewardLayer(data),
                      GetCurrentLevelId());
  }
  BeginNewPeriod(state, CollectLifecyclePolicy::CreateNextPeriod(data.ActIndex, Now()));
  SendCollectStatus(data, 0, 0, data.ChipType, GetRewardLayer(data), GetCurrentLevelId());
  state.Save();
  DebugUtility::Log(kTag, "收集活动跨期刷新成功", Format("oldActIndex={0}", old_index),
                    Format("newActIndex={0}", data.ActIndex), Format("oldChipType={0}", EnumName(old_type)),
                    Format("newChipType={0}", EnumName(data.ChipType)),
                    Format("periodDays={0}", GetPeriodDays(data)), Format("end={0}", GetEndTime(data)));
}

// The order matters: the number is set before ResetPeriod, which derives the theme from it, and
// the timer mode and both lists come after, because the reset clears them.
void BeginNewPeriod(const CollectState& state, const CollectPeriodTransition& period) {
  CollectData& data = state.Data;
  // Before StartTime moves, so that the first unlock keeps the first period's start.
  EnsureFirstUnlockTime(data);
  data.ActIndex = data.PeriodIndex = period.ActIndex;
  data.PeriodDays = period.PeriodDays;
  data.LifecycleVersion = period.LifecycleVersion;
  data.StartTime = period.StartTime;
  ResetPeriod(data, state.Run);
  // The switch is read once here and stored, so changing it later does not alter a running period.
  // The stage list is then loaded for the same mode.
  const CollectLevelTimerMode mode = CollectLevelTimerPolicy::ResolveMode(TimerSwitch());
  data.CollectTimerMode = static_cast<int>(mode);
  const ConfigSourceResult source = LoadCurrentSourceConfigs(GetRewardLayer(data), mode);
  SetConfigSnapshot(data, source.Layer, source.Version, source.Configs);
  SetEndlessConfigSnapshot(data);
}

// Clears only what belongs to one period. The finish count, first unlock time and entrance flag
// stay, and the number, start and length are the caller's to set.
void ResetPeriod(CollectData& data, CollectRun& run) {
  data.ChipCount = 0;
  data.RewardIndex = 0;
  data.HasGuideWelcome = false;
  // Needs the new period number to be in the record already; otherwise the old theme would be
  // chosen again.
  data.ChipType = GetChipType(data.ActIndex);
  data.HasClaimedGrandPrizeThisPeriod = false;
  data.ConfigLayer = 0;
  data.ConfigVersion = 0;
  data.ConfigSnapshot.reset();
  data.EndlessConfigSnapshot.reset();
  data.CollectTimerMode = 0;
  data.RuleVersion = CollectConst::CurrentRuleVersion;
  data.EndlessRewardIndex = 0;
  run.HasGrandPrize = false;
}

}  // namespace collect
}  // namespace purlwick
