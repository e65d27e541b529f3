// Buying a product from the device's store and delivering it: its coins and boosters, the shop's owned
// flags (no-ads, the starter bundle, the three-in-one bundles), or the piggy bank's coins. It shares the
// shop's record and save file with ShopDataManager; start-up binds it after the piggy bank, and at that
// moment it delivers whatever the store had been paid for and the game had not yet delivered.
//
// A delivery is saved as one set with the transaction's id, and only once that set is on the disk is the
// purchase finished at the store, so a kill, or saves the disk refuses, deliver each payment exactly once.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/signal.h"
#include "platform/shop/shop_data.h"
#include "platform/store/store.h"
#include "player/data_manager.h"

namespace purlwick {

class ShopPurchases : public DataManagerSingleton<ShopPurchases, ShopData> {
 public:
  static constexpr size_t KeptTransactionIds = 64;
  static constexpr char Tag[] = "ShopPurchases";

  using Callback = std::function<void(PurchaseOutcome)>;

  void Init(const std::string& file_name) override;

  // Empty without a store, or for a product it does not sell.
  std::string PriceText(int product_key) const;
  // `done` hears how it ended: after the delivery when it was paid. While one purchase is open a second
  // is refused as failed.
  void Purchase(int product_key, Callback done);
  bool IsPurchasing() const { return waiting_.has_value(); }
  // A delivery is not on the disk yet: it is the player's for this run, and its purchase stays unfinished
  // at the store until its saves get there, so that a later start delivers it if this run never saves.
  bool IsDeliveryUnsaved() const { return !unsaved_.empty() && !IsSaved(); }

  // The owned-product notice: raised with the product key after each delivery.
  Signal<int> ProductOwned;

 private:
  struct Waiting {
    int product_key = 0;
    Callback done;
  };

  static IStore* Store();
  void OnAnswer(const PurchaseAnswer& answer);
  void DeliverUnfinished();
  // Grants each once per transaction, saves them as one set, and finishes them at the store once that set is
  // on the disk. At most KeptTransactionIds at a time.
  void Deliver(std::span<const StorePurchase> purchases);
  void Grant(int product_key);
  // Finishes at the store what was delivered while the saves could not reach the disk, once they have.
  void FinishSaved();

  std::optional<Waiting> waiting_;
  // Transaction ids delivered in this run, whose saves have not reached the disk.
  std::vector<std::string> unsaved_;
};

}  // namespace purlwick
