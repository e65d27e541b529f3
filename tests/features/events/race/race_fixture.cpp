#include "race_fixture.h"

#include "platform/ab/fixed_switches.h"
#include "player/model_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/player_host.h"

namespace purlwick::test {

RaceFixture::RaceFixture()
    : listener_([this](const ConsoleLine& line) {
        if (line.kind == LogKind::Error || line.kind == LogKind::Exception) errors_ += line.text + "\n";
      }) {
  RaceHooks& hooks = RaceHooks::Current();
  hooks.isPanelOpen = [this](std::string_view panel) { return open_panels.contains(std::string(panel)); };
  hooks.showPanel = [this](const std::string& panel, UIDataPtr data, Owner, RaceHooks::OnLoaded on_loaded,
                           std::function<bool()>) {
    shown.emplace_back(panel, data);
    if (loads) open_panels.insert(panel);
    // Any non-null answer will do: the logic only asks whether a view arrived.
    static int view_stand_in = 0;
    if (on_loaded) on_loaded(loads ? reinterpret_cast<UIPanelBase*>(&view_stand_in) : nullptr);
  };
  hooks.closePanel = [this](const std::string& panel) { open_panels.erase(panel); };
  hooks.isHomeOpen = [this] { return home_open; };
}

RaceFixture::~RaceFixture() {
  Kill();
  FixedSwitches::Current() = {};
  RaceHooks::Current() = {};
  EXPECT_EQ(errors_, "");
}

void RaceFixture::Kill() { StopPlayerHost(host); }

void RaceFixture::Launch(std::string_view host_settings) {
  Kill();
  Relaunch();
  StartPlayerHost(host, host_settings);
  FennowFlightDataManager::Instance().Init(ModelStringConfig::FENNOW_FLIGHT);
  LogicManager::Instance().AddLogic<FennowFlightUILogic>();
}

void RaceFixture::SetLevel(int level) {
  UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
  UserLevelDataModelManager::Instance().SaveData();
}

int RaceFixture::Stock(int item) const { return UserPropDataManager::Instance().GetRemainCount(item); }

void RaceFixture::StartPeriod() {
  Launch();
  SetLevel(25);
  Race().ResetData();
  Race().CheckActive();
  ASSERT_TRUE(Race().NeedShowWelcome());
  ASSERT_TRUE(Race().StartNewPeriodFromWelcome());
  Race().StartRaceIfArmed();
}

}  // namespace purlwick::test
