// The collect event's saved record and its data manager. The event runs in periods of three days, each with
// a theme (cake, brush, hat, jigsaw in turn) and a stage list frozen into the save when the period starts;
// chips eaten in won levels pay the stages, then a grand prize of coins, then endless chests until the
// period ends. CollectDataManager owns "COLLECT_ACT_DATA": the period half (start, expiry, rollover, repair
// of old saves) and the settlement half (turning a won level's chips into rewards). Everything else reaches
// it through CollectUILogic.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "player/data_manager.h"
#include "puzzle/rules/board_types.h"
#include "puzzle/rules/collect_timer.h"

namespace purlwick {

enum class CollectRewardState : int { Collected = 0, UnLock = 1, Lock = 2 };
enum class CollectPeriodActivationDecision : int {
  KeepCurrent = 0,
  WaitForResources = 1,
  StartInitial = 2,
  StartNext = 3
};

struct CollectConst {
  static constexpr char LogTag[] = "CollectActivity";
  static constexpr int PeriodDays = 3;
  static constexpr int LegacyPeriodDays = 7;
  static constexpr int LegacyConfigVersion = 1;
  static constexpr int CurrentConfigVersion = 2;
  static constexpr int CollectSwitch2ConfigVersion = 3;
  static constexpr int TimedCollectConfigVersion = 4;
  static constexpr int LegacyLifecycleVersion = 0;
  static constexpr int CurrentLifecycleVersion = 1;
  static constexpr int LegacyRuleVersion = 0;
  static constexpr int EndlessRuleVersion = 1;
  static constexpr int CurrentRuleVersion = 1;
  static constexpr char EndlessChestSpritePrefix[] = "Challage_Cheast";
};

struct CollectRewardSnapshotItem {
  int CollectNum = 0;
  int RewardId = 0;
  int RewardNum = 0;
  PURLWICK_FIELDS(CollectRewardSnapshotItem, CollectNum, RewardId, RewardNum)
};

struct CollectRewardItemData {
  int ItemId = 0;
  int Count = 0;
  bool operator==(const CollectRewardItemData&) const = default;
  PURLWICK_FIELDS(CollectRewardItemData, ItemId, Count)
};

struct CollectEndlessRewardSnapshotItem {
  int Id = 0;
  int CollectNum = 0;
  std::vector<CollectRewardItemData> Rewards;
  PURLWICK_FIELDS(CollectEndlessRewardSnapshotItem, Id, CollectNum, Rewards)
};

struct CollectData : BaseData {
  bool HasGuideFirst = false;
  bool HasShowEntrance = false;
  bool HasShownCollectTimeTips = false;
  // The period's number, from 1; its theme follows from it.
  int ActIndex = 0;
  int ChipCount = 0;
  CollectChipType ChipType = CollectChipType::NONE;
  bool HasGuideWelcome = false;
  int64_t StartTime = 0;
  int PeriodDays = 0;
  int LifecycleVersion = 0;
  int PeriodIndex = 0;
  int RewardIndex = 0;
  int FinishActCount = 0;
  int64_t FirstUnlockTime = 0;
  int ConfigLayer = 0;
  int ConfigVersion = 0;
  std::optional<std::vector<CollectRewardSnapshotItem>> ConfigSnapshot;
  int CollectTimerMode = 0;
  bool HasClaimedGrandPrizeThisPeriod = false;
  int RuleVersion = 0;
  int EndlessRewardIndex = 0;
  std::optional<std::vector<CollectEndlessRewardSnapshotItem>> EndlessConfigSnapshot;

