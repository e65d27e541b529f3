// The shop's model on the real desktop host and its sandbox store, with a player's saves in a temporary
// folder and the shipped tables: everything below the screens, on the injected clock.
#pragma once

#include <optional>

#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/shop_purchases.h"
#include "host/desktop_host.h"
#include "support/framework_fixture.h"

namespace purlwick::test {

class ShopFixture : public FrameworkFixture {
 protected:
  static constexpr const char* kPiggyOn = R"({"ab": {"piggy_switch_1": 1}})";

  ShopFixture();
  ~ShopFixture() override;

  // Starts the game as far as the player's data, ending the previous run (as a kill would) if there is one.
  void Launch(std::string_view host_settings = "{}");
  void Play(double seconds);
  void SetLevel(int level);
  int Level() const;
  void Advance(TimeSpan span) {
    WallClock::SetVirtual(WallClock::Now() + span, WallClock::UtcOffset(WallClock::UtcNow()));
  }

  size_t Sent(std::string_view name, const LoggedRequest::Expected& params = {}) const {
    return host->Requests().Find(name, params).size();
  }
  int Stock(int item) const;
  std::string TakeErrors() { return std::exchange(errors_, {}); }

  static PiggyBankDataManager& Piggy() { return PiggyBankDataManager::Instance(); }
  static PinataDataManager& Pinata() { return PinataDataManager::Instance(); }
  static ShopPurchases& Purchases() { return ShopPurchases::Instance(); }

  std::optional<DesktopHost> host;

 private:
  void Kill();

  std::string errors_;
  ConsoleListener listener_;
};

}  // namespace purlwick::test
