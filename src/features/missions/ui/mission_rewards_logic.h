// The rewards of several mission chests claimed together, one reward page per chest: the first comes with
// the mask and the chest, later ones are bare pages over the same mask, only the last floats its items and
// closes the mask, and then the caller's completion runs. It only shows: the missions have granted the items
// before they ask.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "base/math.h"
#include "framework/core/logic_manager.h"

namespace purlwick {

class RewardsData;

class MissionRewardsUILogic : public BaseLogic {
 public:
  static constexpr float NextPageDelayAfterClose = 0.28f;
  static constexpr int MissionNotePropId = 1401;
  static constexpr char TapToContinueLocalizationKey[] = "common_tap_to_continue";
  static constexpr char TapToCloseLocalizationKey[] = "common_tap_to_Close";

  // Ignored while a sequence runs; then `on_complete` never runs. Answers whether it was taken.
  bool Open(const std::vector<int>& mission_reward_config_ids, Vec2 start_position,
            std::function<void()> on_complete);
  bool IsPlaying() const { return playing_; }
  void OnDelete() override;

 private:
  std::shared_ptr<RewardsData> TakeNextPage();
  void OnPageCompleted();
  void ShowNextPage();
  void End();

  std::deque<std::shared_ptr<RewardsData>> pending_;
  bool playing_ = false;
  std::function<void()> on_complete_;
};

}  // namespace purlwick
