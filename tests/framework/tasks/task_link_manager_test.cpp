/*
 * Runs TaskLinkManager through whole queues of popup tasks and checks what was shown, how each
 * task ended and whether input was blocked. Actions and endings write into one story string, so
 * the order of events is compared as text. Time moves only when a test steps it, which lets a
 * check fall inside the pause before a popup. The queue is a singleton, while the tasks belong to
 * the fixture's owner.
 */
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

class TaskLinkManagerTest : public test::FrameworkFixture {
 protected:
  TaskLinkManagerTest() {
    // Each request adds one and each release takes one away whatever its number, so a blocker
    // released twice would show as a negative count.
    FrameworkHooks::Current().input_blocker.acquire = [this](float, const std::string&) {
      return ++blockers;
    };
    FrameworkHooks::Current().input_blocker.release = [this](int) { --blockers; };
  }

  // A task that shows `popup` and then does `also`.
  TaskItemPtr Insert(
      const std::string& name, int priority = 0, std::function<void()> also = [] {},
      TaskItemBase::Condition condition = [] { return true; }) {
    // The popup is noted before the extra work runs, so that work can finish the very task being
    // shown.
    const auto show = [=, this](const TaskItemPtr& task) {
      story += name + " ";
      popup = task;
      also();
    };
    const auto finish = [this](const TaskItemPtr& task) {
      story += Format("{0}:{1} ", task->Name(), task->Reason());
    };
    auto task = std::make_shared<TaskItemBase>(owner, name, priority, condition, show, finish);
    queue.InsertTask(task);
    return task;
  }

  TaskLinkManager& queue = TaskLinkManager::Instance();
  Lifetime owner;
  TaskItemPtr popup;
  std::string story;
  int blockers = 0;
};

TEST_F(TaskLinkManagerTest, ShowsOnePopupAtATimeByPriorityEachAfterABlockedPause) {
  for (const int priority : {3, 1, 2}) Insert(ToText(priority), priority);
  queue.StartTask();
  // Priority 0 would put it first, but a task added to a running queue waits behind those already
  // there.
  Insert("late", 0);
  for (const std::string name : {"1", "2", "3", "late"}) {
    story.clear();
    // At 0.15 seconds the pause still holds input and nothing shows; a second later the popup is
    // up and its blocker gone.
    StepSeconds(0.15);
    EXPECT_EQ(story, "");
    EXPECT_EQ(blockers, 1);
    StepSeconds(1);
    EXPECT_EQ(story, name + " ");
    EXPECT_EQ(blockers, 0);
    EXPECT_TRUE(queue.HasTask(name));
    popup->SetAsFinish();
    // The queue drops a finished task when it is next stepped.
    Step();
    EXPECT_FALSE(queue.HasTask(name));
  }
  EXPECT_FALSE(queue.HasTask());
}

TEST_F(TaskLinkManagerTest, ARunThatNeedsNoWaitEndsInsideStartTask) {
  // This condition records a failure if it is called at all: a task cancelled beforehand must not
  // be asked.
  Insert("cancelled", 0, [] {}, [] { return ADD_FAILURE() << "asked", true; });
  Insert("declined", 0, [] {}, [] { return false; });
  // A null condition counts as one that says no, so the task ends as SKIP.
  Insert("unconditioned", 0, [] {}, nullptr);
  const TaskItemPtr quick = Insert("quick", 0, [&] { popup->SetAsFinish(); });
  // Without both flags the run would have to wait for later frames and could not end inside
  // StartTask.
  quick->SkipPreExecuteWait = quick->SkipWaitBeforeNext = true;
  // It has no action to run and no finish callback, so it is missing from the story and its reason
  // is read directly.
  const auto idle = std::make_shared<TaskItemBase>(owner, "idle", 0, [] { return true; }, nullptr);
  queue.InsertTask(idle);
  queue.CancelTask("cancelled");

  queue.StartTask();
  EXPECT_EQ(story, "cancelled:CANCEL declined:SKIP unconditioned:SKIP quick quick:SUCCESS ");
  EXPECT_EQ(idle->Reason(), EFinishReason::NULLEXE);
  EXPECT_FALSE(queue.IsTaskRunning());
  EXPECT_EQ(blockers, 0);
  // Task numbers begin at 1 again after a run, though five tasks came before this one.
  EXPECT_EQ(Insert("next")->CheckTaskID(), 1);
}

TEST_F(TaskLinkManagerTest, AFailingTaskIsCancelledAndTheRestGoOn) {
  Insert("action", 1, [] { throw std::runtime_error("broken popup"); });
  Insert("condition", 2, [] {}, []() -> bool { throw std::runtime_error("broken popup"); });
  Insert("sound", 3);
  queue.StartTask();
  StepSeconds(1);
  // The first task got as far as its action before it threw; the second failed in its condition,
  // so it has an ending but was never shown.
  EXPECT_EQ(story, "action action:CANCEL condition:CANCEL sound ");
  EXPECT_EQ(Logged("broken popup"), 2);
  EXPECT_EQ(blockers, 0);
}

TEST_F(TaskLinkManagerTest, AnActionMayStopTheQueueAndStartAnother) {
  const TaskItemPtr first = Insert("first", 1, [&] {
    // The queue is emptied and started again while the outer StartTask is still inside this
    // action, so that call must not go on with the old run. The reset sets the reason to CANCEL
    // without calling the finish callbacks, which is why the story has no endings.
    queue.StopAndResetQueue();
    Insert("fresh");
    queue.StartTask();
  });
  first->SkipPreExecuteWait = true;
  Insert("dropped", 2);
  queue.StartTask();
  EXPECT_EQ(first->Reason(), EFinishReason::CANCEL);
  // The one blocker is for the pause before "fresh", since "first" skipped its own.
  EXPECT_EQ(blockers, 1);
  StepSeconds(1);
  EXPECT_EQ(story, "first fresh ");
  EXPECT_TRUE(queue.IsTaskRunning());
}

TEST_F(TaskLinkManagerTest, ATaskWhoseOwnerGoesDuringThePauseHoldsNothingUp) {
  Insert("orphan");
  queue.StartTask();
  // With the owner gone neither the action nor the finish callback runs, yet the pause must still
  // give its blocker back.
  owner.Reset();
  StepSeconds(1);
  EXPECT_EQ(story, "");
  EXPECT_FALSE(queue.HasTask());
  EXPECT_EQ(blockers, 0);
}

TEST_F(TaskLinkManagerTest, ATaskFinishedWhileItWaitedKeepsItsEndingAndHoldsNothingUp) {
  const TaskItemPtr before_start = Insert("before_start");
  const TaskItemPtr during_pause = Insert("during_pause");
  Insert("next");
  // One task ends before the run starts and one within its pause. Both keep SUCCESS, are never
  // shown and let the queue move on.
  before_start->SetAsFinish();
  queue.StartTask();
  StepSeconds(0.1);
  during_pause->SetAsFinish();
  StepSeconds(1);
  EXPECT_EQ(story, "before_start:SUCCESS during_pause:SUCCESS next ");
  popup->SetAsFinish();
  Step();
  EXPECT_FALSE(queue.HasTask());
  EXPECT_EQ(blockers, 0);
}

}  // namespace
}  // namespace purlwick
