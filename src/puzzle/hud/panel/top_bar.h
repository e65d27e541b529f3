// The top of the HUD: the coin counter, the level's plate and the settings button. The HUD panel owns it.
#pragma once

#include <array>

#include "engine/scene/node.h"

namespace purlwick {

class Button;
class Label;

class HudTopBar : public Tracked {
 public:
  explicit HudTopBar(Node& panel);

  // Ignored while held.
  void ShowCoins(int coin_count);
  // The count shown stays until a new level is shown: a won level's rewards are granted before they are
  // presented, and the counter that shows them is the next screen's.
  void HoldCoins() { coins_held_ = true; }
  void ReleaseCoins() { coins_held_ = false; }
  // Difficulty 1 is hard; above that, super hard.
  void ShowLevel(int level_one_based, int difficulty);
  // A journey level has its own timer in place of the plate and the settings button.
  void MakeRoomForJourney();

 private:
  static void OnHudSettingsClicked();

  // By difficulty.
  std::array<Ref<Label>, 3> plates_;
  Ref<Button> settings_;
  Ref<Label> coins_;
  bool coins_held_ = false;
};

}  // namespace purlwick
