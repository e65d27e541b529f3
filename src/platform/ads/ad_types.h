// The kinds of ad and the things the native side says about them.
#pragma once

namespace purlwick {

// Spelled as in the messages.
enum class MessageAdType { rewarded, interstitial, banner, splash, native };

enum class AdMessage {
  AdLoaded,
  AdDisplayed,
  AdReceivedReward,
  AdClosed,
  AdDisplayFailed,
  AdClicked,
  AdRevenue,
  AdCalculateAdPrice,
};

}  // namespace purlwick
