/*
 * Runs the shop's models and logics for tests without any screens. Launch starts the host, loads
 * the player's models and then registers the logics that work on them; Play moves that run forward
 * frame by frame, and Kill ends it.
 */
#include "features/shop/shop_fixture.h"

#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/shop/shop_data_manager.h"
#include "player/ad_data_manager.h"
#include "player/model_names.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick::test {

ShopFixture::ShopFixture() { Application::SetStreamingAssetsPath(SourceRoot() / "content"); }

// Inside a destructor the call reaches this class's Kill, which the base destructor could no
// longer do.
ShopFixture::~ShopFixture() { Kill(); }

void ShopFixture::Kill() {
  PlayerFixture::Kill();
  // These statics outlive a run, so a hook or guide state left here would leak into the next
  // launch or test.
  ShopUILogic::AreAllBoostersUnlocked = nullptr;
  PinataUILogic::Guide() = {};
  PinataDataManager::Journey() = {};
}

void ShopFixture::Launch(std::string_view host_settings) {
  StartHost(host_settings);
  using Key = ModelStringConfig;
  AdDataManager::Instance().Init(Key::AD_DATA);
  GrtEventModel::Instance().Init(Key::GRT_EVENT_DATA);
  ShopDataManager::Instance().Init(Key::SHOP_DATA);
  PiggyBankDataManager::Instance().Init(Key::SHOP_DATA);
  ShopPurchases::Instance().Init(Key::SHOP_DATA);
  PinataDataManager::Instance().Init(Key::PINATA_DATA);
  StartupFlags::Current().IsAllModelInitFinish = true;

  LogicManager& logics = LogicManager::Instance();
  logics.AddLogic<ShopUILogic>();
  logics.AddLogic<PiggyBankUILogic>();
  logics.AddLogic<PinataUILogic>();
  logics.AddLogic<MoveADSUILogic>();
  logics.AddLogic<IapBundle3In1UILogic>();
}

void ShopFixture::Play(double seconds) {
  // Rounds up to whole frames: a remainder shorter than kFrame still gets a full one, and zero or
  // negative seconds run none.
  for (double left = seconds; left > 0; left -= kFrame) {
    if (host) host->Update(kFrame);
    Step();
  }
}

int ShopFixture::Level() const { return UserLevelDataModelManager::Instance().GetLevelId(); }

}  // namespace purlwick::test
