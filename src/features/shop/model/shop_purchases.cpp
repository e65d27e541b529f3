#include "features/shop/model/shop_purchases.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/stop_points.h"
#include "base/strings.h"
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
  if (store) FinishSaved();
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
  if (answer.outcome == PurchaseOutcome::Paid) {
    const StorePurchase purchase{answer.transactionId, answer.productKey};
    if (FindProductByKey(purchase.productKey)) {
      Deliver(std::span(&purchase, 1));
    } else {
      // The table changed between the payment and its answer: kept at the store for a table that has it.
      DebugUtility::LogError(Tag, Format("已付款的商品 {0} 不在商品表中，无法发放。", purchase.productKey));
    }
  }
  DebugUtility::Log(
      Tag, Format("购买结果：product={0}, outcome={1}", answer.productKey, static_cast<int>(answer.outcome)));
  if (!waiting_ || waiting_->product_key != answer.productKey) return;
  Callback done = std::move(waiting_->done);
  waiting_.reset();
  if (done) done(answer.outcome);
}

void ShopPurchases::DeliverUnfinished() {
  std::vector<StorePurchase> purchases = Store()->UnfinishedPurchases();
  // Paid for, so kept at the store: a later table that has the product delivers it then.
  const size_t unknown = std::erase_if(
      purchases, [](const StorePurchase& purchase) { return !FindProductByKey(purchase.productKey); });
  if (unknown > 0)
    DebugUtility::LogError(Tag,
                           Format("{0} 个已付款的购买的商品不在商品表中，无法发放，留待以后。", unknown));
  // A set at a time, each small enough for the ids kept to name all of it until the store has forgotten it.
  for (size_t first = 0; first < purchases.size(); first += KeptTransactionIds) {
    const std::span<const StorePurchase> set =
        std::span(purchases).subspan(first, std::min(KeptTransactionIds, purchases.size() - first));
    for (const StorePurchase& purchase : set)
      DebugUtility::Log(
          Tag, Format("补发未完成的购买：product={0}, id={1}", purchase.productKey, purchase.transactionId));
    Deliver(set);
  }
}

void ShopPurchases::Deliver(std::span<const StorePurchase> purchases) {
  FinishSaved();
  std::vector<std::string>& delivered = m_Data->deliveredTransactionIds;
  std::vector<int> granted;
  {
    const SaveTogether together;
    for (const StorePurchase& purchase : purchases) {
      // Moved to the end, so that trimming the list keeps every id of this set.
      const bool already = std::erase(delivered, purchase.transactionId) > 0;
      delivered.push_back(purchase.transactionId);
      if (already) continue;
      Grant(purchase.productKey);
      granted.push_back(purchase.productKey);
    }
    if (delivered.size() > KeptTransactionIds)
      delivered.erase(delivered.begin(), delivered.end() - KeptTransactionIds);
    if (!granted.empty()) SaveData(true);
  }
  if (!granted.empty()) {
    if (StorageManager::HasInstance()) StorageManager::Instance().WaitForWrites();
    StopPoint("store.delivered");
  }
  std::vector<std::string> ids;
  for (const StorePurchase& purchase : purchases) ids.push_back(purchase.transactionId);
  // The store may forget a purchase only once its contents are on the disk. Until then it offers it again at
  // every start, and the first start whose saves reach the disk delivers it, once, by its id; and once this
  // run's saves get there, it is finished here.
  if (IsSaved()) {
    Store()->FinishPurchases(ids);
  } else {
    DebugUtility::LogWarning(
        Tag,
        Format("The delivery of {0} is not on the disk: the purchase stays unfinished", Join(ids, ", ")));
    for (std::string& id : ids) {
      if (std::ranges::find(unsaved_, id) == unsaved_.end()) unsaved_.push_back(std::move(id));
    }
  }
  for (const int key : granted) ProductOwned.Emit(key);
}

void ShopPurchases::FinishSaved() {
  if (unsaved_.empty() || !IsSaved()) return;
  Store()->FinishPurchases(std::exchange(unsaved_, {}));
}

void ShopPurchases::Grant(int product_key) {
  using Key = cfg::Pack::EProductKey;
  const ProductConfig* product = FindProductByKey(product_key);
  // Only a product of the table is delivered.
  if (!product) return;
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
