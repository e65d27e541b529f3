// The row of booster buttons: their places, their looks and their heights. The HUD panel owns it.
#pragma once

#include <vector>

#include "puzzle/hud/panel/tool_button.h"

namespace purlwick {

class BoosterBar {
 public:
  // Lays the buttons out, the earliest to unlock on the left.
  BoosterBar(Node& tool_bar, int base_order, const std::function<void(PurlwickToolKind)>& on_click);

  void RefreshToolButtons(int level_one_based, int coin_count);
  // Lifts this booster's button through the overlay's dimming, and lowers the others.
  void UpdateToolButtonSorting(PurlwickToolKind displayed);
  // Null for None.
  PurlwickToolButton* ButtonOf(PurlwickToolKind kind) const;

 private:
  void ApplyToolOrderByUnlockLevel(bool four_columns);

  std::vector<Ref<PurlwickToolButton>> buttons_;
  int base_order_;
};

}  // namespace purlwick
