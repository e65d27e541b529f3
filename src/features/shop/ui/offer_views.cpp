/*
 * Shows the prices and owned state of the two home offers and passes buy presses to BuyFromStore.
 * The views record no purchase themselves: both connect to ShopPurchases::ProductOwned in
 * RegisterUIEvent, read ShopDataManager again when the notice comes, and drop the connection in
 * UnRegisterUIEvent. The ads popup swaps its buy button for a gray one. The bundle popup also asks
 * which product covers the bundles still unbought, counts down to the end of the window, and
 * closes through its logic once nothing is left to buy.
 */
#include "features/shop/ui/offer_views.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/time.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "features/shop/model/shop_purchases.h"
#include "features/shop/ui/store_purchase.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/shop/shop_data_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr int kNoAdsKey = static_cast<int>(cfg::Pack::EProductKey::NoAdsForever);
constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites";

// Empty when there is no purchase service or store, or the store does not sell the product.
// Callers test for that and leave the label's present text instead of blanking it.
std::string PriceOf(int product_key) {
  const ShopPurchases* purchases = ShopPurchases::InstanceOrNull();
  return purchases ? purchases->PriceText(product_key) : "";
}

// Without a ShopDataManager the ads count as not bought, so the buy button is the one shown.
bool OwnsNoAds() {
  const ShopDataManager* shop = ShopDataManager::InstanceOrNull();
  return shop && shop->HasBuyNoAdsForever();
}

}  // namespace

// ---- Remove ads

void MoveADSUIView::GetComponent() {
  btn_buy_ = Find("ButtonBuy");
  btn_gray_ = Find("ButtonAvtive");
  txt_price_ = UGUIUtil::FindChildText(btn_buy_, "Text");
}

void MoveADSUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  RefreshOwned();
  const std::string price = PriceOf(kNoAdsKey);
  if (!price.empty()) UGUIUtil::SetText(txt_price_, price);
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameNoAdsDlg,
                                         analyze::DlgShow::SourceEnum::SourceHomepageScr);
}

void MoveADSUIView::RegisterUIEvent() {
  BindButton("BtnClose", [this] { OnClickBtnClose(); });
  BindButton("ButtonBuy", [this] { OnClickBtnBuy(); });
  BindButton("ButtonAvtive", [this] { OnClickGray(); });
  if (ShopPurchases* purchases = ShopPurchases::InstanceOrNull()) {
    // The delivery sets the owned flag before this notice goes out, so RefreshOwned already reads
    // the new state.
    owned_ = purchases->ProductOwned.Connect([this](int key) {
      if (key == kNoAdsKey) RefreshOwned();
    });
  }
}

void MoveADSUIView::UnRegisterUIEvent() { owned_.Disconnect(); }

void MoveADSUIView::RefreshOwned() {
  const bool owned = OwnsNoAds();
  UGUIUtil::SetActive(btn_gray_, owned);
  UGUIUtil::SetActive(btn_buy_, !owned);
}

void MoveADSUIView::OnClickBtnClose() {
  // Closing goes through the logic; the view closes itself only when no logic is found.
  if (auto* logic = LogicManager::Find<MoveADSUILogic>()) {
    logic->CloseUI();
  } else {
    CloseSelf();
  }
}

void MoveADSUIView::OnClickBtnBuy() { BuyFromStore(kNoAdsKey); }

void MoveADSUIView::OnCloseFinish() {
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

// ---- Three in one

void IapBundle3In1UIView::GetComponent() {
  // Node names count from 1 and the array from 0: bundles_[0] holds BtnBuyBundle_1, BtnGray_1 and
  // Bundle_1.
  for (int i = 0; i < BundleCount; ++i) {
    Bundle& bundle = bundles_[i];
    bundle.buy = Find(Format("BtnBuyBundle_{0}", i + 1));
    bundle.gray = Find(Format("BtnGray_{0}", i + 1));
    bundle.price = UGUIUtil::FindChildText(bundle.buy, "Text");
    bundle.node = Find(Format("Bundle_{0}", i + 1));
    if (!bundle.node) continue;
    // Slots are kept in child order and RefreshBundle pairs them with the product's items by
    // position, so reordering these children changes which slot shows which reward.
    for (Node& child : bundle.node->Children()) {
      if (!child.Name().starts_with("Reward_")) continue;
      bundle.rewards.push_back(
          {UGUIUtil::FindChildImage(child, "icon"), UGUIUtil::FindChildText(child, "cntTxt")});
    }
  }
  btn_buy_all_ = Find("BtnBuyAll");
  buy_all_price_txt_ = Find<Label>("BuyAllPriceTxt");
  discount_txt_ = Find<Label>("DiscountTxt");
  count_down_txt_ = Find<Label>("CountDownTxt");
  discount_flag_ = Find("DiscountFlag");
}

void IapBundle3In1UIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // The time left is clamped to 0 or more, so -1 matches no real value and the first
  // RefreshCountdown is sure to write the label.
  last_remain_seconds_ = -1;
  countdown_refresh_elapsed_ = 0;
  RefreshAll();
}

