// ADManager's road to an interstitial: the gate, the ad-break notice, the loading screen, the show.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/ad_manager.h"

namespace purlwick {

class InterstitialFlow {
 public:
  struct Request {
    std::string ad_id;
    int level = 0;
    int log_level = 0;
    float in_app_time = 0;
    bool suppress_session_first_ad = false;
    ADManager::Callback on_close;
  };

  explicit InterstitialFlow(ADManager& manager) : manager_(manager) {}

  void TryShow(const Request& request);
  static bool IsUnlocked(int level);
  void RestartCooldown();

 private:
  bool CanShow(const Request& request) const;
  bool TryOpenNotice(const Request& request);
  void LoadThenShow(const Request& request);
  void Show(const Request& request, ADManager::Callback close_loading_screen);

  ADManager& manager_;
  // Unix seconds. A failed show leaves it alone.
  int64_t last_close_time_ = 0;
};

}  // namespace purlwick
