// When a search must stop: a clock, a deadline and a flag that another thread may raise.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/cancellation.h"
#include "puzzle/solver/solve_result.h"

namespace purlwick {

using SolverTicks = int64_t;
inline constexpr SolverTicks kSolverTicksPerMillisecond = 1'000'000;

// Read from the main thread and from the search's worker.
class SolverClock {
 public:
  virtual ~SolverClock() = default;

  virtual SolverTicks Now() const = 0;
  // A search reports its effort here, in steps of about the cost of one successor.
  virtual void Spend(int /*steps*/) {}

  // The system's steady clock.
  static SolverClock& Steady();
};

// Time that passes only as a search works, at about the pace of a desktop machine. With it a search
// gives the same answer, time-outs included, on any machine and under any load. Use one per search
// or hint session.
class WorkClock : public SolverClock {
 public:
  SolverTicks Now() const override { return now_; }
  void Spend(int steps) override { now_ += steps * kTicksPerStep; }

 private:
  static constexpr SolverTicks kTicksPerStep = 500;
  std::atomic<SolverTicks> now_ = 0;
};

// The clock must outlive it.
class SearchBudget {
 public:
  // Starts now.
  explicit SearchBudget(int milliseconds, SolverClock& clock = SolverClock::Steady(),
                        CancellationToken cancellation = {});

  // The same request with the earlier of the two deadlines.
  SearchBudget Until(SolverTicks deadline) const;

  SolverTicks Started() const { return started_; }
  SolverTicks Deadline() const { return deadline_; }
  SolverTicks Now() const { return clock_->Now(); }
  double ElapsedMilliseconds() const { return Milliseconds(started_, Now()); }
  static double Milliseconds(SolverTicks from, SolverTicks to);

  void Spend(int steps) const { clock_->Spend(steps); }

  bool IsCancelled() const { return cancellation_.IsCancelled(); }
  bool IsExpired() const { return Now() >= deadline_; }
  bool ShouldStop() const { return IsCancelled() || IsExpired(); }
  // What a search answers once ShouldStop holds.
  PurlwickSolveStatus StopStatus() const {
    return IsCancelled() ? PurlwickSolveStatus::Stale : PurlwickSolveStatus::Timeout;
  }

 private:
  SolverClock* clock_;
  CancellationToken cancellation_;
  SolverTicks started_;
  SolverTicks deadline_;
};

}  // namespace purlwick
