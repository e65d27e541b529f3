#include "boot/main_building_state.h"

#include "app/flow/game_flow.h"
#include "app/flow/scene_singletons.h"
#include "app/loading/builtin_ui_component.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/missions/model/achievement_data_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/popups/age_survey.h"
#include "home/screen/home_ui_runtime.h"
#include "home/screen/home_ui_view.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "screens/next_level_bubble/level_hint_data_manager.h"

namespace purlwick {
namespace {

void ReportScreen(EStartFrom from) {
  using Source = analyze::ScrShow::SourceEnum;
  const auto report = [](Source source) {
    AnalyticsManager::Instance().ScrShow(analyze::ScrShow::ScrNameEnum::ScrNameHomepageScr, source);
  };
  if (from == EStartFrom::START_GAME) report(Source::SourceLoadingScr);
  if (from == EStartFrom::LEVEL_GAME_FAIL) report(Source::SourceGameScr);
  if (from == EStartFrom::LEVEL_RESULT) report(Source::SourceGameEndScr);
}

// The enter flow waits for the loading page to have gone.
void Reveal(UIPanelBase* panel) {
  if (panel) panel->GetNode().SetActive(true);
  GameManager::Instance().BuiltinUI->FinishStartupLoading(
      [home = Ref<HomeUIView>(dynamic_cast<HomeUIView*>(panel))] {
        if (home) home->PlayStartupEnterAnimationAndTasks();
      });
}

}  // namespace

void MainBuildingState::OnEnter(const Args& values) {
  const auto from = ArgsUtils::GetBaseVale(values, 0, EStartFrom::START_GAME);
  ReportScreen(from);
  if (auto* journey = JourneyNewDataManager::InstanceOrNull(); journey && journey->IsBound())
    journey->RefreshAtHome();
  LevelHintDataManager::Instance().OnBuildingStateEnter(from);
  AchievementDataManager::OnMainStateEnter();
  HomeUIRuntime::MarkOpened();
  AgeSurveyDataManager::Instance().SetHomeEnterSource(from);
  // Start-up opens it hidden, ahead of time.
  UGUIManager& ui = UGUIManager::Instance();
  if (UIPanelBase* home = ui.GetUIPanelItem(UIStringConfig::MAIN_UI)) {
    Reveal(home);
  } else {
    ui.ShowUI(UIStringConfig::MAIN_UI, nullptr, this, Reveal);
  }
  AudioManager::Instance().PlayMusic(AudioConst::HOME_BGM);
}

// A level entered from a popup over home (a welcome's play button, a mission's Go) finds nothing of home's
// over its board: what stands over home closes with it.
void MainBuildingState::OnExit() {
  HomeUIRuntime::MarkClosed();
  UGUIManager& ui = UGUIManager::Instance();
  for (const ELayers layer : {ELayers::NOTICE, ELayers::TAB}) ui.CloseLayer(layer);
  ui.CloseUI(UIStringConfig::MAIN_UI);
}

}  // namespace purlwick
