/*
 * Queues each page's bubble as a task whose condition asks the data manager for a hint, and whose
 * body waits for the page, asks again and hands the hint to that page's presenter. Both questions
 * get the same answer, since the manager keeps a page's first decision until it is reset. The two
 * presenters are the only state held here; the record of what was shown is the manager's.
 */
#include "screens/next_level_bubble/level_hint_logic.h"

#include <algorithm>

#include "base/scheduler.h"
#include "framework/tasks/task_link_manager.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

using Names = TaskNameStringConfig;
using Priorities = TaskNamePriorityConfig;

// A page that never becomes ready delays its bubble by this many frames at most.
constexpr int kMaxReadinessEvaluations = 360;

LevelHintDataManager& Hints() { return LevelHintDataManager::Instance(); }

}  // namespace

void LevelHintUILogic::EnqueueHomeBubbleTask(Ref<Node> page_root, Ref<Node> target, ReadyTest is_ready) {
  Enqueue(Names::TASK_LEVEL_HINT_HOME, Priorities::TASK_LEVEL_HINT_HOME,
          {&home_, page_root, target, std::move(is_ready), [] { return Hints().TryResolveHomeHint(); }});
}

void LevelHintUILogic::EnqueueSettlementBubbleTask(Ref<Node> page_root, Ref<Node> target, int completed_level,
                                                   int next_level, ReadyTest is_ready) {
  // The same tests as in Enqueue, made early: without them a repeated call would begin a new chain
  // in the manager while the first task is still queued.
  if (!TaskLinkManager::HasInstance() || !page_root || !target ||
      TaskLinkManager::Instance().HasTask(Names::TASK_LEVEL_HINT_SETTLEMENT)) {
    return;
  }
  // Keeps the next level above the completed one: 0 and 0 become 1 and 2, 7 and 7 become 7 and 8,
  // while 7 and 9 stay.
  const int completed = std::max(completed_level, 1);
  const int next = std::max(next_level, 1) > completed ? std::max(next_level, 1) : completed + 1;
  Hints().BeginSettlementHintChain(completed, next);
  Enqueue(Names::TASK_LEVEL_HINT_SETTLEMENT, Priorities::TASK_LEVEL_HINT_SETTLEMENT,
          {&settlement_, page_root, target, std::move(is_ready),
           [completed] { return Hints().TryResolveSettlementHint(completed); }});
}

void LevelHintUILogic::Enqueue(std::string_view name, int priority, Request request) {
  if (!TaskLinkManager::HasInstance() || !request.page_root || !request.target) return;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  if (queue.HasTask(name)) return;
  const auto decide = request.decide;
  queue.InsertTask(std::make_shared<TaskItemBase>(
      this, std::string(name), priority, [decide] { return static_cast<bool>(decide()); },
      [this, request](const TaskItemPtr& task) { StartRoutine(this, ShowWhenReady(request, task)); }));
}

// The routine belongs to the logic, which outlives the page: a page that has gone is simply never ready.
Task<> LevelHintUILogic::ShowWhenReady(Request request, TaskItemPtr task) {
  if (request.is_ready) {
    // At most 360 tests with 359 frames between them; the frame below makes it 360. A page that is
    // still not ready by then goes on all the same.
    for (int evaluations = 1; !request.is_ready() && evaluations < kMaxReadinessEvaluations; ++evaluations)
      co_await NextFrame();
  }
  co_await NextFrame();
  // Leaving the page resets the queue, which cancels the task: there is nothing to show it for.
  if (task->CheckTaskFinish()) co_return;
  Show(request, task);
}

void LevelHintUILogic::Show(const Request& request, const TaskItemPtr& task) {
  const LevelHint hint = request.presenter ? request.decide() : LevelHint{};
  // With no bubble, nothing will call back, so the task has to be finished here or it would hold
  // up the queue.
  if (!hint) return task->SetAsFinish();
  // Asking may draw today's figure, so it is done only for the bubble that shows it.
  const int rescue = hint.type == LevelHintType::BallRescue ? Hints().GetOrCreateBallRescueCount() : 0;
  request.presenter->Show(request.page_root, request.target, hint, rescue, [task] { task->SetAsFinish(); });
}

void LevelHintUILogic::OnEnterLevelFromHome(int next_level_id) {
  home_.HideImmediate();
  Hints().NotifyEnterLevelFromHome(next_level_id);
}

void LevelHintUILogic::OnEnterLevelFromSettlement(int next_level_id) {
  settlement_.HideImmediate();
  Hints().NotifyEnterLevelFromSettlement(next_level_id);
}

void LevelHintUILogic::DebugResetPresentersForGm() {
  home_.HideImmediate();
  settlement_.HideImmediate();
}

void LevelHintUILogic::OnDelete() {
  home_.Dispose();
  settlement_.Dispose();
  BaseLogic::OnDelete();
}

}  // namespace purlwick
