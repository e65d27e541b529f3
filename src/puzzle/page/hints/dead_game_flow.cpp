/*
 * Starts a background solvability search when few pieces are left, and turns a proof that the
 * board is lost into a popup. Control runs from Schedule through CheckWhenReady, BeginCheck and
 * HandleVerdict to Present and ShowPopup. Frames pass between these stages, so the conditions are
 * tested again on the way. schedule_version_ retires checks that still wait to start, verdict_
 * detaches whatever hangs on a search that no longer counts, and conclusive_ stops further checks.
 */
#include "puzzle/page/hints/dead_game_flow.h"

#include "base/debug_utility.h"
#include "framework/storage/storage_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/app_events.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/task_names.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/hud/popups/dead_game.h"
#include "puzzle/levels/dead_game_detection.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/solver/hint_session.h"

namespace purlwick {
namespace {

using Verdict = PurlwickSolvabilityVerdict;

void Log(std::string_view pattern, const auto&... values) {
  DebugUtility::Log("[PurlwickDeadlockAuto] " + Format(pattern, values...));
}

void Warn(std::string_view pattern, const auto&... values) {
  DebugUtility::LogWarning("[PurlwickDeadlockAuto] " + Format(pattern, values...));
}

// Having shown the popup makes the gift owed, and having granted it settles the debt, so repeated
// calls give the magnets once.
void GrantFirstHelpIfOwed() {
  const LevelData* stored = LevelRecord();
  if (!stored || !stored->PurlwickHasShownDeadGameHelp || stored->PurlwickHasGrantedDeadGameHelp) return;
  // The magnets and the flag must reach the save together: with only one of them stored, a restart
  // would repeat the gift or lose it.
  const SaveTogether together;
  UserPropDataManager::Instance().AddProp(ResourceIdConfig::PurlwickMagnet,
                                          DeadGameFlow::DeadGameFirstShowMagnetCount,
                                          analyze::PropertyChange::SourceEnum::SourceDeadGame);
  EditLevelRecord([](LevelData& record) { record.PurlwickHasGrantedDeadGameHelp = true; });
}

}  // namespace

DeadGameFlow::DeadGameFlow(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

DeadGameFlow::~DeadGameFlow() = default;

void DeadGameFlow::BeginAttempt() {
  const bool continued = page_.start == AttemptStart::Continued;
  // The stored flag counts only for a board taken up again. A fresh attempt starts with no
  // conclusion.
  conclusive_ = continued && page_.runtime->Config().deadGameCheckConclusive;
  // The game may have ended between the popup and its gift.
  GrantFirstHelpIfOwed();
  // A fresh board gets its first check when a goal piece goes. A continued one may already be
  // lost, so it is checked at once.
  if (continued) Schedule(Trigger::resume);
}

// After a dead verdict that was not shown, conclusive_ is true but the runtime's flag is still
// false. The last step then clears conclusive_, and the next goal removal can search the changed
// board.
void DeadGameFlow::DiscardVerdict() {
  // Detached before the session goes, so that no callback of the old search reaches HandleVerdict.
  verdict_.Reset();
  searching_ = false;
  session_.reset();
  // A route that was found, and a popup that was shown, are on record and stand.
  conclusive_ = conclusive_ && page_.runtime && page_.runtime->Config().deadGameCheckConclusive;
}

void DeadGameFlow::CancelChecks() {
  // A check waiting in CheckWhenReady holds the old number and gives up when it compares.
  ++schedule_version_;
  DiscardVerdict();
}

bool DeadGameFlow::CanStartCheck(Trigger trigger) const {
  if (!page_.IsMainLine() || !DeadGameDetection::ShouldRequestAutomaticCheck(
                                 page_.runtime->RemainingObjectivePieceCount(),
                                 page_.runtime->RemainingGoalAndStonePieceCount(), conclusive_)) {
    return false;
  }
  // Tested last, so that the skip is logged only when a check was otherwise due.
  if (DeadGameDetection::IsFeatureEnabled()) return true;
  const std::shared_ptr<GameAbData> groups = AbTestManager::Data();
  Log("跳过检测：trigger={0}, level_group_4={1}, level_group_5={2}, "
      "level_group_7={3}，当前实验分组未启用卡关计算",
      trigger, groups->level_group_4, groups->level_group_5, groups->level_group_7);
  return false;
}

void DeadGameFlow::Schedule(Trigger trigger) {
  if (!CanStartCheck(trigger)) return;
  Log("已安排检测：trigger={0}, remainingGoals={1}, remainingGoalAndStone={2}", trigger,
      page_.runtime->RemainingObjectivePieceCount(), page_.runtime->RemainingGoalAndStonePieceCount());
  // Each schedule takes a new number. If two goals go in quick succession and get 4 and 5, the
  // first check wakes to find 5 and gives up, and only the second one searches.
  StartRoutine(page_.attempt, CheckWhenReady(trigger, ++schedule_version_));
}

Task<> DeadGameFlow::CheckWhenReady(Trigger trigger, int version) {
  // The search needs a settled board. Both waits let other things happen, which is why the version
  // and the conditions are tested afterwards.
  co_await NextFrame();
  co_await uses_.solver.WaitForHintLogicalState();
  if (version == schedule_version_ && CanStartCheck(trigger)) co_return BeginCheck(trigger);
  Warn("取消已安排检测：trigger={0}, scheduleCurrent={1}, runtimeCurrent=True", trigger,
       version == schedule_version_);
}

void DeadGameFlow::BeginCheck(Trigger trigger) {
  // The search that is running keeps its older snapshot. If it ends without a conclusion, the next
  // goal removal schedules another.
  if (searching_) return Log("已有快照检测运行中，本次不重复启动：trigger={0}", trigger);
  const MvpLevelRuntime& runtime = *page_.runtime;
  std::string error;
  session_ = PurlwickHintSession::TryCreate(runtime.Config(), runtime, error);
  // searching_ is still false here, so a failure to make the session does not block later checks.
  if (!session_) return Warn("无法创建独立快照会话：trigger={0}, error={1}", trigger, error);

  searching_ = true;
  // Kept by value, because the board may have lost pieces by the time the verdict comes; the log
  // shows both counts.
  const int pieces = runtime.RemainingGoalAndStonePieceCount();
  const PurlwickSolverOptions options = PurlwickSolverOptions::DeadlockCheck();
  Log("开始快照检测：trigger={0}, level={1}, jsonLevel={2}, remainingGoals={3}, remainingGoalAndStone={4}, "
      "timeBudgetMs={5}, nodeCapacity={6}",
      trigger, page_.LevelOneBased(), page_.json_level_id, runtime.RemainingObjectivePieceCount(), pieces,
      options.TimeBudgetMilliseconds, options.NodeCapacity);
  // The callback is bound to verdict_, so resetting that is enough to abandon the search.
  DeadGameDetection::Begin(
      session_.get(), &runtime, options,
      Bound(verdict_, [this, trigger, pieces](Verdict verdict, const PurlwickSolveResult& result) {
        HandleVerdict(trigger, pieces, verdict, result);
      }));
}

void DeadGameFlow::HandleVerdict(Trigger trigger, int pieces_then, Verdict verdict,
                                 const PurlwickSolveResult& result) {
  searching_ = false;
  Log("快照检测完成：trigger={0}, verdict={1}, status={2}, snapshotRemaining={3}, currentRemaining={4}, "
      "elapsedMs={5:0.00}, expanded={6}, evicted={7}, hierarchical={8}, completeProof={9}, proof={10}, "
      "hierarchicalTrace={11}, error={12}",
      trigger, verdict, result.Status, pieces_then, page_.runtime->RemainingGoalAndStonePieceCount(),
      result.TotalMilliseconds, result.ExpandedNodeCount, result.EvictedNodeCount,
      result.UsedHierarchicalSearch, result.HasCompleteUnsolvabilityProof, result.UnsolvabilityProof,
      result.HierarchicalTrace, result.Error);

  // Without a conclusion this stays false, which leaves the way open for the check after the next
  // goal.
  conclusive_ = DeadGameDetection::IsConclusiveVerdict(verdict);
  if (verdict == Verdict::Solved) {
    // A found route is stored at once. A dead verdict is stored only when its popup has opened, so
    // a player who leaves before seeing it is checked again on return.
    PersistConclusiveCheck();
    Log("已找到并验证完整路线；本局后续不再自动检测。 ");
  } else if (verdict == Verdict::ConfirmedUnsolvable) {
    Log("已确认死局；进入死局面板展示流程。 ");
    Present(trigger);
  } else {
    Warn("本次没有确定结论：verdict={0}, status={1}；等待下一次 Goal 消除或重新进入游戏页。 ", verdict,
         result.Status);
  }
}

void DeadGameFlow::PersistConclusiveCheck() {
  // The exchange returns the old value, so progress is written only when the flag turns true for
  // the first time.
  if (!std::exchange(page_.runtime->Config().deadGameCheckConclusive, true))
    uses_.saves.PersistRuntimeProgressIfNeeded();
}

// Asked when the verdict arrives, again when a queued task gets its turn, and once more while the
// popup loads, since the level may be won, failed or hidden in between.
bool DeadGameFlow::CanPresent() const {
  return DeadGameDetection::IsFeatureEnabled() && DeadGameDetection::IsDeadlock(page_.runtime.get()) &&
         !uses_.loading.IsLoading() && !uses_.win.IsWon() && !uses_.bombs.HasFailed() &&
         page_.front.GetNode().ActiveInHierarchy() &&
         !UGUIManager::Instance().IsUIOpen(UIStringConfig::DEAD_GAME);
}

bool DeadGameFlow::ShouldShowOnResume() const {
  if (page_.start != AttemptStart::Continued || !page_.runtime) return false;
  // A board with no goal left, or with more pieces than the automatic check covers, gets no popup
  // on resume.
  const int pieces = page_.runtime->RemainingGoalAndStonePieceCount();
  return pieces >= 1 && pieces <= DeadGameDetection::AutomaticCheckPieceThreshold &&
         page_.runtime->RemainingObjectivePieceCount() >= 1 && CanPresent();
}

void DeadGameFlow::Present(Trigger trigger) {
  TaskLinkManager& queue = TaskLinkManager::Instance();
  const bool resumed = trigger == Trigger::resume;
  if (resumed ? !ShouldShowOnResume() : !CanPresent()) return;
  // During play, with nothing queued, the popup opens directly and has no task to finish. On
  // resume it goes through the queue even when that is empty.
  if (!resumed && !queue.HasTask()) return ShowPopup(nullptr);
  // At most one such task waits at a time.
  if (queue.HasTask(TaskNameStringConfig::TASK_DEAD_GAME)) return;

  // Behind the level's other popups. The task is skipped if its verdict is discarded meanwhile; one for a
  // resumed board also once that board is no longer the one resumed.
  const auto due = [this, resumed] { return resumed ? ShouldShowOnResume() : CanPresent(); };
  queue.InsertTask(std::make_shared<TaskItemBase>(verdict_, TaskNameStringConfig::TASK_DEAD_GAME,
                                                  TaskNamePriorityConfig::TASK_DEAD_GAME, due,
                                                  [this, due](const TaskItemPtr& task) {
                                                    // The board can change between the queue's own test
                                                    // and this call. A task that is no longer due must
                                                    // still be finished, or those behind it would wait.
                                                    if (due()) return ShowPopup(task);
                                                    task->SetAsFinish();
                                                  }));
  if (resumed && !queue.IsTaskRunning()) uses_.entry.StartEntryTask();
}

void DeadGameFlow::ShowPopup(const TaskItemPtr& task) {
  const auto data = std::make_shared<DeadGameUIData>(task);
  // Read before the popup opens, because opening it sets this very flag. A missing record counts
  // as a first show.
  const bool first_show = !LevelRecord() || !LevelRecord()->PurlwickHasShownDeadGameHelp;
  data->IsFirstShow = first_show;
  const auto on_loaded = [this, task, first_show](DeadGameUIView* view) {
    if (!view) {
      // A popup that failed to load will not finish its task, so that is done here. Nothing is
      // recorded, and the help is still owed.
      if (task) task->SetAsFinish();
      return;
    }
    if (first_show) HandleRewardDeadGamePopupOpened();
    PersistConclusiveCheck();
  };
  // Turns false once verdict_ is reset, so a booster used while the popup loads keeps it from
  // appearing.
  const auto still_due = [this, verdict = Owner(verdict_)] { return verdict && CanPresent(); };
  UGUIManager::Instance().ShowUI<DeadGameUIView>(UIStringConfig::DEAD_GAME, data, page_.attempt, on_loaded,
                                                 "come", still_due);
}

void DeadGameFlow::CloseDeadGameIfOpen() {
  UGUIManager* ui = UGUIManager::InstanceOrNull();
  if (ui && ui->IsUIOpen(UIStringConfig::DEAD_GAME)) ui->CloseUI(UIStringConfig::DEAD_GAME);
}

void DeadGameFlow::HandleRewardDeadGamePopupOpened() {
  // Must come before the grant, which does nothing until the popup is on record as shown.
  EditLevelRecord([](LevelData& record) { record.PurlwickHasShownDeadGameHelp = true; });
  GrantFirstHelpIfOwed();
}

// The three magnets of the first help rise from the popup's button, one after another, side by side so that
// each can be seen.
void DeadGameFlow::PlayDeadGameMagnetFly(Vec2 start_world) {
  constexpr float kSpacing = 0.9f;
  const PageHooks& hooks = PageHooks::Current();
  if (!hooks.can_float_rewards()) return;
  for (int magnet = 0; magnet < DeadGameFirstShowMagnetCount; ++magnet) {
    // The row is centred on the start point: with three magnets the offsets are -0.9, 0 and 0.9,
    // and the delays 0, 0.08 and 0.16 seconds.
    hooks.float_reward(
        {.item_id = ResourceIdConfig::PurlwickMagnet,
         .count = 1,
         .start_world = start_world + Vec2{(magnet - (DeadGameFirstShowMagnetCount - 1) / 2.f) * kSpacing, 0},
         .scale = 1,
         .delay = static_cast<float>(magnet) * DeadGameMagnetFlyStaggerDelay});
  }
}

}  // namespace purlwick
