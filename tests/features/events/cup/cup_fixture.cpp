#include "cup_fixture.h"

#include "platform/ab/fixed_switches.h"
#include "player/model_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/player_host.h"

namespace purlwick::test {

CupFixture::CupFixture()
    : listener_([this](const ConsoleLine& line) {
        if (line.kind == LogKind::Error || line.kind == LogKind::Exception) errors_ += line.text + "\n";
      }) {
  CupHooks& hooks = CupHooks::Current();
  hooks.isPanelOpen = [this](std::string_view panel) { return open_panels.contains(std::string(panel)); };
  hooks.showPanel = [this](const std::string& panel, UIDataPtr data, Owner,
                           std::function<void(bool)> on_loaded) {
    shown.emplace_back(panel, data);
    if (loads) open_panels.insert(panel);
    if (on_loaded) on_loaded(loads);
  };
  hooks.closePanel = [this](const std::string& panel) { open_panels.erase(panel); };
  hooks.isHomeOpen = [this] { return home_open; };
  hooks.levelHasCupCats = [this] { return level_has_cup_cats; };
}

CupFixture::~CupFixture() {
  Kill();
  FixedSwitches::Current() = {};
  CupHooks::Current() = {};
  EXPECT_EQ(errors_, "");
}

void CupFixture::Kill() { StopPlayerHost(host); }

void CupFixture::Launch() {
  Kill();
  Relaunch();
  StartPlayerHost(host, "{}");
  FennowCupDataManager::Instance().Init(ModelStringConfig::FENNOW_CUP);
  LogicManager::Instance().AddLogic<FennowCupUILogic>();
}

void CupFixture::SetLevel(int level) {
  UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
  UserLevelDataModelManager::Instance().SaveData();
}

int CupFixture::Stock(int item) const { return UserPropDataManager::Instance().GetRemainCount(item); }

void CupFixture::StartList() {
  Launch();
  SetLevel(14);
  Cup().CheckActive();
  Cup().NewRankList(0);
}

}  // namespace purlwick::test
