/*
 * Runs coroutines frame by frame on the scheduler and reads what they did from a string they
 * append to. StartRoutine runs a task up to its first unfinished wait; from there Step moves the
 * frames on, while a stop, a dead owner or a cancelled token ends the task early. Mark is the
 * shared probe: "abu" is a full run, "au" one cut short at its wait.
 */
#include <gtest/gtest.h>

#include "base/guard.h"
#include "base/scheduler.h"
#include "base/worker_pool.h"
#include "support/console_capture.h"

namespace purlwick {
namespace {

class TaskTest : public testing::Test {
 protected:
  void TearDown() override {
    // Ends the routines that still wait while owner and trace exist, since unwinding one may
    // append to trace.
    Scheduler::StopAll();
    Time::Reset();
  }
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) Scheduler::Step();
  }

  Lifetime owner;
  std::string trace;
};

Task<> Mark(std::string* trace, Wait wait) {
  // A destructor runs both when the body finishes and when a suspended coroutine is destroyed, so
  // "u" comes either way.
  const Finally unwound([trace] { *trace += "u"; });
  *trace += "a";
  co_await wait;
  *trace += "b";
}

TEST_F(TaskTest, RunsAtOnceAndResumesOnTheExactFrame) {
  const Routine routine = StartRoutine(owner, Mark(&trace, Delay(0.5)));
  // At 60 frames a second 0.5 s is 30 frames: the 29th must not resume the task, the 30th must.
  Step(29);
  EXPECT_EQ(trace, "a");
  Step(1);
  EXPECT_EQ(trace, "abu");
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(TaskTest, OnlyRealDelaysIgnoreTheTimeScale) {
  std::string real;
  Time::SetTimeScale(0);
  StartRoutine(owner, Mark(&trace, Delay(0.1)));
  StartRoutine(owner, Mark(&real, DelayRealtime(0.1)));
  Step(10);
  EXPECT_EQ(trace, "a");
  EXPECT_EQ(real, "abu");
}

TEST_F(TaskTest, UnwindsWithoutResumingWhenItsOwnerDies) {
  auto flag = std::make_unique<bool>(false);
  StartRoutine(owner, Mark(&trace, WaitUntil([seen = flag.get()] { return *seen; })));
  owner.Reset();
  // Freed before the step, so a predicate that was still polled would read freed memory.
  flag.reset();
  Step(1);
  EXPECT_EQ(trace, "au");
}

Task<> StopSelf(Routine* self, std::string* trace) {
  co_await NextFrame();
  // Stopping does not cut the running body short: "s" is still added, and the await after it is
  // where the routine ends, before Mark adds its "a".
  self->Stop();
  *trace += "s";
  co_await Mark(trace, NextFrame());
}

TEST_F(TaskTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  Routine routine;
  // The body runs up to NextFrame inside StartRoutine and reads self a frame later, when routine
  // has been assigned.
  routine = StartRoutine(owner, StopSelf(&routine, &trace));
  Step(3);
  EXPECT_EQ(trace, "s");
  EXPECT_EQ(Scheduler::RoutineCount(), 0u);
}

struct View : Tracked {
  Task<> Animate() {
    co_await Delay(1);
    ++frames;
  }
  int frames = 0;
};

Task<> AwaitView(View* view, std::string* trace) {
  try {
    co_await view->Animate();
  } catch (const OperationCancelled&) {
    *trace += "cancelled";
  }
}

TEST_F(TaskTest, AwaitingAMemberOfADestroyedObjectIsCancelled) {
  auto view = std::make_unique<View>();
  StartRoutine(owner, AwaitView(view.get(), &trace));
  view.reset();
  // Goes past the 60 frames of Delay(1), after which a resumed Animate would write to the freed
  // view.
  Step(70);
  EXPECT_EQ(trace, "cancelled");
}

Task<> Append(CompletionSource<std::string> source, std::string* trace) { *trace += co_await source; }

TEST_F(TaskTest, ACompletionWakesEveryLivingAwaiterOnce) {
  const CompletionSource<std::string> source;
  StartRoutine(owner, Append(source, &trace));
  StartRoutine(owner, Append(source, &trace)).Stop();
  StartRoutine(owner, Append(source, &trace));
  EXPECT_TRUE(source.SetResult("x"));
  EXPECT_FALSE(source.SetResult("y"));
  // Started after the result is set, so it gets "x" at once; with the two living waiters that
  // makes three.
  StartRoutine(owner, Append(source, &trace));
  EXPECT_EQ(trace, "xxx");
}

Task<> Race(std::string* trace) {
  // Delay(0.1) wins as index 1 at frame 6, and the stopped Mark adds its "u" before the index is
  // written. WhenAll then takes the longer 12 frames, so the count is 18 and the trace "au1" plus
  // "18".
  const int first = co_await WhenAny(Mark(trace, Delay(1)), Delay(0.1));
  *trace += std::to_string(first);
  co_await WhenAll(Delay(0.2), Delay(0.1));
  *trace += std::to_string(Time::FrameCount());
}

TEST_F(TaskTest, WhenAnyStopsTheLosersAndWhenAllWaitsForTheSlowest) {
  StartRoutine(owner, Race(&trace));
  Step(100);
  EXPECT_EQ(trace, "au118");
}

Task<> Compute(std::string* trace) {
  *trace += co_await WorkerPool::Run([] { return std::string("done"); });
  co_await WorkerPool::Run([]() -> int { throw std::runtime_error("boom"); });
}

TEST_F(TaskTest, WorkerResultsAndFailuresArriveOnTheLoopAndCancellationIsSilent) {
  const test::ConsoleCapture console;
  CancellationSource cancel;
  std::string cancelled;
  StartRoutine(owner, Compute(&trace));
  StartRoutine(owner, Mark(&cancelled, Delay(9, cancel.Token())));
  cancel.Cancel();
  // One round for each Run: the first brings "done" and starts the second job, the second brings
  // its exception.
  for (int frame = 0; frame < 2; ++frame) {
    WorkerPool::WaitUntilIdle();
    Step(1);
  }
  EXPECT_EQ(trace, "done");
  EXPECT_EQ(cancelled, "au");
  EXPECT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.Count("boom"), 1);
}

}  // namespace
}  // namespace purlwick
