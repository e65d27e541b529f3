/*
 * Lets the activity popups name the screen behind them for analytics and steer home's coin display
 * without holding HomeUILogic themselves. Nothing is stored here: each call looks up the panels
 * and the logic again. A popup that got true from SuspendHomeCoins has to call ResumeHomeCoins
 * later.
 */
#include "features/activities/ui/activity_views.h"

#include "features/activities/model/activity_hooks.h"
#include "home/screen/home_logic.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "player/panel_names.h"

namespace purlwick::activity_views {
namespace {

// Null both when home is closed and when its logic is missing, so callers have one test for either
// case.
HomeUILogic* Home() {
  return ActivityHooks::IsPanelOpen(UIStringConfig::MAIN_UI) ? LogicManager::Find<HomeUILogic>() : nullptr;
}

}  // namespace

std::optional<analyze::DlgShow::SourceEnum> DialogSource() {
  using Source = analyze::DlgShow::SourceEnum;
  if (ActivityHooks::IsWinScreenOpen()) return Source::SourceGameEndScr;
  if (ActivityHooks::IsPanelOpen(UIStringConfig::MAIN_UI)) return Source::SourceHomepageScr;
  if (ActivityHooks::IsPanelOpen(UIStringConfig::GameUIPanel)) return Source::SourceGameScr;
  return std::nullopt;
}

std::optional<analyze::BtnClick::SourceEnum> ClickSource() {
  using Source = analyze::BtnClick::SourceEnum;
  if (ActivityHooks::IsWinScreenOpen()) return Source::SourceGameEndScr;
  if (ActivityHooks::IsPanelOpen(UIStringConfig::MAIN_UI)) return Source::SourceHomepageScr;
  return std::nullopt;
}

bool CanGrantDailyFirstAdBonus() {
  const auto* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  return bonus && bonus->CanGrantBonusNow();
}

bool SuspendHomeCoins() {
  HomeUILogic* home = Home();
  if (home) home->SuspendCoinFlyPresentation();
  return home != nullptr;
}

// Looks the logic up without Home()'s open-panel test, so a hold taken while home was open is also
// lifted after that panel has closed.
void ResumeHomeCoins(float delay) {
  if (auto* home = LogicManager::Find<HomeUILogic>()) home->ResumeCoinFlyPresentation(delay);
}

void RefreshHomeCoinsFromLiveData() {
  if (HomeUILogic* home = Home()) home->RefreshCoinDisplayFromLiveData();
}

void DiscardPendingHomeRewardPresentations() {
  if (HomeUILogic* home = Home()) home->DiscardPendingRewardPresentations();
}

}  // namespace purlwick::activity_views
