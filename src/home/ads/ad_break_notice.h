// The ad-break notice: before a cached interstitial, at most once a day and five times in all, it tells the
// player that an ad is coming. The ad manager opens it through the platform's hooks and carries on with
// the ad when the player closes it.
#pragma once

#include <functional>

#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class AdvertisementPopUILogic : public BaseLogic {
 public:
  using Action = std::function<void()>;
  using BaseLogic::OpenUI;

  // `on_closed` runs once: when the player closes the notice, or at once when it cannot open.
  void OpenUI(Action on_closed);
  void CloseUI() override;
  void OnDelete() override;

 private:
  void RunPendingAction();

  Action pending_;
};

class AdvertisementPopUIView : public PopupBase {
 public:
  // Over every layer: the ad follows, and nothing may cover the way to it.
  static constexpr int SortingOrder = 10000;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string&) override { OnOpenFinish(); }
  void DoHideAnimation(const std::string&) override { OnCloseFinish(); }
  void RefreshCanvas() override;
  void OnDelete() override;

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  Ref<Button> close_;
};

}  // namespace purlwick
