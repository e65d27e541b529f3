// Background threads for long computations. Results come back on the main loop.
#pragma once

#include <functional>

#include "base/task.h"

namespace purlwick {

class WorkerPool {
 public:
  // Runs `work` on a worker, then `done` on the main thread unless the owner has gone. `work` must own or
  // share everything it touches; both functions are destroyed on the main thread. An exception from
  // `work` is logged, and `done` is still called.
  static void Post(Owner owner, std::function<void()> work, std::function<void()> done);

  // The same as a task: `auto route = co_await WorkerPool::Run([board] { return Solve(*board); });`
  // An exception from `work` reaches the awaiter.
  template <class F, class Result = std::invoke_result_t<F>>
  static Task<Result> Run(F work) {
    struct Outcome {
      std::optional<Result> value;
      std::exception_ptr error;
    };
    const auto outcome = std::make_shared<Outcome>();
    const CompletionSource<> finished;
    Post(
        Owner::Forever(),
        [outcome, work = std::move(work)]() mutable {
          try {
            outcome->value.emplace(work());
          } catch (...) {
            outcome->error = std::current_exception();
          }
        },
        [finished] { finished.SetResult(); });
    co_await finished;
    if (outcome->error) std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
  }

  // Called by the scheduler each frame. Results come in the order their jobs were posted, as far as they
  // have finished.
  static void DeliverResults();
  // Blocks until no job is queued or running. A virtual clock calls this every frame, so that a job
  // always takes exactly one.
  static void WaitUntilIdle();
  // Drops the queued jobs, waits for the running ones and delivers nothing.
  static void Shutdown();
};

}  // namespace purlwick
