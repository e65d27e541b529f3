/*
 * Holds back a level's popup queue until the entry interstitial is over or skipped and the board
 * is in place. One of the Begin methods resets the two flags and deals with the ad; the load then
 * fills the queue through PrepareLevelEntryTasks and reports through TryStartEntry. Whichever side
 * ends last finds both flags set in StartEntryTask, which starts the queue, or first waits for the
 * startup loading page to go. The push prompt is offered just before that, with TryStartEntry as
 * its callback.
 */
#include "puzzle/page/flow/level_entry.h"

#include "app/flow/base_game.h"
#include "app/flow/main_game_base.h"
#include "app/flow/scene_singletons.h"
#include "app/loading/builtin_ui_component.h"
#include "app/popups/push_pop.h"
#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_data_manager.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/level_page.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

using Source = GameplayEntryInterstitialSource;

void Log(std::string_view pattern, const auto&... values) {
  DebugUtility::Log("[Interstitial RRR]", Format(pattern, values...));
}

Source ConsumeInitialSource() {
  const BaseGame* game = MainGameBase::Instance().GetPlayingGame();
  const EStartFrom from = game ? game->GetFrom() : EStartFrom::START_GAME;
  // Any other origin returns before the exchange below, so a pending source stays in place for a
  // later page. None does not stop the ad attempt; it falls to the GAMESTART placement.
  if (from != EStartFrom::BUILD_GAME && from != EStartFrom::LEVEL_RESULT) return Source::None;
  const Source pending = std::exchange(LevelEntry::pending_source, Source::None);
  if (pending != Source::None) return pending;
  return from == EStartFrom::LEVEL_RESULT ? Source::NextLevelStart : Source::HomeStart;
}

bool LoadingPageShowing() {
  const GameManager* game = GameManager::InstanceOrNull();
  return game && game->BuiltinUI && game->BuiltinUI->IsStartupLoadingShowing();
}

const char* PlacementOf(Source source) {
  switch (source) {
    case Source::Restart: return AdUnitIdConst::GAMERESTART;
    case Source::NextLevelStart: return AdUnitIdConst::SUCCESS;
    default: return AdUnitIdConst::GAMESTART;
  }
}

}  // namespace

void LevelEntry::BeginFirstLevel() {
  // Has to come first, because the ad attempt reads ad_at_end_. A restart does not settle it again
  // and keeps the level's earlier answer.
  FreezeInterPos(page_.LevelOneBased());
  TryShowFullAdInStart(ConsumeInitialSource());
}

void LevelEntry::BeginRestart() {
  ++ADManager::Instance().EnterGameplayCount;
  TryShowFullAdInStart(Source::Restart);
}

void LevelEntry::BeginWithoutInterstitial() {
  // The ad's half counts as done from the start, so the queue waits for the board alone.
  ad_finished_ = true;
  load_finished_ = false;
}

void LevelEntry::FreezeInterPos(int level_one_based) {
  // Off the main line the position is always the end, so those levels skip the entry ad.
  ad_at_end_ = !page_.IsMainLine() || GameAbData::IsGameplayEntryInterstitialSettlementPosition();
  Log("冻结当前关插屏位置：level={0}, settlement={1}", level_one_based, ad_at_end_);
}

void LevelEntry::TryShowFullAdInStart(Source source) {
  // The load flag is cleared as well, or the board of the attempt before would count as ready when
  // this ad ends.
  ad_finished_ = load_finished_ = false;
  const int level = page_.LevelOneBased();
  if (ad_at_end_) {
    Log("入口插屏立即尝试被跳过：当前关为结算插屏位，level={0}, source={1}", level, source);
    // With load_finished_ just cleared, this only records the ad's half; the queue still waits for
    // TryStartEntry.
    return MarkEntryInterstitialFinished();
  }
  ADManager& ads = ADManager::Instance();
  const char* placement = PlacementOf(source);
  const auto in_app_time = static_cast<float>(UserDataManager::Instance().InAppAccumulatedTime());
  Log("入口插屏调用前：level={0}, source={1}, adId={2}, elapsed={3}, adTip={4}", level, source, placement,
      in_app_time, GameAbData::AdTip());
  ads.TryShowFullAd(placement, level, Bound(this, [this] { MarkEntryInterstitialFinished(); }), in_app_time,
                    /*suppress_session_first_ad=*/true, level);
  Log("入口插屏调用返回：level={0}, source={1}, adId={2}, adShowing={3}", level, source, placement,
      ads.m_IsShowing);
}

