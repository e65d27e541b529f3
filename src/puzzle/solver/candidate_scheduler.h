// Decides which of the light hint's ranked cats is tried next, and with how much. Probing first gives
// each a few nodes within a quarter of the time, so that an easy cat far down the ranking is found before
// a hard one has used up the budget.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/solver/search_budget.h"

namespace purlwick {

enum class PurlwickSingleEventScheduleDecision : uint8_t {
  Continue,
  ValidateSuccess,
  ReturnTimeout,
  ReturnStale
};

struct PurlwickSingleEventScheduledAttempt {
  int CandidateRank = 0;
  PurlwickSingleEventAttemptStage Stage = PurlwickSingleEventAttemptStage::Probe;
  int NodeLimit = 0;
  SolverTicks DeadlineTimestamp = 0;
};

class PurlwickSingleEventCandidateScheduler {
 public:
  static constexpr int ProbeNodeLimit = 256;
  static constexpr int MaximumProbeExpandedNodeCount = 4096;

  PurlwickSingleEventCandidateScheduler(PurlwickSingleEventScheduleMode mode, int candidate_count,
                                        int full_node_limit, SolverTicks started, SolverTicks deadline);

  std::optional<PurlwickSingleEventScheduledAttempt> TryGetNext(SolverTicks now);
  PurlwickSingleEventScheduleDecision Report(const PurlwickSingleEventScheduledAttempt& attempt,
                                             PurlwickTargetMotionStatus status, int expanded,
                                             SolverTicks now);
  void ExcludeFromFull(int candidate_rank);

 private:
  static int CheckedCount(int candidate_count);

  std::vector<bool> eligible_for_full_;
  int full_node_limit_;
  SolverTicks deadline_;
  SolverTicks probe_deadline_;
  bool probing_;
  int probe_rank_ = 0;
  int full_rank_ = 0;
  int probe_nodes_left_ = MaximumProbeExpandedNodeCount;
};

}  // namespace purlwick