  PURLWICK_FIELDS(CollectData, HasGuideFirst, HasShowEntrance, HasShownCollectTimeTips, ActIndex, ChipCount,
                  ChipType, HasGuideWelcome, StartTime, PeriodDays, LifecycleVersion, PeriodIndex,
                  RewardIndex, FinishActCount, FirstUnlockTime, ConfigLayer, ConfigVersion, ConfigSnapshot,
                  CollectTimerMode, HasClaimedGrandPrizeThisPeriod, RuleVersion, EndlessRewardIndex,
                  EndlessConfigSnapshot)
};

// One stage as the code uses it.
struct ActivityCollectConfig {
  int Id = 0;
  int CollectNum = 0;
  int RewardId = 0;
  int RewardNum = 0;
};

struct CollectPeriodTransition {
  int ActIndex = 0;
  int64_t StartTime = 0;
  int PeriodDays = 0;
  int LifecycleVersion = 0;
};

struct CollectLifecyclePolicy {
  static constexpr int64_t SecondsPerDay = 86400;
  static int64_t GetEndTime(int64_t start_time, int period_days, int lifecycle_version);
  static CollectPeriodActivationDecision ResolveActivation(bool has_started, bool is_expired,
                                                           bool resources_ready);
  static CollectPeriodTransition CreateInitialPeriod(int current_act_index, int64_t now);
  static CollectPeriodTransition CreateNextPeriod(int current_act_index, int64_t now);
  static CollectPeriodTransition CreatePeriod(int act_index, int64_t start_time);
};

// One reward as the views and the settlement see it.
struct CollectRewardData {
  int Index = 0;
  int NeedChip = 0;
  int RewardId = 0;
  int RewardNum = 0;
  CollectRewardState State = CollectRewardState::Lock;
  bool IsEndless = false;
  int EndlessChestId = 0;
  std::vector<CollectRewardItemData> Items;
};

// The settlement of one won level, for the win screen, the top bar and the reward popups.
struct CollectSettleData {
  CollectChipType ChipType = CollectChipType::NONE;
  int AddChip = 0;
  int BeforeChip = 0;
  int AfterChip = 0;
  int BeforeRewardIndex = 0;
  int AfterRewardIndex = 0;
  bool IsExpired = false;
  bool CanCollectSmallReward = false;
  bool NeedGrandPrize = false;
  int GrandPrizeCount = 0;
  std::vector<CollectRewardData> RewardSnapshot;
  std::vector<CollectRewardData> Rewards;
  bool HasReward() const { return !Rewards.empty(); }
};

class CollectDataManager : public DataManagerSingleton<CollectDataManager, CollectData> {
 public:
  struct ConfigSourceResult {
    int Layer = 0;
    int Version = 0;
    std::vector<ActivityCollectConfig> Configs;
  };

  void Init(const std::string& file_name) override;
  CollectData& Data() { return *m_Data; }
  const CollectData& Data() const { return *m_Data; }
  void Save() { SaveData(true); }

  // Remote values, with their fallbacks when the A/B manager is missing.
  static int UnlockLevel();
  static int IconUnlockLevel();
  static int GrandPrizeCount();
  static bool AbIsOpen();
  static bool IsCollectSwitch2();

  int ChipCount() const { return m_Data->ChipCount; }
  int RewardIndex() const { return m_Data->RewardIndex; }
  CollectChipType ChipType() const { return m_Data->ChipType; }
  int GetPeriodDays() const;
  bool HasGuideFirst() const { return m_Data->HasGuideFirst; }
  void SetHasGuideFirst(bool shown);
  bool HasShownCollectTimeTips() const { return m_Data->HasShownCollectTimeTips; }
  void MarkCollectTimeTipsShown();
  CollectLevelTimerMode PeriodCollectTimerMode() const;

  bool IsCurrentPeriodAvailable() const;
  bool IsUnlock() const { return IsCurrentPeriodAvailable() && m_Data->StartTime > 0; }
  static bool IsLevelEnough();
  bool IsActAvailable() const;
  bool NeedWelcome() const;
  void MarkWelcome();
  int64_t GetEndTime() const;
  int64_t GetEndTimeNoCheck() const { return GetEndTime(); }
  bool IsTimeOverNoCheck() const;
  bool IsEndless() const { return IsEndlessNoCheck(); }
  bool IsEndlessNoCheck() const;
  bool IsEndlessRuleEnabled() const { return m_Data->RuleVersion > 0; }
  bool IsAllDone() const { return IsAllDoneNoCheck(); }
  bool IsAllDoneNoCheck() const;
  bool IsNextChallenge() const { return IsAllDoneNoCheck(); }
  CollectChipType GetLevelChipType() const;
  CollectChipType GetChipType(int period_index) const;
  CollectChipType GetNextChipType() const { return GetChipType(m_Data->ActIndex + 1); }
  CollectChipType GetEntryChipType() const;
  std::vector<ActivityCollectConfig> GetConfigs() const;
  bool HasConfigSnapshot() const;
  std::optional<ActivityCollectConfig> GetCurConfig() const;
  int GetNeedChip() const;
  int GetRewardLayer() const { return m_Data->FinishActCount < 1 ? 1 : 2; }
  bool IsShowActEntrence();
  void CheckActive(bool resources_ready_for_new_period, CollectChipType level_chip_type);
  bool EnsurePeriodDays();
  bool EnsureStartedPeriodCompatibilityData();
  bool EnsureFirstUnlockTime();
  int GetCollectStatusNum() const;

