// The coin counter on the home screen's top bar. It follows the inventory, except while popups over home
// that show their own coin flight hold it: their gains then wait for the last release, while a spend shows at
// once. The home panel owns it; it lives and dies with one visit.
#pragma once

#include "base/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace purlwick {

class HomeCoinCounter : public Tracked {
 public:
  // Looks the button, its "addFlag" and its amount up below the panel's root, and shows the live balance.
  void Bind(Node& home);

  // Writes the shown balance, and shows the plus mark once the shop is open.
  void RefreshCoinButton();
  // A gain or spend of coins that the inventory announced.
  void HandleCoinChanged(int delta);
  // Follows the live balance without a presentation, but never shows more than the player holds.
  void SyncCoinDisplayWithoutStartingAnimation();

  void SuspendCoinFlyPresentation() { ++holds_; }
  // The last release shows the held gains after the longest delay asked for.
  void ResumeCoinFlyPresentation(float delay_seconds);
  void DelayNextCoinFlyPresentation(float delay_seconds);

  Ref<Button> CoinButton() const { return button_; }
  int DisplayedCoinCount() const { return displayed_; }
  bool IsHeld() const { return holds_ > 0; }
  int PendingGainCount() const { return pending_gains_; }

 private:
  void TakeLiveBalance();
  void SyncDeferredCoinDisplay();

  Ref<Node> home_;
  Ref<Button> button_;
  Ref<Node> add_flag_;
  Ref<Label> text_;
  int displayed_ = 0;
  bool has_displayed_ = false;
  // Only whether there are any, and how many, matters: a release shows the live balance.
  int pending_gains_ = 0;
  int holds_ = 0;
  float next_delay_ = 0;
};

}  // namespace purlwick
