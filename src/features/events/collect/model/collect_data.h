// CollectDataManager, the collect event's data manager: it owns the record "COLLECT_ACT_DATA" and what the
// event keeps for the run, and is the one front the feature logic, the views and the debug panel ask. Each
// operation hands the record to the rules, which live by concern beside it: the calendar in
// collect_periods.h, the stage list and its rewards in collect_stages.h, the settlement of a won level in
// collect_settle.h, each theme's pictures and texts in collect_theme_names.h, the remote values in
// collect_switches.h and the developer operations in collect_debug.h. Everything outside the event reaches
// it through CollectUILogic.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/events/collect/model/collect_periods.h"
#include "features/events/collect/model/collect_record.h"
#include "features/events/collect/model/collect_settle.h"
#include "features/events/collect/model/collect_stages.h"
#include "features/events/collect/model/collect_switches.h"
#include "features/events/collect/model/collect_theme_names.h"
#include "player/data_manager.h"

namespace purlwick {

class CollectDataManager : public DataManagerSingleton<CollectDataManager, CollectData> {
 public:
  using ConfigSourceResult = collect::ConfigSourceResult;

  // Binds the record and repairs a period started by an older version, saving when it did.
  void Init(const std::string& file_name) override;
  CollectData& Data() { return *m_Data; }
  const CollectData& Data() const { return *m_Data; }

  // Remote values (collect_switches.h).
  static int UnlockLevel() { return collect::UnlockLevel(); }
  static int IconUnlockLevel() { return collect::IconUnlockLevel(); }
  static int GrandPrizeCount() { return collect::GrandPrizeCount(); }
  static bool AbIsOpen() { return collect::AbIsOpen(); }
  static bool IsCollectSwitch2() { return collect::IsCollectSwitch2(); }

  // The record's flags.
  int ChipCount() const { return m_Data->ChipCount; }
  int RewardIndex() const { return m_Data->RewardIndex; }
  CollectChipType ChipType() const { return m_Data->ChipType; }
  bool HasGuideFirst() const { return m_Data->HasGuideFirst; }
  void SetHasGuideFirst(bool shown);
  bool HasShownCollectTimeTips() const { return m_Data->HasShownCollectTimeTips; }
  void MarkCollectTimeTipsShown();

  // The calendar (collect_periods.h).
  int GetPeriodDays() const { return collect::GetPeriodDays(*m_Data); }
  CollectLevelTimerMode PeriodCollectTimerMode() const { return collect::PeriodCollectTimerMode(*m_Data); }
  bool IsCurrentPeriodAvailable() const { return collect::IsCurrentPeriodAvailable(*m_Data); }
  bool IsUnlock() const { return IsCurrentPeriodAvailable() && m_Data->StartTime > 0; }
  static bool IsLevelEnough() { return collect::IsLevelEnough(); }
  bool IsActAvailable() const { return collect::IsActAvailable(*m_Data); }
  bool NeedWelcome() const { return collect::NeedWelcome(*m_Data); }
  void MarkWelcome();
  // The time and progress queries ask nothing of the event's availability, so each "NoCheck" name answers
  // as its plain twin; callers ask IsUnlock or IsActAvailable first where it matters.
  int64_t GetEndTime() const { return collect::GetEndTime(*m_Data); }
  int64_t GetEndTimeNoCheck() const { return GetEndTime(); }
  bool IsTimeOverNoCheck() const { return collect::IsTimeOver(*m_Data); }
  bool IsEndless() const { return collect::IsEndless(*m_Data, legacy_); }
  bool IsEndlessNoCheck() const { return IsEndless(); }
  bool IsEndlessRuleEnabled() const { return collect::IsEndlessRuleEnabled(*m_Data); }
  bool IsAllDone() const { return collect::IsAllDone(*m_Data, legacy_); }
  bool IsAllDoneNoCheck() const { return IsAllDone(); }
  // The entrance's name for the same state: a legacy-rule period that is all done shows the next theme.
  bool IsNextChallenge() const { return IsAllDone(); }
  CollectChipType GetLevelChipType() const { return collect::GetLevelChipType(*m_Data, legacy_); }
  CollectChipType GetChipType(int period_index) const { return collect::GetChipType(period_index); }
  CollectChipType GetNextChipType() const { return collect::GetNextChipType(*m_Data); }
  CollectChipType GetEntryChipType() const { return collect::GetEntryChipType(*m_Data, legacy_); }
  bool IsShowActEntrence() { return collect::IsShowActEntrence(State()); }
  void CheckActive(bool resources_ready_for_new_period, CollectChipType level_chip_type) {
    collect::CheckActive(State(), resources_ready_for_new_period, level_chip_type);
  }
  bool EnsurePeriodDays() { return collect::EnsurePeriodDays(*m_Data); }

