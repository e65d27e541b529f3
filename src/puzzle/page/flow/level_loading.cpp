#include "puzzle/page/flow/level_loading.h"

#include <algorithm>
#include <stdexcept>

#include "app/flow/main_game_base.h"
#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "base/time.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "player/level_restart_record.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/bubble/bubble_logic.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/flow/board_choice.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/required_asset_loader.h"

namespace purlwick {
namespace {

using Assets = PurlwickAssetUtility;
using Halfway = SavedProgress::Halfway;

constexpr char kLevelLoadFailedToastKey[] = "level_load_failed";
// The toast stays for 2.4 s.
constexpr double kLevelLoadFailedReadingSeconds = 2;

void Log(std::string_view pattern, const auto&... values) {
  DebugUtility::Log("MvpGamePageController", Format(pattern, values...));
}

// Logs how long each phase of an apply took.
class PhaseLog {
 public:
  void Done(std::string_view phase, const std::string& detail = {}) {
    const double now = Time::Realtime();
    Log("ApplyLevelAsset {0}完成：{1}elapsed={2:0.000}s, total={3:0.000}s", phase, detail,
        now - std::exchange(phase_start_, now), Total());
  }
  double Total() const { return Time::Realtime() - start_; }

 private:
  double start_ = Time::Realtime();
  double phase_start_ = start_;
};

// The area of the level's largest goal piece, whose leaving earns special praise.
int ResolveLevelMaxActualMotivateArea(const MvpLevelConfig* level) {
  if (!level) return 0;
  size_t area = 0;
  for (const MvpPieceConfig& piece : level->pieces) {
    if (piece.pieceBehavior == PieceBehaviorType::Goal) area = std::max(area, piece.footprint.size());
  }
  return static_cast<int>(area);
}

}  // namespace

void LevelLoading::RequestLoadLevel(int index, bool disable_level_ab_override) {
  Begin({.index = index, .as_authored = disable_level_ab_override});
}

void LevelLoading::RestartCurrentLevel() {
  // A level won is saved as won, the next one current and its rewards paid: playing it again would set the
  // player back to it and pay for it twice. Its win goes on to its page, as it would had nothing been
  // pressed.
  if (uses_.win.IsWon()) return;
  DeadGameFlow::CloseDeadGameIfOpen();
  page_.front.ClearPopCount();
  if (loading_) return;

  if (page_.IsMainLine()) {
    LevelRestartRecord::MarkMainLevelRestarted(page_.LevelOneBased());
    if (Assets::ShouldClearPersistedBoardForLevel(page_.LevelOneBased(), page_.json_level_id)) {
      uses_.saves.ClearInitialBoardSnapshot();
    }
  }
  if (auto* bubble = LogicManager::Find<BubbleItemUILogic>()) bubble->OnRestartCurrentLevel();
  if (!page_.IsMainLine()) PageHooks::Current().journey_restarted();
  uses_.entry.BeginRestart();
  uses_.analytics.ReportRestart();
  uses_.stage.CancelSwitch();
  ClearRunBoard();
  page_.board->ClearLightHintPresentation();
  uses_.saves.ClearSavedRuntimeProgress(Halfway::Keep);
  Begin({.index = page_.level_index, .is_restart = true});
}

bool LevelLoading::TryJumpToLevelForDebug(int level_one_based, std::string& error) {
  error.clear();
  if (level_one_based < 1) error = Format("目标关卡必须大于等于 1，当前输入：{0}", level_one_based);
  if (loading_) error = kBusyText;
  if (!error.empty()) return false;

  uses_.stage.CancelSwitch();
  ClearRunBoard();
  page_.board->ClearLightHintPresentation();
  uses_.saves.ClearSavedRuntimeProgress(Halfway::Clear);
  uses_.saves.ClearInitialBoardSnapshot();
  LevelRestartRecord::ClearMainLevelRestarted(level_one_based);
  uses_.entry.DropEntryTasks();
  uses_.entry.BeginWithoutInterstitial();
  RequestLoadLevel(level_one_based - 1, true);
  return true;
}

void LevelLoading::Begin(Request request) {
  if (!page_.CanHandleAsyncLoadCallback()) return;
  const double now = Time::Realtime();
  Log("RequestLoadLevel 开始：index={0}, disableLevelAbOverride={1}, templateSetReady={2}, isLoading={3}",
      request.index, request.as_authored, PurlwickRequiredAssetLoader::IsRequiredTemplateSetReady(),
      loading_);
  if (loading_) return Log("RequestLoadLevel 跳过：当前正在加载，elapsed={0:0.000}s", Time::Realtime() - now);
  if (request.index < 0) throw std::out_of_range(Format("非法关卡索引：{0}", request.index));

  uses_.guide.Clear();
  uses_.no_timer_prompt.Reset();
  PageHooks::Current().collect_forget_last_settlement();
  uses_.win.Cancel();
  // Whatever the attempt before held over the board goes with it, the win's touch mask first of all: a
  // restart from the settings while the won level's cats still fly keeps this HUD.
  if (GameUIPanelBase* hud = LevelState::Hud()) hud->ResetTouchMask();
  DropStaleSaves(request);

  loading_ = true;
  GrtEventModel::Instance().OnGameStart();
  page_.level_index = request.index;
  page_.difficulty = {};
  uses_.saves.SaveLevelIndex(request.index);
  if (!request.is_restart) uses_.entry.FreezeInterPos(page_.LevelOneBased());
  MvpGamePageController::RefreshGameplayBannerForLevel(page_.LevelOneBased());
  StartRoutine(this, Load(request, now));
}

void LevelLoading::DropStaleSaves(const Request& request) {
  if (!page_.IsMainLine() || request.is_restart) return;
  if (page_.runtime && request.index != page_.level_index)
    uses_.saves.ClearSavedRuntimeProgress(Halfway::Clear);
  const int saved_file = LevelRecord() ? LevelRecord()->PurlwickSavedProgressConfigLevel : 0;
  if (Assets::ShouldClearPersistedBoardForLevel(request.index + 1, saved_file)) {
    uses_.saves.ClearSavedRuntimeProgress(Halfway::Keep);
    uses_.saves.ClearInitialBoardSnapshot();
  }
}

Task<> LevelLoading::Load(Request request, double requested_at) {
  // Both are asked for before either is awaited. After the first level the templates are at hand.
  const CompletionSource<std::shared_ptr<const BoardTemplateSet>> templates_arrived;
  PurlwickRequiredAssetLoader::LoadPurlwickRequiredTemplateSet(
      this, [templates_arrived](std::shared_ptr<const BoardTemplateSet> set) {
        templates_arrived.SetResult(std::move(set));
      });
  const LoadedLevel level = co_await LoadLevelConfig(request, requested_at);
  const std::shared_ptr<const BoardTemplateSet> templates = co_await templates_arrived;
  if (!page_.CanHandleAsyncLoadCallback()) co_return;

  loading_ = false;
  if (!templates) throw std::logic_error("Purlwick 预制体集合加载失败，无法启动关卡。");
  if (!level.config) {
    // The board still on screen is not this level's, and must not be saved as if it were.
    ClearRunBoard();
    DebugUtility::LogError(
        Format("[MvpGamePageController] 关卡加载失败：displayLevel={0}, jsonLevelId={1}, isJourney={2}",
               page_.LevelOneBased(), level.json_level_id, !page_.IsMainLine()));
    // A page without a board has nothing to tap: the player is told, and taken home once they have read it. A
    // download that brought a broken file has been set aside by now, and home is where the game starts again
    // without it.
    ToastUILogic::ShowMsg(kLevelLoadFailedToastKey);
    co_await DelayRealtime(kLevelLoadFailedReadingSeconds);
    MainGameBase* root = MainGameBase::InstanceOrNull();
    if (root && page_.CanHandleAsyncLoadCallback())
      root->SwitchGame(MainScreen::MainBuildingState, EStartFrom::LEVEL_GAME_FAIL);
    co_return;
  }
  if (level.snapshot.IsValid()) page_.difficulty = level.snapshot;
  page_.json_level_id = std::max(level.json_level_id, 0);
  Apply(*level.config, *templates, request);
  Log("RequestLoadLevel 完成：displayLevel={0}, total={1:0.000}s", request.index + 1,
      Time::Realtime() - requested_at);
}

CompletionSource<LoadedLevel> LevelLoading::LoadLevelConfig(const Request& request, double requested_at) {
  const CompletionSource<LoadedLevel> arrived;
  const int level = page_.LevelOneBased();
  const double waited = Time::Realtime() - requested_at;
  if (!page_.IsMainLine()) {
    // A journey page counts its levels by their files.
    Log("RequestLoadLevel 准备加载 Journey 关卡配置：displayLevel={0}, jsonLevelId={0}, elapsed={1:0.000}s",
        level, waited);
    Assets::LoadJourneyLevelAsset(this, level, [arrived, level](std::optional<MvpLevelConfig> config) {
      arrived.SetResult({std::move(config), level, {}});
    });
    return arrived;
  }
  const int config_level = Assets::GetLevelConfigId(level);
  Log("RequestLoadLevel 准备加载主线关卡配置：displayLevel={0}, levelId={1}, elapsed={2:0.000}s", level,
      config_level, waited);
  const auto load = request.as_authored ? Assets::LoadMainLevelAssetWithoutElementGuideReplacement
                                        : Assets::LoadMainLevelAsset;
  load(this, config_level, [arrived](LoadedLevel loaded) { arrived.SetResult(std::move(loaded)); });
  return arrived;
}

void LevelLoading::Apply(const MvpLevelConfig& source, const BoardTemplateSet& templates,
                         const Request& request) {
  PhaseLog phases;
  const bool allow_saved = !request.is_restart && !request.as_authored;
  Log("ApplyLevelAsset 开始：configLoaded=True, allowSavedProgress={0}, levelIndex={1}", allow_saved,
      request.index);
  ClearRunBoard();

  BoardChoice choice = ChooseBoard(page_, uses_.saves, source, allow_saved, request.is_restart);
  const bool continued = choice.from == BoardChoice::From::SavedProgress;
  if (!continued) {
    // The page counts a journey level by its file; the features that put content into it, by the journey.
    const int level = page_.IsMainLine() ? page_.LevelOneBased() : PageHooks::Current().journey_level();
    PageHooks::Current().prepare_board(choice.board, page_.IsMainLine(), level, request.is_restart,
                                       Assets::IsElementLevelJson(page_.json_level_id));
  }
  page_.start = continued            ? AttemptStart::Continued
                : request.is_restart ? AttemptStart::Restarted
                                     : AttemptStart::New;
  phases.Done("读取存档", Format("hasSavedProgress={0}, ", continued));

  CreateRuntime(choice, request.is_restart);
  phases.Done("创建 Runtime ");
  BindViews(choice, templates);
  phases.Done("ViewBinder.Bind ");
  page_.input->Bind(*page_.runtime, kCellSize, page_.BoardOrigin(), *page_.board);
  uses_.move_hint.Bind();
  phases.Done("Bind 后数据准备");
  if (GameUIPanelBase* hud = LevelState::Hud(); hud && !page_.IsMainLine()) hud->ResetJourneyTimer();
  uses_.stage.FitBoard();
  phases.Done("相机对齐", Format("isRestart={0}, ", request.is_restart));

  uses_.guide.Refresh(templates.FirstLevelGuideTemplate.get());
  page_.board->SetToolHighlightActive(PurlwickToolKind::None);
  uses_.win.Reset();
  uses_.lock_regions.Tick();
  if (page_.IsMainLine()) AbTestManager::Instance().TriggerLevelStartDyeing(page_.LevelOneBased());
  page_.tools->OnLevelLoaded();
  page_.front.InitialBoardReady.Emit();
  phases.Done("NotifyInitialBoardReady ");

  uses_.analytics.ReportGameStart(choice.initial ? &*choice.initial : nullptr);
  // Without a saved board the next launch deals a fresh one, and would lock again what an ad has opened.
  if (request.is_restart && !choice.board.unlockedPieceLockCells.empty())
    uses_.saves.PersistRuntimeProgressIfNeeded();
  const bool shows_start_tips = uses_.entry.PrepareLevelEntryTasks();
  PageHooks::Current().gameplay_started(page_.start == AttemptStart::New);
  if (GameUIPanelBase* hud = LevelState::Hud()) {
    hud->RefreshLevelData(page_.LevelOneBased(), page_.LevelDifficulty(), page_.runtime.get());
    // A journey level's row of event chips, which has just been filled, keeps the board below it.
    if (!page_.IsMainLine()) uses_.stage.AlignCamera();
    if (page_.IsMainLine()) PageHooks::Current().main_line_entry_presentation(*hud, shows_start_tips);
  }
  const bool slides_in = uses_.stage.IsSwitching();
  if (slides_in) {
    uses_.stage.SlideIn([this] { uses_.entry.TryStartEntry(); });
  } else {
    uses_.entry.TryStartEntry();
  }
  Log("ApplyLevelAsset 完成：continuedFromSave={0}, playInlineBoardSwitchAnimation={1}, total={2:0.000}s",
      continued, slides_in, phases.Total());
}

void LevelLoading::CreateRuntime(const BoardChoice& choice, bool is_restart) {
  uses_.replay.BeginAttempt(choice.board);
  page_.runtime = std::make_shared<MvpLevelRuntime>(choice.board);
  // A new attempt's chips go into its first board, which a restart deals again.
  if (choice.IsFresh() && !choice.holds_back_bonus)
    PageHooks::Current().collect_initialize_level(*page_.runtime, /*can_initialize=*/true,
                                                  Assets::IsElementLevelJson(page_.json_level_id));
  if (choice.IsFresh())
    uses_.saves.SaveInitialBoardSnapshot(page_.runtime->BuildSnapshotConfig(), !is_restart);
  uses_.solver.CreateSession();
  uses_.bombs.Bind();
  uses_.events.Bind();
  uses_.collect.InitializeCollectLevelTimer(page_.start == AttemptStart::Continued);
}

void LevelLoading::BindViews(const BoardChoice& choice, const BoardTemplateSet& templates) {
  const bool is_guide_level =
      Assets::IsElementLevelJson(page_.json_level_id) || (page_.IsMainLine() && page_.level_index == 0);
  page_.board->ClearLightHintPresentation();
  page_.board->Bind(page_.runtime, kCellSize, page_.BoardOrigin(), templates,
                    /*reuse_board_views=*/page_.start == AttemptStart::Restarted,
                    ResolveLevelMaxActualMotivateArea(choice.Beginning()),
                    /*suppress_color_complete=*/is_guide_level);
  uses_.lock_regions.Bind();
  if (page_.start == AttemptStart::Continued) uses_.light_hint.RestoreSavedTargets();
}

void LevelLoading::ClearRunBoard() {
  page_.attempt.Reset();
  uses_.guide.Clear();
  uses_.move_hint.Clear();
  uses_.bombs.Unbind();
  uses_.collect.ReleaseCollectLevelTimer();
  uses_.solver.CancelSession();
  uses_.dead_game.CancelChecks();
  uses_.solver_debug.Cancel();
  if (page_.tools && !page_.closing) page_.tools->ClearActiveTool();
  if (page_.input) page_.input->UnbindForClear();
  page_.runtime = nullptr;
}

}  // namespace purlwick
