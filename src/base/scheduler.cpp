/*
 * Runs coroutines as routines kept in one list, each a chain of awaiting frames of which the
 * innermost, the leaf, is resumed. Start lists a routine and runs it at once up to its first
 * suspension; a Wait records there what it waits for, and ResumeDue later tests that and resumes
 * what is due. End destroys the root frame, passes on its error and wakes whoever joined the
 * routine. A routine may be stopped from inside its own code, so Stop then only marks it and
 * Resume ends it once control is back.
 */
#include "base/scheduler.h"

#include "base/guard.h"
#include "base/worker_pool.h"

namespace purlwick {
namespace detail {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Owner owner;
  // The chain of awaiting frames; both null once the routine has ended.
  Frame* root = nullptr;
  Frame* leaf = nullptr;
  // Set while the routine's code or its wait condition runs, when destroying its frames would pull
  // them from under that code.
  bool executing = false;
  bool stopRequested = false;
  // Set when control passes between frames, so that Resume goes round again.
  bool transferred = false;
  // Counts resumptions, which tells a current parking from a stale one.
  uint64_t ticket = 0;
  // Points at the awaiter being waited on, so Resume clears it before the coroutine goes on. Null
  // while parked in a WaitList, which keeps IsDue from resuming it.
  const Wait* wait = nullptr;
  int64_t waitFrame = 0;
  double deadline = 0;
  WaitList joiners;
};

}  // namespace detail

namespace {

using detail::Frame;
using detail::RoutineState;

// Forgives the rounding of summed frame times, so that 0.5 s is 30 frames and not 31.
constexpr double kSlack = 1e-6;

// Never destroyed: frames left at exit would unwind into objects that have gone.
std::vector<std::shared_ptr<RoutineState>>& Routines() {
  static auto& routines = *new std::vector<std::shared_ptr<RoutineState>>;
  return routines;
}

void End(RoutineState& routine) {
  // Cleared before the frame is destroyed: destructors that stop this routine again find no root
  // and return.
  Frame* root = std::exchange(routine.root, nullptr);
  if (!root) return;
  routine.leaf = nullptr;
  routine.wait = nullptr;
  // Copied out because the error lives in the frame destroyed next.
  const std::exception_ptr error = root->error;
  root->handle.destroy();
  if (error) {
    Guarded([&] {
      try {
        std::rethrow_exception(error);
      } catch (const OperationCancelled&) {
      }
    });
  }
  routine.joiners.WakeAll();
}

// The outermost frame whose object has gone.
Frame* FindOrphan(const RoutineState& routine) {
  // Walks outwards and keeps the last match. If A awaits B, B awaits C, and the objects of both B
  // and C have gone, this gives B.
  Frame* orphan = nullptr;
  for (Frame* frame = routine.leaf; frame; frame = frame->caller) {
    if (!frame->self) orphan = frame;
  }
  return orphan;
}

void Resume(RoutineState& routine) {
  const auto keepAlive = routine.shared_from_this();
  routine.executing = true;
  routine.transferred = true;
  while (routine.leaf && routine.transferred && !routine.stopRequested && routine.owner) {
    if (Frame* orphan = FindOrphan(routine)) {
      // The orphan fails in its caller's eyes and nothing inside it runs again. With no caller the
      // leaf becomes null and the routine ends.
      orphan->error = std::make_exception_ptr(OperationCancelled());
      routine.leaf = orphan->caller;
      continue;
    }
    routine.transferred = false;
    routine.wait = nullptr;
    // Makes earlier parkings stale: one made at ticket 4 no longer matches once this gives 5.
    ++routine.ticket;
    routine.leaf->handle.resume();
  }
  routine.executing = false;
  if (!routine.leaf || routine.stopRequested || !routine.owner) End(routine);
}

void Stop(RoutineState& routine) {
  routine.stopRequested = true;
  if (!routine.executing) End(routine);
}

bool IsDue(RoutineState& routine, bool endOfFrame) {
  // Due at once, so that Resume can end the routine or unwind the orphan whatever it was waiting
  // for.
  if (!routine.owner || FindOrphan(routine)) return true;
  const Wait* wait = routine.wait;
  if (!wait || endOfFrame != (wait->kind == Wait::Kind::EndOfFrame)) return false;
  if (endOfFrame) return true;
  // A wait is not tested in the frame that began it, which is why even a zero delay ends in a
  // later one.
  if (routine.waitFrame == Time::FrameCount()) return false;
  if (wait->token.IsCancelled()) return true;
  if (wait->kind == Wait::Kind::Scaled) return Time::Now() + kSlack >= routine.deadline;
  if (wait->kind == Wait::Kind::Real) return Time::Realtime() + kSlack >= routine.deadline;

  bool holds = false;
  routine.executing = true;
  // A condition that throws stops its routine; returning true then lets Resume end it.
  if (!Guarded([&] { holds = wait->condition(); })) routine.stopRequested = true;
  routine.executing = false;
  return holds || routine.stopRequested;
}

void ResumeDue(bool endOfFrame) {
  auto& routines = Routines();
  // Indexed, with the size read anew, because resumed code may start routines and grow the list.
  // Ended ones are erased after the loop, so positions hold during it.
  for (size_t i = 0; i < routines.size(); ++i) {
    RoutineState& routine = *routines[i];
    if (routine.root && !routine.executing && IsDue(routine, endOfFrame)) Resume(routine);
  }
  std::erase_if(routines, [](const auto& routine) { return !routine->root; });
}

Task<> CallAfter(double seconds, std::function<void()> action) {
  co_await Delay(seconds);
  if (action) action();
}

Task<> Report(Task<> task, int index, std::shared_ptr<size_t> remaining, CompletionSource<int> done) {
  try {
    co_await task;
  } catch (...) {
    done.SetException(std::current_exception());
  }
  // For three tasks awaited together the count goes 3, 2, 1, 0 and the last to finish gives its
  // index; with a count of 1 the first does.
  if (--*remaining == 0) done.SetResult(index);
}

// Gives the index of the task that made up the count.
Task<int> WhenFinished(std::vector<Task<>> tasks, size_t count) {
  if (tasks.empty()) co_return -1;
  const Lifetime scope;
  // Declared after the scope so that it runs before the scope expires; an expired object yields an
  // empty Owner, which would match none of the reports.
  const Finally stopTheRest([&] { StopRoutines(scope); });
  const auto remaining = std::make_shared<size_t>(count);
  const CompletionSource<int> done;
  // Tasks can finish while being started, in which case the remaining ones are never begun.
  for (int i = 0; i < std::ssize(tasks) && !done.IsCompleted(); ++i) {
    StartRoutine(scope, Report(std::move(tasks[i]), i, remaining, done));
  }
  co_return co_await done;
}

}  // namespace

