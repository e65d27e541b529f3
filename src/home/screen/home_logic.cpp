/*
 * Passes requests on to the open home panel and does nothing for them when there is none. The
 * panel is looked up at each call and never stored, so no call can reach one from an earlier
 * visit. In the other direction, the panel's events go to the A/B manager and to analytics.
 */
#include "home/screen/home_logic.h"

#include "home/popups/settings.h"
#include "home/screen/home_ui_runtime.h"
#include "home/screen/home_ui_view.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

using Click = analyze::BtnClick;

// Gives each button reported from here the same source, the homepage.
void ReportClick(Click::BtnNameEnum button) {
  AnalyticsManager::Instance().BtnClick(button, Click::SourceEnum::SourceHomepageScr);
}

}  // namespace

void HomeUILogic::RefreshEntrance(std::string_view node) {
  if (HomeUIView* home = HomeUIView::Current()) home->Entrances().RefreshEntrance(node);
}

void HomeUILogic::SuspendCoinFlyPresentation() {
  if (HomeUIView* home = HomeUIView::Current()) home->SuspendCoinFlyPresentation();
}

void HomeUILogic::ResumeCoinFlyPresentation(float delay_seconds) {
  if (HomeUIView* home = HomeUIView::Current()) home->ResumeCoinFlyPresentation(delay_seconds);
}

void HomeUILogic::RefreshCoinDisplayFromLiveData() {
  if (HomeUIView* home = HomeUIView::Current()) home->RefreshCoinDisplayFromLiveData();
}

void HomeUILogic::DiscardPendingRewardPresentations() {
  if (HomeUIView* home = HomeUIView::Current()) home->DiscardPendingRewardPresentations();
}

bool HomeUILogic::HideVisuallyForJourneyEnter() {
  HomeUIView* home = HomeUIView::Current();
  if (home) home->HideVisuallyForJourneyEnter();
  return home != nullptr;
}

bool HomeUILogic::EnterJourneyGameSkipHomeOutro(int journey_level_id) {
  HomeUIView* home = HomeUIView::Current();
  if (home) home->EnterJourneyGameSkipHomeOutro(journey_level_id);
  // The pointer is only compared after the call, so the panel need not outlive it. True means that
  // a panel took the request, not that the level has started.
  return home != nullptr;
}

bool HomeUILogic::CanEnterMainLevelFromHome() const { return HomeUIRuntime::CanEnterMainLevelFromHome(); }

void HomeUILogic::OnHomeOpened() {
  if (AbTestManager* ab = AbTestManager::InstanceOrNull()) {
    ab->SyncSdkGameData("HomeInit");
    ab->SetSomeABTestDyeing();
  }
}

Connection HomeUILogic::WatchAbValues(std::function<void()> on_change) {
  AbTestManager* ab = AbTestManager::InstanceOrNull();
  // Without a manager the caller gets an empty connection, and on_change never runs.
  return ab ? ab->AbUpdated.Connect(std::move(on_change)) : Connection();
}

void HomeUILogic::ReportLevelButton() { ReportClick(Click::BtnNameEnum::BtnNameLevelBtn); }

// The click is reported even when the settings logic is not there to open anything.
void HomeUILogic::OnSettingsButton() {
  if (AbTestManager* ab = AbTestManager::InstanceOrNull()) ab->TriggerHomeSettingsButtonDyeing();
  if (auto* settings = LogicManager::Find<SettingsUILogic>()) settings->OpenUI(SettingsPopupSource::Home);
  ReportClick(Click::BtnNameEnum::BtnNameSettingsBtn);
}

}  // namespace purlwick
