/*
 * Points the cup's hooks at the fixture's own fields, so a panel request is logged and answered at
 * once. The lambdas capture `this`, so the destructor must clear them before the fixture's memory
 * goes away.
 */
#include "cup_fixture.h"

#include "player/model_names.h"

namespace purlwick::test {

CupFixture::CupFixture() {
  CupHooks& hooks = CupHooks::Current();
  hooks.isPanelOpen = [this](std::string_view panel) { return open_panels.contains(std::string(panel)); };
  hooks.showPanel = [this](const std::string& panel, UIDataPtr data, Owner,
                           std::function<void(bool)> on_loaded) {
    // The panel is recorded and marked open before the callback runs, so code called back already
    // sees it open.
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
  CupHooks::Current() = {};
}

void CupFixture::Launch() {
  StartHost("{}");
  FennowCupDataManager::Instance().Init(ModelStringConfig::FENNOW_CUP);
  LogicManager::Instance().AddLogic<FennowCupUILogic>();
}

void CupFixture::StartList() {
  Launch();
  // The level must be set before CheckActive, which unlocks the cup at 14.
  SetLevel(14);
  Cup().CheckActive();
  Cup().NewRankList(0);
}

}  // namespace purlwick::test
