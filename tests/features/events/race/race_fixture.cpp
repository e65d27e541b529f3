/*
 * Stands in for the race's panels: its hooks run each load callback before the show call returns
 * and track which panels are open, so tests step through the race logic without a real view.
 */
#include "race_fixture.h"

#include "player/model_names.h"

namespace purlwick::test {

RaceFixture::RaceFixture() {
  RaceHooks& hooks = RaceHooks::Current();
  hooks.isPanelOpen = [this](std::string_view panel) { return open_panels.contains(std::string(panel)); };
  hooks.showPanel = [this](const std::string& panel, UIDataPtr data, Owner, RaceHooks::OnLoaded on_loaded,
                           std::function<bool()>) {
    // Recorded even when `loads` is false, so a failed load still appears in `shown`, though not
    // in `open_panels`.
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
  // The hooks hold lambdas that capture this fixture, so they must not outlive it.
  RaceHooks::Current() = {};
}

void RaceFixture::Launch(std::string_view host_settings) {
  StartHost(host_settings);
  FennowFlightDataManager::Instance().Init(ModelStringConfig::FENNOW_FLIGHT);
  LogicManager::Instance().AddLogic<FennowFlightUILogic>();
}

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
