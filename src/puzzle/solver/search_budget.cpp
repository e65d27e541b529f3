/*
 * Turns a time allowance into a fixed deadline on a chosen clock, which searches then ask about as
 * they go.
 */
#include "puzzle/solver/search_budget.h"

#include <algorithm>
#include <utility>

#include "base/time.h"

namespace purlwick {
namespace {

class SteadyClock : public SolverClock {
 public:
  SolverTicks Now() const override {
    return static_cast<SolverTicks>(SteadySeconds() * 1000 * kSolverTicksPerMillisecond);
  }
};

}  // namespace

SolverClock& SolverClock::Steady() {
  // Never destroyed: a worker may still be reading it while the program exits.
  static auto* clock = new SteadyClock;
  return *clock;
}

// At least one tick is granted, even for zero or negative milliseconds. The deadline is worked out
// from started_, so that member must stay declared before it.
SearchBudget::SearchBudget(int milliseconds, SolverClock& clock, CancellationToken cancellation)
    : clock_(&clock),
      cancellation_(std::move(cancellation)),
      started_(clock.Now()),
      deadline_(started_ + std::max<SolverTicks>(1, milliseconds * kSolverTicksPerMillisecond)) {}

SearchBudget SearchBudget::Until(SolverTicks deadline) const {
  SearchBudget shorter = *this;
  // The start is kept, so elapsed time still counts from the original request.
  shorter.deadline_ = std::min(deadline_, deadline);
  return shorter;
}

double SearchBudget::Milliseconds(SolverTicks from, SolverTicks to) {
  return static_cast<double>(std::max<SolverTicks>(0, to - from)) / kSolverTicksPerMillisecond;
}

}  // namespace purlwick
