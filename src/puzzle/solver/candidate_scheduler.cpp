/*
 * Hands out search attempts in rank order, first small probes if the mode asks for them, then full
 * attempts. The caller alternates TryGetNext and Report: the first picks a candidate with its node
 * limit and deadline, the second charges the nodes used and says whether to go on. Both share the
 * probe balance, the probing flag and the eligibility list, so a probe that is not reported leaves
 * the balance too high.
 */
#include "puzzle/solver/candidate_scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace purlwick {

// With a start at 1000 and a deadline at 5000 ticks, probing must end by 2000. CheckedCount sits
// in the initializer list because a negative count would become a huge vector size before the body
// could refuse it.
PurlwickSingleEventCandidateScheduler::PurlwickSingleEventCandidateScheduler(
    PurlwickSingleEventScheduleMode mode, int candidate_count, int full_node_limit, SolverTicks started,
    SolverTicks deadline)
    : eligible_for_full_(CheckedCount(candidate_count), true),
      full_node_limit_(full_node_limit),
      deadline_(deadline),
      probe_deadline_(started + (deadline - started) / 4),
      probing_(mode == PurlwickSingleEventScheduleMode::ProbeThenSequential) {
  if (full_node_limit < 2) throw std::out_of_range("fullNodeLimit");
  if (deadline < started) throw std::out_of_range("requestDeadlineTimestamp");
  if (static_cast<int>(mode) > static_cast<int>(PurlwickSingleEventScheduleMode::ProbeThenSequential))
    throw std::out_of_range("mode");
}

int PurlwickSingleEventCandidateScheduler::CheckedCount(int candidate_count) {
  if (candidate_count < 0) throw std::out_of_range("candidateCount");
  return candidate_count;
}

void PurlwickSingleEventCandidateScheduler::ExcludeFromFull(int candidate_rank) {
  if (candidate_rank < 0 || candidate_rank >= std::ssize(eligible_for_full_))
    throw std::out_of_range("candidateRank");
  eligible_for_full_[candidate_rank] = false;
}

std::optional<PurlwickSingleEventScheduledAttempt> PurlwickSingleEventCandidateScheduler::TryGetNext(
    SolverTicks now) {
  using enum PurlwickSingleEventAttemptStage;
  const int count = static_cast<int>(eligible_for_full_.size());
  // Once false, the flag stays false. Sixteen probes that use 256 nodes each spend the whole 4096.
  probing_ = probing_ && probe_nodes_left_ >= 2 && now < probe_deadline_ && probe_rank_ < count;
  if (probing_) {
    return {{probe_rank_++, Probe, std::min({ProbeNodeLimit, full_node_limit_, probe_nodes_left_}),
             probe_deadline_}};
  }
  // The rank only climbs, so a candidate gets at most one full attempt.
  while (full_rank_ < count) {
    const int rank = full_rank_++;
    if (eligible_for_full_[rank]) return {{rank, Full, full_node_limit_, deadline_}};
  }
  return {};
}

PurlwickSingleEventScheduleDecision PurlwickSingleEventCandidateScheduler::Report(
    const PurlwickSingleEventScheduledAttempt& attempt, PurlwickTargetMotionStatus status, int expanded,
    SolverTicks now) {
  using enum PurlwickSingleEventScheduleDecision;
  using enum PurlwickTargetMotionStatus;
  if (expanded < 0 || expanded > attempt.NodeLimit) throw std::out_of_range("expanded");
  const bool probe = attempt.Stage == PurlwickSingleEventAttemptStage::Probe;
  if (probe) probe_nodes_left_ -= expanded;
  // Staleness outranks the clock, and the clock outranks success: a find reported at or after the
  // request deadline is still a timeout.
  if (status == Stale) return ReturnStale;
  if (now >= deadline_ || (!probe && status == Timeout)) return ReturnTimeout;
  // A late probe counts for nothing, even a successful one: its cat gets a full attempt.
  if (probe && (now >= attempt.DeadlineTimestamp || status == Timeout)) {
    probing_ = false;
    return Continue;
  }
  // Only a probe that ends as Unreachable costs a candidate its full attempt; one that merely ran
  // out of nodes stays eligible.
  if (probe && status == Unreachable) ExcludeFromFull(attempt.CandidateRank);
  return status == Succeeded ? ValidateSuccess : Continue;
}

}  // namespace purlwick
