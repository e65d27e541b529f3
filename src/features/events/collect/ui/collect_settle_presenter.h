// What the collect logic asks of its views at a win: the chip top bar over the win screen, made from its
// template when the first settlement asks and destroyed when it has slid out. One bar at a time: a second
// request restarts the bar on screen and is answered at once.
#pragma once

#include <functional>

namespace purlwick {

class CollectSettlePresenter {
 public:
  static constexpr char TemplateFolder[] = "UITemplate/CollectHat";
  // Above the win screens, below the popups that follow it.
  static constexpr int SortingOrder = 5500;

  static void PlayChipTopBar(std::function<void()> on_end);
  // Also ends a bar whose template is still loading: it never shows, and its request is answered.
  static void CloseChipTopBar();
  static bool IsChipTopBarShowing();
};

}  // namespace purlwick
