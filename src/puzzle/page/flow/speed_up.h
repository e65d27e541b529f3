// A double tap plays the rest of a won level's animations at twice the speed, ads apart. The level page
// begins it; the page and the win screens tick it and end it.
#pragma once

namespace purlwick {

class SettlementAnimSpeedUp {
 public:
  static bool IsFuncOpen();
  static void Begin();
  // Several callers may tick in one frame.
  static void Tick();
  // Just before the end interstitial.
  static void SuppressBoostForAd();
  static void NotifySettlementUiOpened();
  static void End();
};

}  // namespace purlwick
