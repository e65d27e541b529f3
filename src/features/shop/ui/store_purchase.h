// What a buy button does: asks the store for the product through ShopPurchases and tells the player, with a
// toast, when the purchase failed or was refused, or was paid while the saves cannot reach the disk (it is
// then delivered for good once they can). A cancel is the player's own answer and gets no word.
#pragma once

#include <functional>

#include "platform/store/store.h"

namespace purlwick {

inline constexpr char PurchaseFailedTermKey[] = "shop_purchase_failed";
inline constexpr char PurchaseNotSavedTermKey[] = "shop_purchase_not_saved";

// Does nothing while another purchase is open: the store's own sheet is then over the game.
void BuyFromStore(int product_key, std::function<void(PurchaseOutcome)> done = nullptr);

}  // namespace purlwick
