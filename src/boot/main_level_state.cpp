/*
 * Creates a LevelGame on a child node of the app root when the state is entered, and ends and
 * deletes it on exit. The state's argument tells where the player came from, which chooses the
 * screen report and how the loading page closes: at start-up it waits for the initial board,
 * otherwise it closes before the game is entered.
 */
#include "boot/main_level_state.h"

#include "app/flow/main_game_base.h"
#include "app/flow/scene_singletons.h"
#include "app/loading/builtin_ui_component.h"
#include "boot/level_game.h"
#include "features/missions/model/achievement_data_manager.h"
#include "framework/audio/audio_manager.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

using Source = analyze::ScrShow::SourceEnum;

void ReportScreen(Source source) {
  AnalyticsManager::Instance().ScrShow(analyze::ScrShow::ScrNameEnum::ScrNameGameScr, source);
}

}  // namespace

void MainLevelState::OnEnter(const Args& values) {
  const auto from = ArgsUtils::GetBaseVale(values, 0, EStartFrom::START_GAME);
  if (from == EStartFrom::BUILD_GAME) ReportScreen(Source::SourceHomepageScr);
  if (from == EStartFrom::LEVEL_RESULT) ReportScreen(Source::SourceGameEndScr);
  AudioManager::Instance().PlayMusic(AudioManager::GetMainGameMusicId());
  AchievementDataManager::OnMainStateEnter();

  auto& game = MainGameBase::Instance().GetNode().CreateChild("LevelGame").AddComponent<LevelGame>();
  m_Game = game;
  game.InitGame();
  game.SetFrom(from);
  if (from == EStartFrom::START_GAME) {
    // Set before EnterGame, so the callback is in place by the time the board can become ready.
    game.m_OnInitialBoardReady = [] {
      GameManager::Instance().BuiltinUI->FinishStartupLoading([] { ReportScreen(Source::SourceLoadingScr); });
    };
  } else {
    GameManager::Instance().BuiltinUI->FinishStartupLoading();
  }
  game.EnterGame();
}

void MainLevelState::OnExit() {
  // The member is emptied first, so a second exit finds null and does not end the game twice.
  const Ref<BaseGame> game = std::exchange(m_Game, nullptr);
  if (!game) return;
  game->EndGame();
  game->OnDelete();
}

}  // namespace purlwick
