// Plays the ad network's part. Every show ends in a close or a failure, and a reward comes before its close:
// the game relies on both.
#pragma once

#include <deque>
#include <optional>

#include "host/host_settings.h"
#include "host/message_queue.h"
#include "platform/ads/ad_types.h"

namespace purlwick {

class AdPlayer {
 public:
  struct Playing {
    MessageAdType type = MessageAdType::rewarded;
    AdOutcome outcome = AdOutcome::completed;
    double seconds = 0;
    double elapsed = 0;
  };

  AdPlayer(const HostSettings::Ads& settings, MessageQueue& messages)
      : settings_(settings), messages_(messages) {}

  bool IsReady(MessageAdType type) const { return OutcomeOf(type) != AdOutcome::no_fill; }
  // One asked for while another plays takes its turn.
  void Show(MessageAdType type) { waiting_.push_back(type); }
  void SetBannerVisible(bool visible);
  // The player's tap on the close button, which forfeits a reward.
  void CloseEarly();
  void Update(double seconds);

  // The full-screen ad that is up.
  const std::optional<Playing>& Current() const { return current_; }
  bool IsBannerVisible() const { return banner_visible_; }

 private:
  AdOutcome OutcomeOf(MessageAdType type) const;
  void Start(MessageAdType type);
  void Finish(bool watched);
  void Post(ZuSdkConst message, MessageAdType type, double revenue = 0);

  const HostSettings::Ads& settings_;
  MessageQueue& messages_;
  std::deque<MessageAdType> waiting_;
  std::optional<Playing> current_;
  bool banner_visible_ = false;
};

}  // namespace purlwick
