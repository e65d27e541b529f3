#include "features/shop/shop_fixture.h"

#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/fixed_switches.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/hooks.h"
#include "platform/lower_layers.h"
#include "platform/sdk/zu_base.h"
#include "platform/session/base_master.h"
#include "platform/shop/shop_data_manager.h"
#include "player/ad_data_manager.h"
#include "player/hooks.h"
#include "player/model_names.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"
#include "support/player_host.h"

namespace purlwick::test {

ShopFixture::ShopFixture()
    : listener_([this](const ConsoleLine& line) {
        if (line.kind == LogKind::Error || line.kind == LogKind::Exception) errors_ += line.text + "\n";
      }) {
  Application::SetStreamingAssetsPath(SourceRoot() / "content");
}

ShopFixture::~ShopFixture() {
  Kill();
  FixedSwitches::Current() = {};
  PlayerHooks::Current() = {};
  EXPECT_EQ(errors_, "");
}

void ShopFixture::Kill() {
  StopPlayerHost(host);
  ShopUILogic::AreAllBoostersUnlocked = nullptr;
  PinataUILogic::Guide() = {};
  PinataDataManager::Journey() = {};
}

void ShopFixture::Launch(std::string_view host_settings) {
  Kill();
  Relaunch();
  StartPlayerHost(host, host_settings);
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
  for (double left = seconds; left > 0; left -= kFrame) {
    if (host) host->Update(kFrame);
    Step();
  }
}

void ShopFixture::SetLevel(int level) {
  UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
  UserLevelDataModelManager::Instance().SaveData();
}

int ShopFixture::Level() const { return UserLevelDataModelManager::Instance().GetLevelId(); }

int ShopFixture::Stock(int item) const { return UserPropDataManager::Instance().GetRemainCount(item); }

}  // namespace purlwick::test
