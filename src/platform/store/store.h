// The app store as the game sees it: what a product costs, a purchase, and the purchases that were paid for
// but not yet delivered. The device's store implements IStore and the host installs it in NativeServices;
// the shop's purchase model (features/shop) is its only caller.
//
// A paid purchase stays unfinished until the game calls FinishPurchases, which it does only once the
// product's contents are saved. Until then the store offers it again at every start, so a purchase cut
// short by a kill is delivered exactly once.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/record.h"

namespace purlwick {

enum class PurchaseOutcome { Paid, Cancelled, Failed };

struct StorePurchase {
  std::string transactionId;
  int productKey = 0;
  PURLWICK_FIELDS(StorePurchase, transactionId, productKey)
};

struct PurchaseAnswer {
  int productKey = 0;
  PurchaseOutcome outcome = PurchaseOutcome::Failed;
  // Set only when it was paid.
  std::string transactionId;
};

class IStore {
 public:
  using Listener = std::function<void(const PurchaseAnswer&)>;

  virtual ~IStore() = default;

  // The price as the store shows it to this player, in the player's currency; empty when it sells no such
  // product.
  virtual std::string PriceText(int product_key) const = 0;
  // Answered later, on the main thread at the start of a frame, through the listener, exactly once.
  virtual void RequestPurchase(int product_key) = 0;
  // Oldest first.
  virtual std::vector<StorePurchase> UnfinishedPurchases() const = 0;
  // Several at once, as a start delivers them, so that a store that keeps them in one file writes it once.
  virtual void FinishPurchases(std::span<const std::string> transaction_ids) = 0;
  virtual void SetListener(Listener listener) = 0;
};

}  // namespace purlwick
