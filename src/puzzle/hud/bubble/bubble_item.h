// The bubble that flies out of the HUD's top bar when the player has eaten nothing for a while, and offers a
// booster for an ad. The HUD owns it and drives its clock.
#pragma once

#include "base/ref.h"

namespace purlwick {

class Node;

class BubbleItem : public Tracked {
 public:
  // The HUD's "ItemFlyOut" node. Without it nothing happens.
  void BindUI(Ref<Node> node);
  void UpdateTimer(float delta_time);
  void SetGameplayActive(bool active);
  void RefreshDailyFirstAdBonusExtra();
  void OnDelete();

  // Seconds without a meal while it is hidden, and seconds on show while it is out.
  float ShowTime() const { return clock_; }

 private:
  void Listen();
  void Show();
  void Hide();
  void Conceal();
  void ResetView();
  void OnClick();
  void SetVisible(bool visible);
  Node* ExtraBadgeIfDue() const;

  Ref<Node> root_;
  float clock_ = 0;
  float appear_seconds_ = 0;
  float stay_seconds_ = 0;
  bool shown_ = false;
  bool gameplay_active_ = false;
};

}  // namespace purlwick
