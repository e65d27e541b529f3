// The rating popup. Five stars lead to the store page and fewer to the feedback form. RateUsUILogic decides
// when it shows, and closes it.
#pragma once

#include <array>
#include <functional>

#include "framework/ui/popup_base.h"

namespace purlwick {

// A row of stars, lit up to the one last tapped.
class StarsController : public Tracked {
 public:
  static constexpr int MaxStar = 5;

  void Bind(Ref<Node> stars, std::function<void()> on_chosen);
  // From 0; -1 for none.
  void ClickIndex(int index);
  int GetSelectStarIndex() const { return selected_; }

 private:
  std::array<Ref<Node>, MaxStar> stars_;
  std::function<void()> on_chosen_;
  int selected_ = -1;
};

class RateUsUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;

 private:
  void SetRateEnabled(bool enabled);
  void ClickRateBtn();
  void Close();

  StarsController stars_;
};

}  // namespace purlwick
