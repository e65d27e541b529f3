// The only door between a level in play and the solver. A request captures the board, searches on a
// worker, and answers on the main thread once it has checked that the board is still the same.
//
//   const PurlwickSolveResult hint =
//       co_await session->RequestSingleEventHintAsync(runtime, PurlwickSolverOptions::LightHint(), shown);
//
// One search runs at a time: an identical request joins it and any other is Busy. Requests never throw,
// and are always answered: a refusal at once, and Stale when the session or its runtime has gone. The
// level page owns its sessions. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "base/task.h"
#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_adapter.h"

namespace purlwick {

class PurlwickHintSession : public Tracked {
 public:
  // Any number of routines may await one.
  using Answer = CompletionSource<PurlwickSolveResult>;
  using VerdictCallback = std::function<void(PurlwickSolvabilityVerdict, const PurlwickSolveResult&)>;

  // Compiles the runtime's board as it stands; null, with the reason in `error`, when that fails.
  // Without a clock, budgets run on the steady clock while the game runs in real time, and on a
  // WorkClock while it runs on a virtual one, so that a scripted run repeats exactly.
  static std::unique_ptr<PurlwickHintSession> TryCreate(const MvpLevelConfig& config,
                                                        const MvpLevelRuntime& runtime, std::string& error,
                                                        std::shared_ptr<SolverClock> clock = {});
  PurlwickHintSession(const PurlwickHintSession&) = delete;
  ~PurlwickHintSession();

  const PurlwickSolverLevel& Level() const { return *adapter_.Level(); }
  const MvpLevelRuntime* Runtime() const { return adapter_.Runtime(); }

  // The live board; `State.Hash` is what a route's RouteStateHashes predict. Works after Cancel too.
  PurlwickCapture TryCaptureState(const MvpLevelRuntime& runtime) const {
    return adapter_.TryCapture(runtime);
  }

  Answer RequestHintAsync(const MvpLevelRuntime& runtime, const PurlwickSolverOptions& options);
  Answer RequestSingleEventHintAsync(const MvpLevelRuntime& runtime, const PurlwickSolverOptions& options,
                                     std::span<const PurlwickSingleEventTargetExclusion> exclusions = {});
  Answer RequestCompleteRouteAsync(const MvpLevelRuntime& runtime, const PurlwickSolverOptions& options);
  // The verdict is about the board as it was when asked. The callback, too, always comes, so bind it to
  // its owner.
  CompletionSource<PurlwickSolvabilityVerdict> RequestDeadlockCheckAsync(const MvpLevelRuntime& runtime,
                                                                         const PurlwickSolverOptions& options,
                                                                         VerdictCallback callback = {});

  // For good: the running search and every later request answer Stale.
  void Cancel() { cancellation_.Cancel(); }

 private:
  enum class SearchKind : uint8_t { Hint, SingleEventHint, CompleteRoute, DeadlockSnapshot };
  struct Request {
    SearchKind kind;
    PurlwickSolverOptions options;
    std::vector<PurlwickSingleEventTargetExclusion> exclusions;

    bool operator==(const Request&) const = default;
  };
  struct Job;

  PurlwickHintSession(PurlwickSolverAdapter adapter, std::shared_ptr<SolverClock> clock);

  Answer RequestAsync(const MvpLevelRuntime& runtime, Request request);
  static void RunSearch(Job& job);
  static PurlwickSolveResult Finalize(Job& job, const PurlwickHintSession* session);

  PurlwickSolverAdapter adapter_;
  std::shared_ptr<SolverClock> clock_;
  CancellationSource cancellation_;
  std::thread::id main_thread_ = std::this_thread::get_id();
  std::optional<Request> active_request_;
  Answer active_answer_;
};

}  // namespace purlwick
