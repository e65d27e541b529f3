// The answer to any solver request: a status, a route when there is one, and what the search did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/solver/solver_action.h"
#include "puzzle/solver/solver_options.h"

namespace purlwick {

enum class PurlwickSolveStatus : uint8_t {
  Solved,         // a complete route that survived its replay
  EventPrefix,    // a route that ends in visible progress but does not finish the level
  AlreadySolved,  // the start board has no goal piece
  Timeout,
  NodeLimit,         // nothing found, but some of the search space was given up
  Unsolvable,        // only a proof when the verdict says so: see VerdictOf
  InvalidState,      // the start board does not fit the level, or the request was malformed
  UnsupportedLevel,  // reserved
  ValidationFailed,  // a route failed its replay, or the search threw
  Busy,              // another search is running, or the board is not at rest
  Stale,             // cancelled, or the board changed before the answer arrived
};

enum class PurlwickSolvabilityVerdict : uint8_t { Unknown, Solved, ConfirmedUnsolvable, Invalid };

enum class PurlwickTargetMotionStatus : uint8_t { Succeeded, Unreachable, Timeout, NodeLimit, Stale };
enum class PurlwickTargetMotionSearchMode : uint8_t { EagerBaseline };
enum class PurlwickSingleEventAttemptStage : uint8_t { Probe, Full };

// One try of the light hint at one candidate cat.
struct PurlwickSingleEventAttemptDiagnostic {
  int CandidateRank = 0;
  PurlwickSingleEventAttemptStage Stage = PurlwickSingleEventAttemptStage::Probe;
  int CatId = 0;
  int EstimatedPieceId = 0;
  int NodeLimit = 0;
  PurlwickTargetMotionStatus Status = PurlwickTargetMotionStatus::Succeeded;
  int ExpandedNodeCount = 0;
  int64_t GeneratedSuccessorCount = 0;
  int64_t CommittedNodeCount = 0;
  int64_t ExactHeuristicEvaluationCount = 0;
  bool RelevantScopeIncomplete = false;
  bool NodeBudgetExhausted = false;
  bool EndedByProbeDeadline = false;
  bool RejectedBySupplyMatching = false;
  double ElapsedMilliseconds = 0;
};

struct PurlwickSolveResult {
  PurlwickSolveStatus Status = PurlwickSolveStatus::Solved;
  // These three are empty unless the status is Solved or EventPrefix.
  std::vector<PurlwickSolverAction> Route;
  std::vector<PurlwickHintSegment> Segments;
  std::vector<uint64_t> RouteStateHashes;  // of the board after each step

  int ExpandedNodeCount = 0;
  int GeneratedNodeCount = 0;
  int DuplicateNodeCount = 0;
  int EvictedNodeCount = 0;
  int PeakOpenCount = 0;
  double FirstSolutionMilliseconds = 0;
  double TotalMilliseconds = 0;
  double DeliveredMilliseconds = 0;  // until the main thread received it
  uint64_t RootStateHash = 0;
  std::string Error;

  // Filled by the light hint only.
  bool UsedSingleEventSearch = false;
  int SingleEventCandidateCount = 0;
  int SingleEventAttemptCount = 0;
  int SingleEventSelectedCatId = 0;
  int SingleEventSelectedPieceId = 0;
  PurlwickTargetMotionSearchMode SingleEventTargetMotionSearchMode =
      PurlwickTargetMotionSearchMode::EagerBaseline;
  PurlwickSingleEventScheduleMode SingleEventCandidateScheduleMode =
      PurlwickSingleEventScheduleMode::SequentialBaseline;
  std::vector<PurlwickSingleEventAttemptDiagnostic> SingleEventAttemptDiagnostics;
  int SingleEventProbeAttemptCount = 0;
  int SingleEventFullAttemptCount = 0;
  int SingleEventProbeExpandedNodeCount = 0;
  int SingleEventFullExpandedNodeCount = 0;
  int64_t SingleEventGeneratedSuccessorCount = 0;
  int64_t SingleEventCommittedNodeCount = 0;
  int64_t SingleEventExactHeuristicEvaluationCount = 0;
  int64_t SingleEventGeometryStepwiseDecisionCount = 0;
  int64_t SingleEventFullSimulationCount = 0;

  bool UsedHierarchicalSearch = false;
  bool HasCompleteUnsolvabilityProof = false;
  std::string UnsolvabilityProof;

  // Filled by the task search only. The debug logs also print the beam flag and the two "best
  // remaining" counters, which no search sets.
  bool UsedEventBeamSearch = false;
  int HierarchicalOuterExpandedCount = 0;
  int HierarchicalEventCandidateCount = 0;
  int HierarchicalBestRemainingGoalCount = 0;
  int HierarchicalBestRemainingWork = 0;
  int HierarchicalMaximumDepth = 0;
  int HierarchicalDeferredRetryCount = 0;
  std::string HierarchicalTrace;

  bool HasHint() const {
    return (Status == PurlwickSolveStatus::Solved || Status == PurlwickSolveStatus::EventPrefix) &&
           !Segments.empty();
  }

  // Withdraws the route. Counters and diagnostics stay, so that logs still show what the search did.
  void Invalidate(PurlwickSolveStatus status, std::string error);
};

// Unsolvable is a verdict only when the search proved it or gave nothing up on the way.
PurlwickSolvabilityVerdict VerdictOf(const PurlwickSolveResult& result);

}  // namespace purlwick
