// The collect event's saved record ("COLLECT_ACT_DATA"), the values its rules hand to the views, and the
// state that CollectDataManager keeps beside the record for the run only. The rules over these live in
// collect_periods.h (the calendar), collect_stages.h (the stage list and the rewards it shows),
// collect_settle.h (paying a won level) and collect_theme_names.h (each theme's pictures and texts).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/record.h"
#include "player/data_manager.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

enum class CollectRewardState : int { Collected = 0, UnLock = 1, Lock = 2 };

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

// The stage lists of the two legacy tables, read on first use and kept for the run: only a period started
// before stage lists were frozen into the save reads them.
struct CollectLegacyStages {
  std::optional<std::vector<ActivityCollectConfig>> Layer1;
  std::optional<std::vector<ActivityCollectConfig>> Layer2;
};

// What lives beside the record for the run only.
struct CollectRun {
  // A level of an ended period was settled: the period check waits until the settlement is shown.
  bool WaitSettleRefresh = false;
  std::optional<CollectSettleData> LastSettle;
  // A grand-prize popup is owed.
  bool HasGrandPrize = false;
};

// What the rules that change the event work on: the record, the run's state, the legacy stage lists and the
// save of the record, which those rules call at the points where the record must be on disk.
struct CollectState {
  CollectData& Data;
  CollectRun& Run;
  CollectLegacyStages& Legacy;
  std::function<void()> Save;
};

}  // namespace purlwick