void IapBundle3In1UIView::RegisterUIEvent() {
  BindButton("BtnClose", [] {
    if (AnalyticsManager::HasInstance())
      AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnName3in1Close,
                                            analyze::BtnClick::SourceEnum::Source3in1Bundle);
    if (auto* logic = LogicManager::Find<IapBundle3In1UILogic>()) logic->CloseUI();
  });
  const std::vector<int>& keys = IapBundle3In1UILogic::SingleBundleKeys();
  for (int i = 0; i < BundleCount && i < std::ssize(keys); ++i) {
    // Captured by value, since the handler runs long after this loop has ended.
    const int key = keys[i];
    BindButton(Format("BtnBuyBundle_{0}", i + 1), [this, key] { Buy(key); });
  }
  // The key is worked out at the press, not at binding, because a purchase made while the popup is
  // open changes which bundles remain.
  BindButton("BtnBuyAll", [this] { Buy(BuyAllKey()); });
  if (ShopPurchases* purchases = ShopPurchases::InstanceOrNull())
    owned_ = purchases->ProductOwned.Connect([this](int key) { OnOwned(key); });
}

void IapBundle3In1UIView::UnRegisterUIEvent() { owned_.Disconnect(); }

void IapBundle3In1UIView::Buy(int product_key) {
  // BuyAllKey gives 0 when nothing remains or the shop data is absent; such a press asks the store
  // for nothing.
  if (product_key > 0) BuyFromStore(product_key);
}

// With 131 bought, this is the product holding just 132 and 133; with two bought, it can be the
// last single bundle itself.
int IapBundle3In1UIView::BuyAllKey() const {
  ShopDataManager* shop = ShopDataManager::InstanceOrNull();
  return shop ? IapBundle3In1UILogic::BuyAllProductKey(shop->Bundle3In1BoughtProductKeys()) : 0;
}

void IapBundle3In1UIView::RefreshAll() {
  if (!ShopDataManager::InstanceOrNull()) return;
  for (int i = 0; i < BundleCount; ++i) RefreshBundle(i);
  RefreshBuyAll();
  RefreshCountdown();
}

void IapBundle3In1UIView::RefreshBundle(int index) {
  const std::vector<int>& keys = IapBundle3In1UILogic::SingleBundleKeys();
  if (index >= std::ssize(keys)) return;
  const ProductConfig* product = FindProductByKey(keys[index]);
  if (!product) return;
  Bundle& bundle = bundles_[index];
  const std::string price = PriceOf(keys[index]);
  if (!price.empty()) UGUIUtil::SetText(bundle.price, price);
  const std::vector<int>& bought = ShopDataManager::Instance().Bundle3In1BoughtProductKeys();
  const bool owned = std::ranges::find(bought, keys[index]) != bought.end();
  UGUIUtil::SetActive(bundle.gray, owned);
  UGUIUtil::SetActive(bundle.buy, !owned);
  const auto items = ProductRewardItems(*product);
  // Stops at the shorter list, so a product with more items than the layout has slots stays in
  // bounds.
  for (std::size_t i = 0; i < items.size() && i < bundle.rewards.size(); ++i) {
    const BundleRewardItem& slot = bundle.rewards[i];
    const std::string picture = UserPropDataManager::GetPropPicname(items[i].first);
    if (!picture.empty() && slot.icon) SetScopedSprite(kCommonAtlas, picture, slot.icon);
    UGUIUtil::SetText(slot.cnt_txt, Format("x{0}", items[i].second));
  }
}

void IapBundle3In1UIView::RefreshBuyAll() {
  const int key = BuyAllKey();
  // A key of 0 hides the button, and the price and discount behind it are then left untouched.
  UGUIUtil::SetActive(btn_buy_all_, key > 0);
  const ProductConfig* product = key > 0 ? FindProductByKey(key) : nullptr;
  if (!product) return;
  DebugUtility::Log("IapBundle3In1UIView", Format("buyAllKey: {0}, ProductId: {1}", key, product->ProductId));
  const std::string price = PriceOf(key);
  if (!price.empty()) UGUIUtil::SetText(buy_all_price_txt_, price);
  UGUIUtil::SetText(discount_txt_, Format("{0}%", product->Discount));
  const std::vector<int>& singles = IapBundle3In1UILogic::SingleBundleKeys();
  // The flag marks a combined product; when the remaining one is a single bundle, it is hidden.
  UGUIUtil::SetActive(discount_flag_, std::ranges::find(singles, key) == singles.end());
}

void IapBundle3In1UIView::RefreshCountdown() {
  if (!ShopDataManager::InstanceOrNull()) return;
  const int64_t left =
      std::max<int64_t>(0, ShopDataManager::Instance().Bundle3In1EndTime() - TimeUtility::LocalTimeStamp());
  // Polled twice a second but counted in whole seconds, so a poll that finds the same number skips
  // formatting and setting the text.
  if (left == last_remain_seconds_) return;
  last_remain_seconds_ = left;
  UGUIUtil::SetText(count_down_txt_, TimerUtil::FormatActivityTime(left));
}

void IapBundle3In1UIView::OnUpdate() {
  PopupBase::OnUpdate();
  // Frame times add up until the interval is reached, then restart from 0: at 0.2 s a frame the
  // refresh comes on the third frame, at 0.6 s.
  countdown_refresh_elapsed_ += Time::UnscaledDeltaTime();
  if (countdown_refresh_elapsed_ < CountdownRefreshInterval) return;
  countdown_refresh_elapsed_ = 0;
  RefreshCountdown();
}

void IapBundle3In1UIView::OnOwned(int product_key) {
  // The notice covers the whole shop, so products outside this offer are ignored. The bought list
  // is updated before it is raised, so BuyAllKey below already counts this purchase.
  if (!IapBundle3In1UILogic::IsOfferProduct(product_key)) return;
  // Every bundle bought: nothing is left to offer.
  if (BuyAllKey() == 0) {
    if (auto* logic = LogicManager::Find<IapBundle3In1UILogic>()) return logic->CloseUI();
  }
  RefreshAll();
}

void IapBundle3In1UIView::OnCloseFinish() {
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
