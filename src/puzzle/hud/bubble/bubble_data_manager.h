// The booster bubble's limits within one level attempt, and the booster that it offers. The counts are saved,
// so killing the game does not bring a bubble back.
#pragma once

#include "player/data_manager.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

struct BubbleItemData : BaseData {
  int showCount = 0;
  // A rewarded ad was watched in this attempt, for the bubble or for anything else.
  bool isGetItem = false;

  PURLWICK_FIELDS(BubbleItemData, showCount, isGetItem)
};

class BubbleItemDataManager : public DataManagerSingleton<BubbleItemDataManager, BubbleItemData> {
 public:
  static constexpr int RewardAdWatchedUnlockCount = 3;

  void Init(const std::string& file_name) override;
  const BubbleItemData& Data() const { return *m_Data; }

  PurlwickToolKind OfferedKind() const { return offered_; }
  static PurlwickToolKind RandomGetPurlwickToolKind();
  void UpdateRandomItem();

  // In the player's whole time with the game.
  static int RewardAdsWatched();
  bool IsFuncOpen() const;
  bool CanShowBubbleItem() const;
  void AddShowCount();
  void OnRewardSuccess();

  void ResetAdTimes();
  void OnLevelComplete() { ResetAdTimes(); }
  void OnRestartCurrentLevel() { ResetAdTimes(); }
  void OnQuitCurrentLevel() { ResetAdTimes(); }

  // Whether the HUD's gameplay clock runs.
  void SetGameplayRoundActive(bool active) { round_active_ = active; }
  // For every rewarded ad that is watched to its end.
  void TryMarkRewardAdWatchedThisRound();

 private:
  PurlwickToolKind offered_ = PurlwickToolKind::Magnet;
  bool round_active_ = false;
};

}  // namespace purlwick
