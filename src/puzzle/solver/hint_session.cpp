/*
 * Turns a request into an answer in three stages. RequestAsync refuses, joins the running search
 * or captures the board into a Job; RunSearch runs the chosen solver on a worker and works on that
 * Job alone; Finalize then decides whether the result still fits the board. The active_request_
 * and active_answer_ pair describes the latest accepted search, which counts as running until its
 * answer is completed. Cancelling reaches a running search through the token in its budget.
 */
#include "puzzle/solver/hint_session.h"

#include <algorithm>
#include <utility>

#include "base/time.h"
#include "base/worker_pool.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/single_event_solver.h"
#include "puzzle/solver/weighted_a_star.h"

namespace purlwick {
namespace {

using enum PurlwickSolveStatus;
using Exclusion = PurlwickSingleEventTargetExclusion;

PurlwickSolveResult Refusal(PurlwickSolveStatus status, std::string error) {
  return {.Status = status, .Error = std::move(error)};
}

PurlwickHintSession::Answer AnswerNow(PurlwickSolveStatus status, std::string error) {
  PurlwickHintSession::Answer answer;
  answer.SetResult(Refusal(status, std::move(error)));
  return answer;
}

// So that two requests which exclude the same pairs compare equal.
std::vector<Exclusion> Canonical(std::span<const Exclusion> exclusions) {
  std::vector<Exclusion> kept;
  for (const Exclusion& exclusion : exclusions) {
    // The order of the span and repeats in it make no difference: pairs (5, 2), (1, 9), (5, 2)
    // become (1, 9), (5, 2). Invalid ones are dropped.
    if (exclusion.IsValid() && std::ranges::count(kept, exclusion) == 0) kept.push_back(exclusion);
  }
  std::ranges::sort(kept, {},
                    [](const Exclusion& exclusion) { return std::pair(exclusion.CatId, exclusion.PieceId); });
  return kept;
}

Task<> ReportVerdict(PurlwickHintSession::Answer answer, PurlwickHintSession::VerdictCallback callback,
                     CompletionSource<PurlwickSolvabilityVerdict> done) {
  const PurlwickSolveResult result = co_await answer;
  const PurlwickSolvabilityVerdict verdict = VerdictOf(result);
  try {
    if (callback) callback(verdict, result);
  } catch (...) {
    // Without this, a callback that throws would leave whoever awaits the verdict waiting forever.
    // The exception still goes on to the routine's runner.
    done.SetResult(verdict);
    throw;
  }
  done.SetResult(verdict);
}

}  // namespace

// Everything the worker touches. It may outlive the session and the runtime.
struct PurlwickHintSession::Job {
  Request request;
  std::shared_ptr<const PurlwickSolverLevel> level;
  PurlwickCapturedState start;
  // Shared, because the budget was given this clock and the session may be destroyed while the
  // search runs.
  std::shared_ptr<SolverClock> clock;
  SearchBudget budget;
  PurlwickSolveResult result;
  std::optional<std::string> failure;
};

PurlwickHintSession::PurlwickHintSession(PurlwickSolverAdapter adapter, std::shared_ptr<SolverClock> clock)
    : adapter_(std::move(adapter)), clock_(std::move(clock)) {}

PurlwickHintSession::~PurlwickHintSession() { Cancel(); }

std::unique_ptr<PurlwickHintSession> PurlwickHintSession::TryCreate(const MvpLevelConfig& config,
                                                                    const MvpLevelRuntime& runtime,
                                                                    std::string& error,
                                                                    std::shared_ptr<SolverClock> clock) {
  auto adapter = PurlwickSolverAdapter::TryCreate(config, runtime, error);
  if (!adapter) return nullptr;
  if (!clock && !Time::HasRealtimeSource()) clock = std::make_shared<WorkClock>();
  return std::unique_ptr<PurlwickHintSession>(new PurlwickHintSession(std::move(*adapter), std::move(clock)));
}

PurlwickHintSession::Answer PurlwickHintSession::RequestHintAsync(const MvpLevelRuntime& runtime,
                                                                  const PurlwickSolverOptions& options) {
  return RequestAsync(runtime, {SearchKind::Hint, options});
}

PurlwickHintSession::Answer PurlwickHintSession::RequestSingleEventHintAsync(
    const MvpLevelRuntime& runtime, const PurlwickSolverOptions& options,
    std::span<const Exclusion> exclusions) {
  return RequestAsync(runtime, {SearchKind::SingleEventHint, options, Canonical(exclusions)});
}

PurlwickHintSession::Answer PurlwickHintSession::RequestCompleteRouteAsync(
    const MvpLevelRuntime& runtime, const PurlwickSolverOptions& options) {
  return RequestAsync(runtime, {SearchKind::CompleteRoute, options});
}

CompletionSource<PurlwickSolvabilityVerdict> PurlwickHintSession::RequestDeadlockCheckAsync(
    const MvpLevelRuntime& runtime, const PurlwickSolverOptions& options, VerdictCallback callback) {
  CompletionSource<PurlwickSolvabilityVerdict> verdict;
  const Answer answer = RequestAsync(runtime, {SearchKind::DeadlockSnapshot, options});
  // Not tied to the session: the verdict and the callback must come even when the session is
  // destroyed first, and the answer is then Stale.
  StartRoutine(Owner::Forever(), ReportVerdict(answer, std::move(callback), verdict));
  return verdict;
}

PurlwickHintSession::Answer PurlwickHintSession::RequestAsync(const MvpLevelRuntime& runtime,
                                                              Request request) {
  // Comes first, since the checks below read members that have no lock.
  if (std::this_thread::get_id() != main_thread_)
    return AnswerNow(InvalidState, "提示请求必须来自创建会话的主线程。");
  if (cancellation_.IsCancelled()) return AnswerNow(Stale, "提示会话已取消。");
  if (&runtime != Runtime()) return AnswerNow(InvalidState, "请求使用了不同的运行时实例。");
  // Only an unfinished answer blocks. Equality covers the kind, the options and the exclusions, so
  // a hint and a deadlock check with equal options do not join each other.
  if (active_request_ && !active_answer_.IsCompleted()) {
    return request == *active_request_ ? active_answer_
                                       : AnswerNow(Busy, "当前已有不同预算的求解请求在运行。");
  }
  if (!request.options.IsValid()) return AnswerNow(InvalidState, "求解器选项无效。");

  const SearchBudget budget(request.options.TimeBudgetMilliseconds, clock_ ? *clock_ : SolverClock::Steady(),
                            cancellation_.Token());
  PurlwickCapture capture = adapter_.TryCapture(runtime);
  if (!capture) return AnswerNow(capture.Status, std::move(capture.Error));

  const auto job =
      std::make_shared<Job>(Job{request, adapter_.Level(), std::move(capture.State), clock_, budget});
  active_request_ = std::move(request);
  // A new source for this search. Holders of a previous answer keep their own, which is already
  // completed.
  active_answer_ = {};
  // Both closures own the job, so it outlives a destroyed session. `session` is a checked
  // reference that gives null by then, while `answer` is held by copy, so that waiters get a
  // result regardless.
  WorkerPool::Post(
      Owner::Forever(), [job] { RunSearch(*job); },
      [job, session = Ref(this), answer = active_answer_] {
        answer.SetResult(Finalize(*job, session.Get()));
      });
  return active_answer_;
}

void PurlwickHintSession::RunSearch(Job& job) {
  const auto& [kind, options, exclusions] = job.request;
  // Exceptions are kept from leaving the worker's closure: their text goes into `failure`, and
  // Finalize reports it as ValidationFailed.
  try {
    switch (kind) {
      case SearchKind::Hint:
        job.result = PurlwickWeightedAStar::Solve(*job.level, job.start, options, job.budget);
        break;
      case SearchKind::SingleEventHint:
        job.result =
            PurlwickSingleEventHintSolver::Solve(*job.level, job.start, options, job.budget, exclusions);
        break;
      case SearchKind::CompleteRoute:
        job.result = PurlwickDebugCompleteRouteSolver::Solve(*job.level, job.start, options, job.budget);
        break;
      case SearchKind::DeadlockSnapshot:
        job.result = PurlwickDeadlockSolver::Solve(*job.level, job.start, options, job.budget);
        break;
    }
  } catch (const std::exception& error) {
    job.failure = std::string("后台求解异常：") + error.what();
  } catch (...) {
    job.failure = "后台求解发生未知异常。";
  }
}

PurlwickSolveResult PurlwickHintSession::Finalize(Job& job, const PurlwickHintSession* session) {
  // Checked before `failure`, so a search that threw after being cancelled is Stale as well.
  if (!session || job.budget.IsCancelled()) return Refusal(Stale, "提示请求已取消或会话已过期。");
  if (job.failure) return Refusal(ValidationFailed, *job.failure);

  PurlwickSolveResult result = std::move(job.result);
  const MvpLevelRuntime* runtime = session->Runtime();
  if (job.request.kind == SearchKind::DeadlockSnapshot) {
    // Whoever asked decides whether the verdict still applies.
    result.DeliveredMilliseconds = job.budget.ElapsedMilliseconds();
  } else if (!runtime) {
    result.Invalidate(Stale, "运行时为空。");
  } else if (PurlwickCapture now = session->TryCaptureState(*runtime); !now) {
    // A board that is Busy now was captured successfully at the start, so it has changed since and
    // the result is Stale. Other refusals keep their own status.
    result.Invalidate(now.Status == Busy ? Stale : now.Status, std::move(now.Error));
  } else if (now.State != job.start) {
    result.Invalidate(Stale, "求解期间运行时状态发生变化。");
  } else if (job.request.kind == SearchKind::SingleEventHint && job.budget.IsExpired()) {
    // The deadline is tested again for this kind alone, after the recheck, so the time spent
    // waiting for the main thread and recapturing counts too. Other kinds that pass the recheck
    // are delivered even when the budget has run out.
    result.Invalidate(Timeout, "单事件提示在主线程状态复核后已超过绝对截止时间。");
  } else {
    result.DeliveredMilliseconds = job.budget.ElapsedMilliseconds();
  }
  return result;
}

}  // namespace purlwick
