/*
 * Runs the complete-route solver on a level under a time budget and boils the outcome down to an
 * attempt with a verdict. Attempts are kept per level in a fast and a deep slot, and those slots
 * decide which levels a pass still has to visit. A level goes deep only when its fast attempt
 * completed as Unknown. The CSV report and the list of blocking levels are derived from the same
 * records, with a completed deep attempt overriding the fast one.
 */
#include "puzzle/solver/solvability_audit.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "base/format.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/solver/route_validator.h"

namespace purlwick {
namespace {

using Verdict = PurlwickSolvabilityVerdict;

// Must equal the number of fields in the Format call below and of the fast_ and deep_ columns in
// CsvHeader: 3 level columns and two groups of 12 make 27.
constexpr int kColumnsPerAttempt = 12;

// Quotes are doubled and line breaks become spaces, so a record always stays on one line. Only a
// value with a comma or a quote is then wrapped: a"b,c becomes "a""b,c", while plain text passes
// unchanged.
std::string Csv(std::string_view value) {
  std::string column;
  for (char c : value) {
    if (c == '"') column += c;
    column += c == '\r' || c == '\n' ? ' ' : c;
  }
  return column.find_first_of(",\"") == std::string::npos ? column : '"' + column + '"';
}

std::string AttemptColumns(const PurlwickSolvabilityAttempt& attempt) {
  // Eleven commas delimit twelve empty columns, which keeps the deep columns in place when the
  // fast attempt is missing.
  if (!attempt.Completed) return std::string(kColumnsPerAttempt - 1, ',');
  return Format("{0},{1:0.###},{2},{3},{4},{5},{6},{7},{8},{9},{10},{11}", attempt.SolverStatus,
                attempt.TotalMilliseconds, attempt.RouteSteps, attempt.RouteSegments, attempt.ExpandedNodes,
                attempt.GeneratedNodes, attempt.DuplicateNodes, attempt.EvictedNodes, attempt.PeakOpen,
                Csv(attempt.RootStateHashHex), attempt.UsedHierarchicalSearch ? "true" : "false",
                Csv(attempt.Error));
}

}  // namespace

const std::string_view PurlwickGlobalSolvabilityAudit::CsvHeader =
    "level_id,verdict,source_path,"
    "fast_status,fast_ms,fast_steps,fast_segments,fast_expanded,fast_generated,fast_duplicates,fast_evicted,"
    "fast_peak_open,fast_root_hash,fast_hierarchical,fast_error,"
    "deep_status,deep_ms,deep_steps,deep_segments,deep_expanded,deep_generated,deep_duplicates,deep_evicted,"
    "deep_peak_open,deep_root_hash,deep_hierarchical,deep_error";

// Completed is true because the attempt was made, even though it failed. The fast pass therefore
// does not pick the level again, and as Invalid is not Unknown, a failed fast attempt does not
// lead to a deep one either.
PurlwickSolvabilityAttempt PurlwickSolvabilityAttempt::Invalid(PurlwickSolvabilityAuditPhase phase,
                                                               int budget_milliseconds, std::string error) {
  return {.Completed = true,
          .Phase = phase,
          .SolverStatus = PurlwickSolveStatus::InvalidState,
          .Verdict = Verdict::Invalid,
          .TimeBudgetMilliseconds = budget_milliseconds,
          .Error = std::move(error)};
}

Verdict PurlwickSolvabilityLevelRecord::FinalVerdict() const {
  // A completed deep attempt wins whatever it says, so fast Unknown with deep Solved is Solved.
  // With neither completed the level is Unknown.
  if (DeepAttempt.Completed) return DeepAttempt.Verdict;
  return FastAttempt.Completed ? FastAttempt.Verdict : Verdict::Unknown;
}

// The path is used only for a new record; an existing one keeps the path it has. The reference
// points into Records, so adding another record may invalidate it.
PurlwickSolvabilityLevelRecord& PurlwickSolvabilityAuditProgress::GetOrCreateRecord(int level_id,
                                                                                    std::string source_path) {
  const auto found = std::ranges::find(Records, level_id, &PurlwickSolvabilityLevelRecord::LevelId);
  if (found != Records.end()) return *found;
  return Records.emplace_back(PurlwickSolvabilityLevelRecord{level_id, std::move(source_path)});
}

PurlwickSolverOptions PurlwickGlobalSolvabilityAudit::Options(int budget_milliseconds) {
  return {budget_milliseconds, DefaultNodeCapacity, 3.5f};
}

PurlwickSolvabilityAttempt PurlwickGlobalSolvabilityAudit::Solve(const PurlwickSolverLevel& level,
                                                                 const PurlwickCapturedState& start,
                                                                 Phase phase, int budget_milliseconds,
                                                                 CancellationToken cancellation) {
  try {
    const SearchBudget budget(budget_milliseconds, SolverClock::Steady(), std::move(cancellation));
    const auto result =
        PurlwickDebugCompleteRouteSolver::Solve(level, start, Options(budget_milliseconds), budget);
    // Only a claimed solution has a route to replay. Other verdicts leave the error empty, which
    // Classify then takes as validated and passes through unchanged.
    const std::string replay_error =
        VerdictOf(result) == Verdict::Solved
            ? PurlwickRouteValidator::ValidateAndCompress(level, start, result.Route).Error
            : "";
    // SolverStatus keeps the solver's own answer even when the replay fails, so a row can show a
    // solved status beside an Invalid verdict. In that case the replay error replaces the
    // solver's.
    return {.Completed = true,
            .Phase = phase,
            .SolverStatus = result.Status,
            .Verdict = Classify(result, replay_error.empty()),
            .TimeBudgetMilliseconds = budget_milliseconds,
            .RouteSteps = static_cast<int>(result.Route.size()),
            .RouteSegments = static_cast<int>(result.Segments.size()),
            .TotalMilliseconds = result.TotalMilliseconds,
            .ExpandedNodes = result.ExpandedNodeCount,
            .GeneratedNodes = result.GeneratedNodeCount,
            .DuplicateNodes = result.DuplicateNodeCount,
            .EvictedNodes = result.EvictedNodeCount,
            .PeakOpen = result.PeakOpenCount,
            .RootStateHashHex = ToText(result.RootStateHash, "X16"),
            .UsedHierarchicalSearch = result.UsedHierarchicalSearch,
            .Error = replay_error.empty() ? result.Error : replay_error};
  } catch (const std::exception& error) {
    return PurlwickSolvabilityAttempt::Invalid(phase, budget_milliseconds, error.what());
  }
}

// Validation can only lower a verdict: Solved without a valid route becomes Invalid, and nothing
// is ever raised to Solved.
Verdict PurlwickGlobalSolvabilityAudit::Classify(const PurlwickSolveResult& result, bool route_validated) {
  const Verdict verdict = VerdictOf(result);
  return verdict == Verdict::Solved && !route_validated ? Verdict::Invalid : verdict;
}

void PurlwickGlobalSolvabilityAudit::ApplySettings(Progress& progress, int start_level_id, int end_level_id,
                                                   int fast_budget_milliseconds,
                                                   int deep_budget_milliseconds) {
  // All checks come before the first assignment, so a bad argument leaves the progress as it was.
  // Equal start and end ids are accepted and mean a single level.
  if (start_level_id < 1) throw std::out_of_range("startLevelId");
  if (end_level_id < start_level_id) throw std::out_of_range("endLevelId");
  if (fast_budget_milliseconds < 1) throw std::out_of_range("fastBudgetMilliseconds");
  if (deep_budget_milliseconds < 1) throw std::out_of_range("deepBudgetMilliseconds");
  progress.StartLevelId = start_level_id;
  progress.EndLevelId = end_level_id;
  progress.FastBudgetMilliseconds = fast_budget_milliseconds;
  progress.DeepBudgetMilliseconds = deep_budget_milliseconds;
}

std::vector<int> PurlwickGlobalSolvabilityAudit::BuildPendingLevelIds(
    std::span<const int> level_ids, std::span<const PurlwickSolvabilityLevelRecord> records, Phase phase,
    bool repeat_completed_unknowns) {
  // Records with an id of zero or less are ignored, and of two with the same id the later one
  // counts.
  std::map<int, PurlwickSolvabilityLevelRecord> by_id;
  for (const auto& record : records) {
    if (record.LevelId > 0) by_id[record.LevelId] = record;
  }
  std::vector<int> pending;
  for (int id : level_ids) {
    // Looking up an id without a record inserts an empty one, whose attempts are not completed.
    // Such a level is pending in the fast phase but not in the deep one.
    const auto& fast = by_id[id].FastAttempt;
    const auto& deep = by_id[id].DeepAttempt;
    // With fast Unknown, a level is due if its deep attempt is missing, or if that was Unknown too
    // and repeats are wanted. A deep Solved or Invalid is final here.
    const bool needs_deep =
        fast.Completed && fast.Verdict == Verdict::Unknown &&
        (!deep.Completed || (repeat_completed_unknowns && deep.Verdict == Verdict::Unknown));
    // The repeat flag has no effect on the fast phase. Results keep the order of level_ids.
    if (phase == Phase::Fast ? !fast.Completed : needs_deep) pending.push_back(id);
  }
  return pending;
}

std::vector<std::string> PurlwickGlobalSolvabilityAudit::BuildCsvLines(const Progress& progress) {
  // Sorts a copy, so the stored records keep their order.
  auto records = progress.Records;
  std::ranges::sort(records, {}, &PurlwickSolvabilityLevelRecord::LevelId);
  std::vector<std::string> lines = {std::string(CsvHeader)};
  for (const auto& record : records) {
    lines.push_back(Format("{0},{1},{2},{3},{4}", record.LevelId, record.FinalVerdict(),
                           Csv(record.SourcePath), AttemptColumns(record.FastAttempt),
                           AttemptColumns(record.DeepAttempt)));
  }
  return lines;
}

std::vector<int> PurlwickGlobalSolvabilityAudit::GetReleaseBlockingLevelIds(const Progress& progress) {
  std::vector<int> blocking;
  for (const auto& record : progress.Records) {
    // Invalid and Unknown block alike, and so does a record with no completed attempt, since its
    // verdict is Unknown.
    if (record.FinalVerdict() != Verdict::Solved) blocking.push_back(record.LevelId);
  }
  std::ranges::sort(blocking);
  return blocking;
}

}  // namespace purlwick
