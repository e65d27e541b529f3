// The seven-day login reward: one reward a local day, in rounds of seven from TbDailyReward. A missed day
// costs nothing, and the day after the seventh claim starts a new round. DailyRewardDataManager keeps the
// round in "DAILY_REWARD"; DailyRewardUILogic grants a claim, single or doubled after a rewarded ad.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "config/pack.h"
#include "framework/core/logic_manager.h"
#include "player/data_manager.h"

namespace purlwick {

struct DailyRewardData : BaseData {
  // Claims in the current round, 0 to 7.
  int claimedCount = 0;
  // The rows of the round, in claim order. A null list reads as empty.
  std::vector<int> rewardIds;
  // The round index claimed since the last day change; -1 for none.
  int todayClaimIndex = -1;
  // "yyyyMMdd" of the local day last settled: by a day change or a claim.
  std::string lastClaimDate;
  int64_t LocalTime = 0;
  PURLWICK_FIELDS(DailyRewardData, claimedCount, rewardIds, todayClaimIndex, lastClaimDate, LocalTime)
};

enum class DailyRewardClaimSate { Collected = 0, UnLock = 1, Lock = 2 };

struct DailyRewardSmallData {
  int RewardId = 0;
  int RewardNum = 0;
  bool operator==(const DailyRewardSmallData&) const = default;
};

// One day card.
struct DailyRewardItemUIData {
  std::vector<DailyRewardSmallData> ItemDatas;
  DailyRewardClaimSate ClaimState = DailyRewardClaimSate::Lock;
  int Index = 0;
  int Day = 0;
};

class DailyRewardDataManager : public DataManagerSingleton<DailyRewardDataManager, DailyRewardData> {
 public:
  static constexpr int REWARDS_PER_ROUND = 7;

  void Init(const std::string& file_name) override;

  static int REQUIRED_LEVEL();
  bool IsUnlock() const;
  // Settles a new local day: the next reward becomes due, or after a full round a new round begins.
  // Held back while the popup is up, and while the feature is locked.
  void CheckNewDay();
  bool HasPendingReward();
  int CurrentRewardIndex() const;
  bool MarkRewardClaimed(int reward_index);
  // Records the claim of the due reward without granting it: its index, or -1.
  int ClaimReward();
  std::vector<DailyRewardSmallData> GetRewardItemDatas(int reward_index) const;
  // The first row whose Id or Day is `id`.
  static const cfg::Pack::DailyReward* GetConfig(int id);
  static std::vector<DailyRewardSmallData> GetRewardItemDatas(const cfg::Pack::DailyReward* config);
  std::vector<DailyRewardItemUIData> GetRewardDatasUI();
  int GetCountdownUntilNextDailyReset() const;
  std::string GetHomeEntryTimeText();
  bool IsCurrentRewardClaimed();
  bool IsClaimAll() const { return m_Data->claimedCount > 6; }
  bool HasUnlockedRewardWithoutCheckingNewDay() const;
  // A round whose due entry names no row (a short round, or a row gone from the table) is composed again
  // from the table, keeping the claims made.
  void EnsureDueEntry();

  int ClaimedCount() const { return m_Data->claimedCount; }
  DailyRewardData& Data() { return *m_Data; }
  static int64_t LocalTime();
  void Save(bool is_now = true) { SaveData(is_now); }
  void DebugClearData();

  // The popup is up: the day does not change under it.
  bool IsViewShowing = false;

 private:
  void ComposeRound();
};

class DailyRewardUILogic : public BaseLogic {
 public:
  bool IsUnlock() const;
  bool CheckActive();
  // Grants the due reward, doubled after a rewarded ad, records the claim and reports it.
  bool ClaimReward(bool is_double_reward);
  static void SendClaimEvent(int reward_day, bool is_video);
  void DebugClearData();

  void OpenUI() override;
  void CloseUI() override;
  void OnShowView();
  void OnCloseView();
};

}  // namespace purlwick
