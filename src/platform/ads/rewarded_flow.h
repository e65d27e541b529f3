// ADManager's road to a rewarded ad: the bonus intro, the loading screen, the show, and the daily bonus that
// rides on its reward.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/columns.h"
#include "platform/ads/ad_manager.h"

namespace purlwick {

class RewardedFlow {
 public:
  struct Request {
    std::string ad_id;
    ADManager::Callback reward, fail, close;
    std::optional<Vec2> fly_start;
  };

  explicit RewardedFlow(ADManager& manager) : manager_(manager) {}

  bool Show(const Request& request);

 private:
  bool CanStart(const std::string& ad_id) const;
  // True when the intro has taken the request over, to continue it or to fail it.
  bool HandToIntro(const Request& request);
  void Continue(const Request& request);
  void Begin(const Request& request, ADManager::Callback close_loading_screen);
  void OnReward(const Request& request);
  void OnFail(const Request& request);
  void OnClose(const Request& request);

  ADManager& manager_;
  bool waiting_for_intro_ = false;
  // Unix seconds. The bonus is claimed for the day on which the ad began.
  std::optional<int64_t> start_time_;
  // Granted during this ad; they fly once it is out of the way.
  std::vector<cfg::AwardItem> bonus_to_fly_;
};

}  // namespace purlwick
