// The shop's model on the real desktop host and its sandbox store, with a player's saves in a temporary
// folder and the shipped tables: everything below the screens, on the injected clock.
#pragma once

#include <optional>

#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/shop_purchases.h"
#include "support/player_fixture.h"

namespace purlwick::test {

class ShopFixture : public PlayerFixture {
 protected:
  static constexpr const char* kPiggyOn = R"({"ab": {"piggy_switch_1": 1}})";

  ShopFixture();
  ~ShopFixture() override;

  // Starts the game as far as the player's data, ending the previous run (as a kill would) if there is one.
  void Launch(std::string_view host_settings = "{}");
  void Play(double seconds);
  int Level() const;
  void Kill() override;

  static PiggyBankDataManager& Piggy() { return PiggyBankDataManager::Instance(); }
  static PinataDataManager& Pinata() { return PinataDataManager::Instance(); }
  static ShopPurchases& Purchases() { return ShopPurchases::Instance(); }
};

}  // namespace purlwick::test
