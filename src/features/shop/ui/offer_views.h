// The popups of the two home offers: removing the ads for good, and the three bundles of the three-in-one
// window, one by one or all that remain together. Each buy button asks the store; what was paid for is
// delivered by ShopPurchases, whose owned-product notice the popups follow.
#pragma once

#include <array>
#include <vector>

#include "base/signal.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Label;

class MoveADSUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;

  void OnClickBtnClose();
  void OnClickBtnBuy();
  void OnClickGray() {}

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;

 private:
  void RefreshOwned();

  Ref<Node> btn_buy_, btn_gray_;
  Ref<Label> txt_price_;
  Connection owned_;
};

class IapBundle3In1UIView : public PopupBase {
 public:
  static constexpr float CountdownRefreshInterval = 0.5f;
  static constexpr int BundleCount = 3;

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void OnCloseFinish() override;

  void RefreshAll();
  void RefreshCountdown();
  int BuyAllKey() const;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;

 private:
  struct BundleRewardItem {
    Ref<Image> icon;
    Ref<Label> cnt_txt;
  };
  struct Bundle {
    Ref<Node> buy, gray, node;
    Ref<Label> price;
    std::vector<BundleRewardItem> rewards;
  };

  void RefreshBundle(int index);
  void RefreshBuyAll();
  void Buy(int product_key);
  void OnOwned(int product_key);

  std::array<Bundle, BundleCount> bundles_;
  Ref<Node> btn_buy_all_, discount_flag_;
  Ref<Label> buy_all_price_txt_, discount_txt_, count_down_txt_;
  int64_t last_remain_seconds_ = -1;
  float countdown_refresh_elapsed_ = 0;
  Connection owned_;
};

}  // namespace purlwick
