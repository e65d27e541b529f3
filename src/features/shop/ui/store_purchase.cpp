#include "features/shop/ui/store_purchase.h"

#include "app/popups/toast.h"
#include "features/shop/model/shop_purchases.h"

namespace purlwick {

void BuyFromStore(int product_key, std::function<void(PurchaseOutcome)> done) {
  ShopPurchases* purchases = ShopPurchases::InstanceOrNull();
  if (purchases && purchases->IsPurchasing()) return;
  auto answered = [done = std::move(done)](PurchaseOutcome outcome) {
    if (outcome == PurchaseOutcome::Failed) ToastUILogic::ShowMsg(PurchaseFailedTermKey);
    // In place of the word that progress is not being saved, which the same refusal raises.
    const ShopPurchases* purchases = ShopPurchases::BoundOrNull();
    if (outcome == PurchaseOutcome::Paid && purchases && purchases->IsDeliveryUnsaved())
      ToastUILogic::ShowMsg(PurchaseNotSavedTermKey);
    if (done) done(outcome);
  };
  if (!purchases) return answered(PurchaseOutcome::Failed);
  purchases->Purchase(product_key, std::move(answered));
}

}  // namespace purlwick
