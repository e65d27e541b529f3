/*
 * Withdraws routes from results and turns a result's status into a verdict on whether the level
 * can be solved.
 */
#include "puzzle/solver/solve_result.h"

#include <utility>

namespace purlwick {

void PurlwickSolveResult::Invalidate(PurlwickSolveStatus status, std::string error) {
  Status = status;
  Error = std::move(error);
  Route.clear();
  Segments.clear();
  RouteStateHashes.clear();
}

PurlwickSolvabilityVerdict VerdictOf(const PurlwickSolveResult& result) {
  using enum PurlwickSolveStatus;
  switch (result.Status) {
    case Solved:
    case AlreadySolved: return PurlwickSolvabilityVerdict::Solved;
    case Unsolvable: {
      // With 3 evicted nodes and no complete proof, Unsolvable reads as Unknown, because a dropped
      // state might have led to a solution. A hierarchical or single-event search has the same
      // effect.
      const bool exhaustive =
          result.EvictedNodeCount == 0 && !result.UsedHierarchicalSearch && !result.UsedSingleEventSearch;
      return result.HasCompleteUnsolvabilityProof || exhaustive
                 ? PurlwickSolvabilityVerdict::ConfirmedUnsolvable
                 : PurlwickSolvabilityVerdict::Unknown;
    }
    case InvalidState:
    case UnsupportedLevel:
    case ValidationFailed: return PurlwickSolvabilityVerdict::Invalid;
    default: return PurlwickSolvabilityVerdict::Unknown;
  }
}

}  // namespace purlwick
