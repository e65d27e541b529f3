/*
 * Joins the level page to the engine and to the rest of the game: engine callbacks and outside
 * calls arrive here and are passed on to the parts held by LevelPage, which do the work. Awake
 * finds the board, wires the parts and requests the first level; Update ticks the parts that run
 * on time; losing focus, quitting and being destroyed all save through PersistOnLeaving. instance_
 * names the current page and decides whether OnDestroy may tear anything down. The runtime comes
 * and goes with the attempts, so the getters that read it have an answer for when there is none.
 */
#include "puzzle/page/game_page_controller.h"

#include <algorithm>
#include <stdexcept>

#include "app/flow/main_game_base.h"
#include "app/flow/play_data.h"
#include "base/format.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/bubble/bubble_data_manager.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/hud/praise/motivational_controller.h"
#include "puzzle/page/flow/speed_up.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/required_asset_loader.h"

namespace purlwick {
namespace {

// Beside the page: for a frame, the last level's may still be in the scene.
MvpLevelViewBinder& FindBoardView(const Node& page) {
  const Node* root = page.Find("../BoardRoot");
  // Both errors leave Awake at its first step, before instance_ is set, so a page without a board
  // view never becomes the current one.
  if (!root) throw std::logic_error("场景中缺少节点：BoardRoot");
  auto* view = root->GetComponent<MvpLevelViewBinder>();
  if (!view) throw std::logic_error("BoardRoot 缺少组件 MvpLevelViewBinder");
  return *view;
}

// An empty one between attempts.
const MvpLevelConfig& Description(const LevelPage& page) {
  // Static, so the reference handed out stays valid. A reference to a runtime's own description
  // lasts only as long as that runtime.
  static const MvpLevelConfig none;
  return page.runtime ? page.runtime->Config() : none;
}

// The reader is a pointer to one of MotivationalController's countdown getters, so both countdowns
// share these checks. Empty when the board has no praise, has praise of another type, or the timer
// has not started; the board itself must be there.
std::optional<float> PraiseCountdown(const LevelPage& page, auto read) {
  const auto* praise = dynamic_cast<const MotivationalController*>(page.board->Praise());
  if (!praise || !(praise->*read)().TimerStarted) return std::nullopt;
  return (praise->*read)().RemainingSeconds;
}

}  // namespace

// ---- Life cycle

MvpGamePageController::MvpGamePageController() : page_(std::make_unique<LevelPage>(*this)) {}

// Defined here, where LevelPage is complete, as its unique_ptr needs in order to delete it.
MvpGamePageController::~MvpGamePageController() = default;

// Neither of these belongs to a page: they are shared state that a new page would otherwise take
// over from the last one.
void MvpGamePageController::ResetRunState() {
  LevelEntry::pending_source = GameplayEntryInterstitialSource::None;
  PurlwickAdIdleTimerExclude::Reset();
}

Task<> MvpGamePageController::WaitForBoardTemplates() {
  return PurlwickRequiredAssetLoader::WaitForRequiredTemplateSet();
}

// Input, tools and events are in place before the load is requested, so the first level finds its
// page wired. A journey's file number counts from 1 and the index from 0: file 7 gives index 6,
// and file 0 is held at 0 instead of giving -1.
void MvpGamePageController::Awake() {
  LevelPage& page = *page_;
  page.board = FindBoardView(GetNode());
  page.play_type = MainGameBase::CurrentPlayType();
  // A journey page counts its levels by their files.
  page.level_index = page.IsMainLine() ? SavedProgress::ReadSavedLevelIndex()
                                       : std::max(PageHooks::Current().journey_level_file() - 1, 0);
  // Taking the place here also disowns an earlier page that is still in the scene: its OnDestroy
  // finds another instance and leaves this one's state alone.
  instance_ = this;
  page.input = GetNode().GetOrAddComponent<MvpInputController>();
  page.tools = GetNode().GetOrAddComponent<PurlwickToolController>();
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->AttachToolController(*page.tools);
  page.events.Connect();

  // The entry is told before the load is requested, the same order WinFlow keeps when it brings in
  // the next board.
  page.entry.BeginFirstLevel();
  page.loading.RequestLoadLevel(page.level_index);
  PageHooks::Current().page_created();
  if (LevelRecord()) UserLevelDataModelManager::Instance().SetFirstPlay();
}

// Runs in every frame, whether the level is loading, in play or won; the page makes no distinction
// for its parts.
void MvpGamePageController::Update() {
  page_->analytics.Tick();
  page_->lock_regions.Tick();
  SettlementAnimSpeedUp::Tick();
  page_->bombs.Tick();
  page_->collect.Tick();
  page_->move_hint.Tick();
}

// A pause is treated as a loss of focus, with the sense turned round: paused true arrives as
// focused false. The idle timer hears of the pause first, so that the Refresh at the end of
// OnApplicationFocus already counts with it. Where the platform sends both events, the body below
// runs twice.
void MvpGamePageController::OnApplicationPause(bool paused) {
  PurlwickAdIdleTimerExclude::SetApplicationPaused(paused);
  OnApplicationFocus(!paused);
}

// Does nothing once the page is closing, so a focus event during shutdown cannot start the clocks
// or save again. The paused flag is written before the parts are told, so one that reads it back
// sees the new state.
void MvpGamePageController::OnApplicationFocus(bool focused) {
  if (page_->closing) return;
  page_->paused = !focused;
  page_->collect.NotifyApplicationPauseChanged(!focused);
  page_->analytics.RefreshClock();
  // No frame may run before the return, so the idle books must note the moment now.
  PurlwickAdIdleTimerExclude::Refresh();
  // Saved on leaving, not on return: an app in the background can be killed without another
  // callback.
  if (!focused) page_->saves.PersistOnLeaving();
}

// OnDestroy calls this too, so on one page it can run twice when the app quits; whatever is added
// here must bear repeating. The flag goes up first to shut out later focus events.
void MvpGamePageController::OnApplicationQuit() {
  page_->closing = true;
  page_->analytics.ReportGameEndIfNeeded(AttemptEnd::Quit);
  page_->saves.PersistOnLeaving();
}

// Reports and saves first, while the board and its runtime are still there to read, and only then
// takes them down.
void MvpGamePageController::OnDestroy() {
  if (instance_ != this) return;
  LevelPage& page = *page_;
  OnApplicationQuit();
  // Ended here in any case; WinFlow::Cancel below ends it only for a won level.
  SettlementAnimSpeedUp::End();
  // Only a journey level left unfinished counts as quit for the bubble data.
  if (!page.IsMainLine() && !page.win.IsWon()) {
    BubbleItemDataManager* bubble = BubbleItemDataManager::InstanceOrNull();
    if (bubble && bubble->IsBound()) bubble->OnQuitCurrentLevel();
  }
  // Stopped before the board is cleared, because the win routine may still be waiting on that
  // board's animations.
  page.win.Cancel();
  page.loading.ClearRunBoard();
  SetGameplayBannerVisible(false);
  // Only a page hears of the return from the background.
  PurlwickAdIdleTimerExclude::SetApplicationPaused(false);
  // Given up last, so that the steps above still run with this page as the current one.
  instance_ = nullptr;
}

// ---- The level

void MvpGamePageController::RequestLoadLevel(int index, bool disable_level_ab_override) {
  page_->loading.RequestLoadLevel(index, disable_level_ab_override);
}
void MvpGamePageController::RestartCurrentLevel() { page_->loading.RestartCurrentLevel(); }

bool MvpGamePageController::IsJourney() const { return !page_->IsMainLine(); }
bool MvpGamePageController::IsLoading() const { return page_->loading.IsLoading(); }
bool MvpGamePageController::IsLevelWon() const { return page_->win.IsWon(); }
int MvpGamePageController::CurrentLevelOneBased() const { return page_->LevelOneBased(); }
int MvpGamePageController::CurrentLoadedJsonLevelId() const { return page_->json_level_id; }
int MvpGamePageController::GetCurrentLevelElapsedSeconds() const { return page_->analytics.ElapsedSeconds(); }
float MvpGamePageController::CalculateFinishProgress() const {
  return static_cast<float>(page_->analytics.Progress());
}
// Null between attempts. The page keeps ownership, so callers should ask again after a load and
// not hold on to the pointer.
MvpLevelRuntime* MvpGamePageController::Runtime() const { return page_->runtime.get(); }
MvpLevelViewBinder* MvpGamePageController::ViewBinder() const { return page_->board.Get(); }
MvpInputController* MvpGamePageController::InputController() const { return page_->input.Get(); }
bool MvpGamePageController::AcceptsBoardInput() const { return page_->input && page_->input->AcceptsDrags(); }

// Without a runtime there is no board origin to ask for, and the grid is laid out from a default
// Vec2.
Vec2 MvpGamePageController::CellToWorld(Cell cell) const {
  return MvpCoordConverter::GridToWorld(cell, kCellSize, page_->runtime ? page_->BoardOrigin() : Vec2{});
}

// ---- Boosters

void MvpGamePageController::PrepareBoosterCountForUpcomingToolUse() {
  // A flag and not a count: preparing twice is the same as once, and one clear takes it back.
  page_->analytics.SetBoosterPending(true);
}
void MvpGamePageController::ClearPendingBoosterCountForProgressReport() {
  page_->analytics.SetBoosterPending(false);
}
void MvpGamePageController::RecordToolUsed(PurlwickToolKind kind) { page_->events.RecordToolUsed(kind); }
void MvpGamePageController::RecordPraise() { page_->analytics.RecordPraise(); }
PurlwickSessionReplayRecords& MvpGamePageController::SessionReplay() { return page_->replay.Records(); }

void MvpGamePageController::RecordLockRegionsUnlocked() { SessionReplay().RecordMapHole(1, 0); }

// Counted before saving, so the stored progress includes this use.
void MvpGamePageController::RecordGameProgressBoosterUsed() {
  page_->analytics.RecordGameProgressBoosterUsed();
  page_->saves.PersistRuntimeProgressIfNeeded();
}

// Every result is offered to analytics, but only a success that was in fact reported goes on to
// the lock regions and the missions.
void MvpGamePageController::RecordBoosterUse(PurlwickToolKind kind, BoosterTarget target, int area,
                                             BoosterSource source, std::optional<int> guide_state_override,
                                             BoosterResult result) {
  // An override wins by being present, so a given 0 is kept and does not fall back to the active
  // tool. Without tools the state is 0.
  const int guide_state =
      guide_state_override.value_or(page_->tools ? page_->tools->ActiveToolGuideState() : 0);
  const bool reported = page_->analytics.ReportBoosterUse(kind, {.Result = result,
                                                                 .Source = std::move(source),
                                                                 .Target = std::move(target),
                                                                 .Area = area,
                                                                 .GuideState = guide_state});
  if (!reported || result != BoosterResult::ResultSuccess) return;
  page_->lock_regions.NotifyBoosterUsed();
  page_->events.ReportBoosterToMissions(kind, area);
}

void MvpGamePageController::RecordSessionReplayToolUse(PurlwickToolKind kind,
                                                       PurlwickSessionToolTargetKind target_kind,
                                                       int target_id, Cell target_cell,
                                                       int secondary_target_id) {
  // The record wants the second target id before the cell, the reverse of this method's
  // parameters.
  SessionReplay().RecordToolUse(
      {kind, target_kind, target_id, secondary_target_id, target_cell, page_->replay.ElapsedMilliseconds()});
}

void MvpGamePageController::RebuildHintSessionAfterBoardMutation(const MvpLevelRuntime& runtime) {
  // Compared by address: a late call from an earlier attempt's runtime must not disturb the solver
  // of the current one.
  if (&runtime != Runtime()) return;
  // The verdict was reached on the board as it was before the change.
  page_->dead_game.DiscardVerdict();
  page_->solver.RebuildSessionWhenStable();
}

void MvpGamePageController::TryUseLightHint(PurlwickToolController& tool_controller, BoosterSource source,
                                            int guide_state) {
  page_->light_hint.TryUse({tool_controller, std::move(source), guide_state});
}

bool MvpGamePageController::IsLightHintSolving() const { return page_->light_hint.IsSolving(); }

void MvpGamePageController::CancelPendingLightHintAndRefund() {
  // Acts only while a hint is being solved, through the same session rebuild that follows a board
  // mutation.
  if (IsLightHintSolving()) page_->solver.RebuildSessionWhenStable();
}

// ---- Popups and ads

void MvpGamePageController::CloseDeadGameIfOpen() { DeadGameFlow::CloseDeadGameIfOpen(); }
void MvpGamePageController::HandleRewardDeadGamePopupOpened() {
  DeadGameFlow::HandleRewardDeadGamePopupOpened();
}
void MvpGamePageController::PlayDeadGameMagnetFly(Vec2 start_world) {
  DeadGameFlow::PlayDeadGameMagnetFly(start_world);
}
void MvpGamePageController::ResumeBombTimers() { page_->bombs.ResumeBombTimers(); }
void MvpGamePageController::ResumeCollectLevelTimer() { page_->collect.ResumeCollectLevelTimer(); }
void MvpGamePageController::NotifyCollectRewardedAdEnded() { page_->collect.NotifyRewardedAdEnded(); }
bool MvpGamePageController::IsCollectLevelTimedOut() const { return page_->collect.IsTimedOut(); }
int MvpGamePageController::CollectLevelTimerRemainingSeconds() const {
  return page_->collect.RemainingSeconds();
}
// Kept on LevelEntry and not on this page, so it stays until it is replaced or ResetRunState puts
// it back to None.
void MvpGamePageController::SetInterstitialSource(GameplayEntryInterstitialSource source) {
  LevelEntry::pending_source = source;
}

// Does nothing when there is no ad manager, so teardown can call it at any time.
void MvpGamePageController::SetGameplayBannerVisible(bool visible) {
  if (ADManager* ads = ADManager::InstanceOrNull())
    ads->SetGameplayBannerExpectedVisible(AdUnitIdConst::BANNER1, visible);
}

// The manager's existence is checked before it is asked about the level. The layout is refreshed
// after the state is set, and for a hidden banner as well, since the HUD's room changes either
// way.
void MvpGamePageController::RefreshGameplayBannerForLevel(int level_one_based) {
  SetGameplayBannerVisible(ADManager::HasInstance() && ADManager::Instance().CanShowBanner(level_one_based));
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->RefreshGameplayBannerLayout();
}

// ---- Event content

CollectChipType MvpGamePageController::GetCollectChipType() const {
  return Description(*page_).collectChipType;
}
// The number collected, not the number in the level: with 3 collected and 2 still on the board
// this gives 3, and the debug win adds the 2 to make 5.
int MvpGamePageController::GetCollectChips() const { return Description(*page_).collectChipNum; }
int MvpGamePageController::GetAssignedCollectChipCount() const {
  return Description(*page_).GetCollectChipAssignedCount();
}
// Asks for the level's total, so it holds from the start, while GetFennowCupChipsCount may still
// be 0.
bool MvpGamePageController::HasFennowCupChips() const {
  return Description(*page_).fennowCupCatTotalCount > 0;
}
// WinFlow copies this and the count into the record just before the win screen opens, so the
// runtime has to last until then.
FennowCupType MvpGamePageController::GetFennowCupChipsType() const {
  return Description(*page_).fennowCupType;
}
int MvpGamePageController::GetFennowCupChipsCount() const { return Description(*page_).fennowCupCatNum; }
bool MvpGamePageController::HasPinataGuideTarget() const {
  return page_->board && page_->board->HasPinataGuideTarget();
}

void MvpGamePageController::SetCollectChipHighlightActive(bool active) {
  if (page_->board) page_->board->SetCollectChipHighlightActive(active);
}

void MvpGamePageController::SetPinataGuideHighlightActive(bool active) {
  if (page_->board) page_->board->SetPinataGuideHighlightActive(active);
}

// Empty without a board view, so callers need to handle a missing height and not take it for 0.
std::optional<float> MvpGamePageController::TryGetHighestCollectChipTopScreenY() const {
  return page_->board ? page_->board->TryGetHighestCollectChipTopScreenY() : std::nullopt;
}

std::optional<float> MvpGamePageController::TryGetPinataTopScreenY() const {
  return page_->board ? page_->board->TryGetPinataTopScreenY() : std::nullopt;
}

// ---- Analytics and debugging

int MvpGamePageController::BackgroundInvalidSteps() const {
  // The present run of wrong moves, not the attempt's total.
  return page_->analytics.Stats().wrong_moves_in_a_row;
}
void MvpGamePageController::ReportGameProgressOnAppBackground() { page_->analytics.ReportAppBackground(); }

LevelDebugState MvpGamePageController::GetLevelDebugStateOrDefault() {
  if (!instance_ || !instance_->page_->analytics.HasStarted()) return {};
  const LevelPage& page = *instance_->page_;
  // The record outlives the win until WinFlow is reset, so its level is compared as text with the
  // page's: a record of "12" is passed over once the page is at 13, and the live numbers are
  // given. A journey win leaves no record and also gets the live numbers.
  const CurrentLevelData* won = page.win.Record();
  if (won && won->LevelId == ToText(page.LevelOneBased()))
    return {page.LevelOneBased(), won->PlayTime, won->StepCount, true, true};
  return {page.LevelOneBased(), page.analytics.ElapsedSeconds(), page.analytics.Stats().moves, false, true};
}

MoveHintCountdownDebug MvpGamePageController::GetMoveHintCountdownDebug() const {
  return page_->move_hint.GetCountdownDebug();
}
std::string MvpGamePageController::GetHalfwayPromptDebugText() const { return page_->halfway.DebugText(); }

std::optional<float> MvpGamePageController::GetMotivateIdleCountdownDebug() const {
  return PraiseCountdown(*page_, &MotivationalController::GetIdleCountdownDebug);
}

std::optional<float> MvpGamePageController::GetAb1ComboWindowCountdownDebug() const {
  return PraiseCountdown(*page_, &MotivationalController::GetAb1ComboWindowCountdownDebug);
}

bool MvpGamePageController::TryGetMapHoleCountdownDebug(float& remaining_seconds, bool& timer_started) const {
  return page_->lock_regions.TryGetCountdownDebug(remaining_seconds, timer_started);
}

// Goes through HandleLevelCompleted as a played win does, so the result steps run for real.
// Refused, with the reason in error, during a load, without a runtime, or once the level is won or
// failed by a bomb.
bool MvpGamePageController::TryCompleteCurrentLevelForDebug(std::string& error,
                                                            std::optional<int> elapsed_seconds_override) {
  return page_->win.TryCompleteForDebug(error, elapsed_seconds_override);
}

bool MvpGamePageController::TryJumpToLevelForDebug(int level_one_based, std::string& error) {
  return page_->loading.TryJumpToLevelForDebug(level_one_based, error);
}

bool MvpGamePageController::TryPrintSolvedRouteForDebug() {
  return page_->solver_debug.TryPrintSolvedRoute();
}
bool MvpGamePageController::TryPrintAndExecuteHintStepForDebug() {
  return page_->solver_debug.TryPrintAndExecuteHintStep();
}
bool MvpGamePageController::TryAutoSolveCurrentLevelForDebug() {
  // The flag is all that tells this from the stepping call below, which passes true.
  return page_->solver_debug.TryAutoSolve(false);
}
bool MvpGamePageController::TryStepAutoSolveCurrentLevelForDebug() {
  return page_->solver_debug.TryAutoSolve(true);
}
bool MvpGamePageController::TryCheckCurrentDeadlockForDebug() {
  return page_->solver_debug.TryCheckCurrentDeadlock();
}

}  // namespace purlwick