  // The stage list and its rewards (collect_stages.h).
  std::vector<ActivityCollectConfig> GetConfigs() const { return collect::GetConfigs(*m_Data, legacy_); }
  bool HasConfigSnapshot() const { return collect::HasConfigSnapshot(*m_Data); }
  std::optional<ActivityCollectConfig> GetCurConfig() const {
    return collect::GetCurConfig(*m_Data, legacy_);
  }
  int GetNeedChip() const { return collect::GetNeedChip(*m_Data, legacy_); }
  int GetRewardLayer() const { return collect::GetRewardLayer(*m_Data); }
  int GetProgressRewardIndex() const { return collect::GetProgressRewardIndex(*m_Data, legacy_); }
  std::vector<CollectRewardData> GetRewardDatas() const { return collect::GetRewardDatas(*m_Data, legacy_); }
  std::optional<CollectRewardData> GetCurReward() const { return collect::GetCurReward(*m_Data, legacy_); }
  CollectRewardState GetRewardState(int index) const { return collect::GetRewardState(*m_Data, index); }
  CollectRewardData BuildRewardData(const ActivityCollectConfig* config, int index) const {
    return collect::BuildRewardData(*m_Data, config, index);
  }
  std::optional<CollectRewardData> BuildEndlessRewardData(int endless_index, CollectRewardState state) const {
    return collect::BuildEndlessRewardData(*m_Data, legacy_, endless_index, state);
  }
  static std::vector<CollectRewardItemData> ParseReward(int reward_id, int reward_num) {
    return collect::ParseReward(reward_id, reward_num);
  }

  // Theme names (collect_theme_names.h).
  static std::string GetWecomeBgName(CollectChipType type) { return collect::GetWecomeBgName(type); }
  static std::string GetCollectViewBgName(CollectChipType type) {
    return collect::GetCollectViewBgName(type);
  }
  static std::string GetCollectChipName(CollectChipType type) { return collect::GetCollectChipName(type); }
  static std::string GetCollectBigChipName(CollectChipType type) {
    return collect::GetCollectBigChipName(type);
  }
  static std::string GetWelcomeTitle(CollectChipType type) { return collect::GetWelcomeTitle(type); }
  // The page's title is the welcome's.
  static std::string GetActUITitle(CollectChipType type) { return GetWelcomeTitle(type); }
  static std::string GetWelcomeMsg(CollectChipType type) { return collect::GetWelcomeMsg(type); }

  // The settlement of a won level (collect_settle.h).
  void OnGameComplete(CollectChipType level_chip_type, int chip, int level_id) {
    collect::OnGameComplete(State(), level_chip_type, chip, level_id);
  }
  void FinishSettle() { collect::FinishSettle(State()); }
  void TryRefreshAfterLevel(CollectChipType level_chip_type) {
    collect::TryRefreshAfterLevel(State(), level_chip_type);
  }
  bool IsLevelExpired(CollectChipType level_chip_type) const {
    return collect::IsLevelExpired(*m_Data, level_chip_type);
  }
  void SetDisplayOnlySettleData(CollectChipType chip_type, int chip) {
    collect::SetDisplayOnlySettleData(run_, m_Data.get(), chip_type, chip);
  }
  static void FillExpiredSettleForDisplay(CollectSettleData& settle) {
    collect::FillExpiredSettleForDisplay(settle);
  }
  void FillAfterSettle(CollectSettleData& settle) const {
    collect::FillAfterSettle(*m_Data, legacy_, settle);
  }
  const CollectSettleData* LastSettleData() const { return run_.LastSettle ? &*run_.LastSettle : nullptr; }
  void ClearLastSettleData() { run_.LastSettle.reset(); }
  bool WaitSettleRefresh() const { return run_.WaitSettleRefresh; }
  // A grand-prize popup is owed: set by a settlement that completes the stages, cleared by the next
  // settlement, a new period, or the popup's claim.
  bool HasGrandPrize() const { return run_.HasGrandPrize; }
  bool NeedGetBigReward() const { return HasGrandPrize(); }
  // True when a popup was owed.
  bool OnUIClaimBigReward() { return std::exchange(run_.HasGrandPrize, false); }

  // Developer operations (collect_debug.h).
  void DebugLogState(const std::string& reason) const;
  void DebugResetData();
  void DebugStartOrRefresh();
  void DebugShowWelcomeAgain();
  void DebugSetNearReward();
  void DebugSetNearGrandPrize();
  void DebugSetEndlessChest(int chest_id, bool near_reward);
  int DebugCompleteEndlessChests(int chest_count);
  void DebugCompleteLevel(int chip);
  int DebugCompleteGrandPrizeAndEndlessChest();
  int DebugCompleteMultiRewardLevel(int reward_count);
  void DebugMakeCurrentPeriodExpired();

 private:
  void Save() { SaveData(true); }
  CollectState State() {
    return {*m_Data, run_, legacy_, [this] { Save(); }};
  }

  CollectRun run_;
  // A cache of tables, filled by queries too.
  mutable CollectLegacyStages legacy_;
};

}  // namespace purlwick