void LevelEntry::MarkEntryInterstitialFinished() {
  ad_finished_ = true;
  // If the board is not ready yet, the prompt is left to TryStartEntry. If the prompt shows, its
  // callback carries the entry on.
  if (load_finished_ && TryShowPushPop()) return;
  StartEntryTask();
}

void LevelEntry::TryStartEntry() {
  // An ad in the way skips the prompt but not the lines below: the load is still recorded, and
  // MarkEntryInterstitialFinished can then go on from there.
  const bool ad_in_the_way =
      !ad_finished_ || UGUIManager::Instance().IsUIOpen(UIStringConfig::AD_VERTISEMENT_POP);
  if (!ad_in_the_way && TryShowPushPop()) return;
  load_finished_ = true;
  StartEntryTask();
}

bool LevelEntry::TryShowPushPop() {
  return page_.IsMainLine() &&
         PushPopUILogic::TryShowPushPop(page_.LevelOneBased(), Bound(this, [this] { TryStartEntry(); }));
}

void LevelEntry::StartEntryTask() {
  // The routine handle also serves as a guard: while one wait is running, a second call starts
  // neither another wait nor the queue.
  if (!IsFinished() || behind_loading_page_) return;
  if (LoadingPageShowing()) {
    behind_loading_page_ = StartRoutine(this, StartEntryTaskAfterLoadingPage());
    return;
  }
  TaskLinkManager::Instance().StartTask();
}

Task<> LevelEntry::StartEntryTaskAfterLoadingPage() {
  co_await WaitUntil([] { return !LoadingPageShowing(); });
  // The handle has to be emptied before the call below, which would otherwise take this wait as
  // still running and return.
  behind_loading_page_ = {};
  StartEntryTask();
}

void LevelEntry::DropEntryTasks() {
  DropQueue();
  ClearHudGuide();
}

void LevelEntry::DropQueue() {
  // Stopped first, so that a wait left over from this entry cannot start the queue once it has
  // been filled for the next level.
  behind_loading_page_.Stop();
  TaskLinkManager::Instance().StopAndResetQueue();
  for (const std::function<void()>& told : LevelEntryRows::Current().dropped) told();
}

void LevelEntry::ClearHudGuide() {
  if (GameUIPanelBase* hud = LevelState::Hud()) {
    hud->ClearToolGuide(/*notify_guide_finished=*/false);
    hud->DisableToolsGuideTimer();
  }
}

bool LevelEntry::PrepareLevelEntryTasks() {
  // A new entry ends the HUD's guide before it drops the queue, as a bomb does; a win drops the queue first.
  ClearHudGuide();
  DropQueue();
  // The rows share this one object in turn, so a flag set by one is seen by those after it. It
  // lives only for this call: a row whose task runs later must copy what it needs.
  LevelEntryFacts facts{.runtime = page_.runtime.get(),
                        .level = page_.LevelOneBased(),
                        .main_line = page_.IsMainLine(),
                        .restarted = page_.start == AttemptStart::Restarted,
                        .difficulty = [this] { return page_.LevelDifficulty(); }};
  for (const std::function<void(LevelEntryFacts&)>& row : LevelEntryRows::Current().tasks) row(facts);
  uses_.no_timer_prompt.Enqueue();
  EnqueueToolsGuideStartTask();
  uses_.dead_game.BeginAttempt();
  return facts.start_tips_shown;
}

// Idle countdowns begin only when the queue has got past the introductions.
void LevelEntry::EnqueueToolsGuideStartTask() {
  // Tied to the attempt and run only once a HUD exists. The task finishes as soon as the timers
  // are started, since it shows nothing to wait for.
  TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
      page_.attempt, TaskNameStringConfig::TASK_PURLWICK_TOOLS_GUIDE,
      TaskNamePriorityConfig::TASK_PURLWICK_TOOLS_GUIDE, [] { return LevelState::Hud() != nullptr; },
      [this](const TaskItemPtr& task) {
        StartLevelIdleTimers();
        task->SetAsFinish();
      }));
}

void LevelEntry::StartLevelIdleTimers() {
  // Needs the board view to exist, while the HUD may be missing. EnableToolsGuideTimer undoes the
  // stop made by ClearHudGuide at the start of the entry.
  page_.board->StartMotivateIdleTimer();
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->EnableToolsGuideTimer();
  uses_.move_hint.TryStartIdleTimer();
}

}  // namespace purlwick
