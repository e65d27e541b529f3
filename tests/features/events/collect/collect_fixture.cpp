#include "collect_fixture.h"

#include "platform/ab/ab_test_manager.h"
#include "platform/ab/fixed_switches.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/hooks.h"
#include "platform/lower_layers.h"
#include "platform/sdk/zu_base.h"
#include "platform/session/base_master.h"
#include "player/hooks.h"
#include "player/model_names.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"
#include "support/player_host.h"

namespace purlwick::test {

CollectFixture::CollectFixture()
    : listener_([this](const ConsoleLine& line) {
        if (line.kind == LogKind::Error || line.kind == LogKind::Exception) errors_ += line.text + "\n";
      }) {
  Application::SetStreamingAssetsPath(SourceRoot() / "content");
  CollectHooks& hooks = CollectHooks::Current();
  hooks.isPanelOpen = [this](std::string_view panel) { return open_panels.contains(std::string(panel)); };
  hooks.showPanel = [this](const std::string& panel, UIDataPtr data) { shown.emplace_back(panel, data); };
  hooks.closePanel = [this](const std::string& panel) { open_panels.erase(panel); };
  hooks.canOpenFeature = [this](std::string_view) { return content_ready; };
  hooks.prepareFeature = [this](const std::string& feature) { prepared.push_back(feature); };
}

CollectFixture::~CollectFixture() {
  Kill();
  FixedSwitches::Current() = {};
  PlayerHooks::Current() = {};
  CollectHooks::Current() = {};
  EXPECT_EQ(errors_, "");
}

void CollectFixture::Kill() { StopPlayerHost(host); }

void CollectFixture::Launch(std::string_view host_settings) {
  Kill();
  Relaunch();
  StartPlayerHost(host, host_settings);
  using Key = ModelStringConfig;
  CollectDataManager::Instance().Init(Key::COLLECT_ACT_DATA);
  StartupFlags::Current().IsAllModelInitFinish = true;
  LogicManager::Instance().AddLogic<CollectUILogic>();
}

void CollectFixture::SetLevel(int level) {
  UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
  UserLevelDataModelManager::Instance().SaveData();
}

int CollectFixture::Stock(int item) const { return UserPropDataManager::Instance().GetRemainCount(item); }

}  // namespace purlwick::test
