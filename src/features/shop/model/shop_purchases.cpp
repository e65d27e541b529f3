#include "features/shop/model/shop_purchases.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/stop_points.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "framework/storage/storage_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/device/native_services.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kPurchaseSource[] = "iap";

}  // namespace

IStore* ShopPurchases::Store() { return NativeServices::Current().store; }

void ShopPurchases::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  if (IStore* store = Store()) {
    store->SetListener(Bound(this, [this](const PurchaseAnswer& answer) { OnAnswer(answer); }));
    DeliverUnfinished();
  }
}

std::string ShopPurchases::PriceText(int product_key) const {
  IStore* store = Store();
  return store ? store->PriceText(product_key) : "";
}

void ShopPurchases::Purchase(int product_key, Callback done) {
  IStore* store = Store();
  // The piggy bank is for sale only while it holds enough.
  const bool unsellable = product_key == PiggyBankDataManager::PiggyBankProductKey &&
                          !PiggyBankDataManager::Instance().TryGetCurrentPiggyBankTier();
  if (!store || waiting_ || !FindProductByKey(product_key) || unsellable) {
    DebugUtility::LogWarning(Tag, Format("购买被拒绝：product={0}, store={1}, busy={2}", product_key,
                                         store != nullptr, waiting_.has_value()));
    if (done) done(PurchaseOutcome::Failed);
    return;
  }
  waiting_ = Waiting{product_key, std::move(done)};
  DebugUtility::Log(Tag, Format("发起购买：product={0}", product_key));
  store->RequestPurchase(product_key);
}

void ShopPurchases::OnAnswer(const PurchaseAnswer& answer) {
  if (answer.outcome == PurchaseOutcome::Paid) Deliver({answer.transactionId, answer.productKey});
  DebugUtility::Log(
      Tag, Format("购买结果：product={0}, outcome={1}", answer.productKey, static_cast<int>(answer.outcome)));
  if (!waiting_ || waiting_->product_key != answer.productKey) return;
  Callback done = std::move(waiting_->done);
  waiting_.reset();
  if (done) done(answer.outcome);
}

void ShopPurchases::DeliverUnfinished() {
  for (const StorePurchase& purchase : Store()->UnfinishedPurchases()) {
    DebugUtility::Log(
        Tag, Format("补发未完成的购买：product={0}, id={1}", purchase.productKey, purchase.transactionId));
    Deliver(purchase);
  }
}

void ShopPurchases::Deliver(const StorePurchase& purchase) {
  std::vector<std::string>& delivered = m_Data->deliveredTransactionIds;
  const bool already = std::ranges::find(delivered, purchase.transactionId) != delivered.end();
  if (!already) {
    {
      const SaveTogether together;
      Grant(purchase.productKey);
      delivered.push_back(purchase.transactionId);
      if (delivered.size() > KeptTransactionIds)
        delivered.erase(delivered.begin(), delivered.end() - KeptTransactionIds);
      SaveData(true);
    }
    // The store may forget the purchase only once its contents are on the disk.
    if (StorageManager::HasInstance()) StorageManager::Instance().WaitForWrites();
    StopPoint("store.delivered");
  }
  Store()->FinishPurchase(purchase.transactionId);
  if (!already) ProductOwned.Emit(purchase.productKey);
}

void ShopPurchases::Grant(int product_key) {
  using Key = cfg::Pack::EProductKey;
  const ProductConfig* product = FindProductByKey(product_key);
  if (!product) {
    // Paid for, so kept: the next table that has the product cannot deliver it any more.
    DebugUtility::LogError(Tag, Format("已付款的商品 {0} 不在商品表中，无法发放。", product_key));
    return;
  }
  ShopData& shop = *m_Data;
  std::vector<std::pair<int, int>> items;
  if (product_key == PiggyBankDataManager::PiggyBankProductKey) {
    PiggyBankDataManager& piggy = PiggyBankDataManager::Instance();
    items = piggy.BuildPiggyBankPurchaseRewardItems();
    piggy.OnPiggyBankBought();
  } else {
    items = ProductRewardItems(*product);
  }
  for (const auto& [item, count] : items) {
    if (count > 0) UserPropDataManager::Instance().AddProp(item, count, kPurchaseSource);
  }

  if (product_key == static_cast<int>(Key::NoAdsForever) || product->RemoveAD > 0) {
    shop.hasBuyNoAdsForever = true;
    if (ADManager::HasInstance()) ADManager::Instance().HideAllBanners();
  }
  if (product_key == static_cast<int>(Key::NewbieBundle)) shop.hasBuyWelcomeBundle = true;
  if (IapBundle3In1UILogic::IsOfferProduct(product_key)) {
    std::vector<int>& bought = shop.bundle3In1BoughtProductKeys;
    for (const int key : IapBundle3In1UILogic::CoveredBundleKeys(product_key)) {
      if (std::ranges::find(bought, key) == bought.end()) bought.push_back(key);
    }
    // With nothing left to buy the offer is over now, not at the window's end.
    if (IapBundle3In1UILogic::BuyAllProductKey(bought) == 0) shop.hasBuyBuyInTotalBundle = true;
  }
  if (product->ProductType != 0 &&
      std::ranges::find(shop.ownedProductNames, product->ProductName) == shop.ownedProductNames.end())
    shop.ownedProductNames.push_back(product->ProductName);
  SaveData(true);
  DebugUtility::Log(Tag, Format("商品已发放：product={0}", product_key));
}

}  // namespace purlwick