void Frame::Call(Frame& callee) {
  callee.routine = routine;
  callee.caller = this;
  routine->leaf = &callee;
  routine->transferred = true;
}

void Frame::ReturnToCaller() {
  routine->leaf = caller;
  routine->transferred = true;
}

void detail::WaitList::Park(Frame& frame) {
  parked_.emplace_back(frame.routine->weak_from_this(), frame.routine->ticket);
}

void detail::WaitList::WakeAll() {
  // Takes the list out first, so that a routine parking again while it is resumed waits for the
  // next wake.
  for (const auto& [weak, ticket] : std::exchange(parked_, {})) {
    const auto routine = weak.lock();
    if (routine && routine->root && routine->ticket == ticket) Resume(*routine);
  }
}

Routine detail::Start(Owner owner, Frame& root) {
  auto routine = std::make_shared<RoutineState>();
  routine->owner = owner;
  routine->root = routine->leaf = &root;
  root.routine = routine.get();
  // Listed before its first run, so that StopRoutines and StopAll reach it even from within that
  // run.
  Routines().push_back(routine);
  Resume(*routine);
  return Routine(std::move(routine));
}

bool Routine::IsRunning() const { return state_ && state_->root && !state_->stopRequested && state_->owner; }

void Routine::Stop() {
  if (const auto state = std::exchange(state_, nullptr)) purlwick::Stop(*state);
}

void Routine::Park(Frame& frame) const { state_->joiners.Park(frame); }

void StopRoutines(Owner owner) {
  auto& routines = Routines();
  for (size_t i = 0, count = routines.size(); i < count; ++i) {
    if (routines[i]->owner == owner) Stop(*routines[i]);
  }
}

Task<> WhenAll(std::vector<Task<>> tasks) {
  const size_t count = tasks.size();
  co_await WhenFinished(std::move(tasks), count);
}

Task<int> WhenAny(std::vector<Task<>> tasks) { return WhenFinished(std::move(tasks), 1); }

void Wait::Begin(Frame& frame) {
  RoutineState& routine = *frame.routine;
  routine.wait = this;
  routine.waitFrame = Time::FrameCount();
  routine.deadline = (kind == Kind::Real ? Time::Realtime() : Time::Now()) + seconds;
}

Routine After(Owner owner, double seconds, std::function<void()> action) {
  return StartRoutine(owner, CallAfter(seconds, std::move(action)));
}

void Scheduler::Update() {
  WorkerPool::DeliverResults();
  ResumeDue(false);
}

void Scheduler::EndFrame() { ResumeDue(true); }

void Scheduler::Step(double elapsedSeconds) {
  Time::BeginFrame(elapsedSeconds);
  Update();
  EndFrame();
}

// Ended routines count until the next ResumeDue erases them.
size_t Scheduler::RoutineCount() { return Routines().size(); }

void Scheduler::StopAll() {
  auto& routines = Routines();
  // Mark first, so that no routine is woken by the end of another.
  for (const auto& routine : routines) routine->stopRequested = true;
  for (size_t i = 0; i < routines.size(); ++i) Stop(*routines[i]);
}

}  // namespace purlwick