  ConfigSourceResult LoadCurrentSourceConfigs(int layer, CollectLevelTimerMode timer_mode) const;
  ConfigSourceResult LoadCurrentSourceConfigs(int layer) const;
  ConfigSourceResult LoadLegacySourceConfigs(int layer) const;

  // Theme names: sprites and translation keys of a chip type.
  static std::string GetWecomeBgName(CollectChipType type);
  static std::string GetCollectViewBgName(CollectChipType type);
  static std::string GetCollectChipName(CollectChipType type);
  static std::string GetCollectBigChipName(CollectChipType type);
  static std::string GetWelcomeTitleKey(CollectChipType type);
  static std::string GetWelcomeMsgKey(CollectChipType type);
  static std::string GetWelcomeTitle(CollectChipType type);
  static std::string GetActUITitle(CollectChipType type) { return GetWelcomeTitle(type); }
  static std::string GetWelcomeMsg(CollectChipType type);

  // Settlement.
  void OnGameComplete(CollectChipType level_chip_type, int chip, int level_id);
  void FinishSettle();
  void TryRefreshAfterLevel(CollectChipType level_chip_type);
  bool IsLevelExpired(CollectChipType level_chip_type) const;
  void SetDisplayOnlySettleData(CollectChipType chip_type, int chip);
  static void FillExpiredSettleForDisplay(CollectSettleData& settle);
  const CollectSettleData* LastSettleData() const { return last_settle_ ? &*last_settle_ : nullptr; }
  void ClearLastSettleData() { last_settle_.reset(); }
  bool NeedGetBigReward() const { return HasGrandPrize; }
  bool OnUIClaimBigReward();
  int GetProgressRewardIndex() const;
  std::vector<CollectRewardData> GetRewardDatas() const;
  std::optional<CollectRewardData> GetCurReward() const;
  CollectRewardState GetRewardState(int index) const;
  CollectRewardData BuildRewardData(const ActivityCollectConfig* config, int index) const;
  std::optional<CollectRewardData> BuildEndlessRewardData(int endless_index, CollectRewardState state) const;
  static std::vector<CollectRewardItemData> ParseReward(int reward_id, int reward_num);
  void FillAfterSettle(CollectSettleData& settle) const;
  bool WaitSettleRefresh() const { return wait_settle_refresh_; }

  // Developer operations.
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

  // A grand-prize popup is owed.
  bool HasGrandPrize = false;
  const std::vector<CollectChipType> CollectChipTypeList{CollectChipType::CAKE, CollectChipType::BRUSH,
                                                         CollectChipType::HAT, CollectChipType::JIGSAW};

  // The level in play when there is a level page, else the player's main-line level.
  static int GetCurrentLevelId();
  void SendCollectStatus(int state, int collect_num, CollectChipType theme, int reward_layer,
                         int level) const;

 private:
  void StartAct();
  void CheckPeriod();
  void BeginNewPeriod(const CollectPeriodTransition& period);
  void ResetPeriod();
  void SetConfigSnapshot(int layer, int version, const std::vector<ActivityCollectConfig>& configs);
  void SetEndlessConfigSnapshot();
  void PayRewards(CollectSettleData& settle, int level_id);
  void OnRewardSmall(const CollectRewardData& reward, int level_id) const;
  void OnRewardBig(int level_id) const;
  int StageCount() const { return static_cast<int>(GetConfigs().size()); }
  void EnsureDebugActStarted();
  bool EnsureDebugEndlessState();

  bool wait_settle_refresh_ = false;
  std::optional<CollectSettleData> last_settle_;
  mutable std::optional<std::vector<ActivityCollectConfig>> legacy_configs1_;
  mutable std::optional<std::vector<ActivityCollectConfig>> legacy_configs2_;
};

}  // namespace purlwick
