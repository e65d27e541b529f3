// The release check that every level can be won: a fast pass over all of them, then a deep one over those
// still unknown. These are its records, rules and report; audit_run.h drives it over a folder.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {

enum class PurlwickSolvabilityAuditPhase : uint8_t { Fast, Deep };
enum class PurlwickSolvabilityAuditRunMode : uint8_t { FastOnly, FastThenDeep, RetryUnknown };

struct PurlwickSolvabilityAttempt {
  bool Completed = false;
  PurlwickSolvabilityAuditPhase Phase{};
  PurlwickSolveStatus SolverStatus{};
  PurlwickSolvabilityVerdict Verdict{};
  int TimeBudgetMilliseconds = 0;
  int RouteSteps = 0;
  int RouteSegments = 0;
  double TotalMilliseconds = 0;
  int ExpandedNodes = 0;
  int GeneratedNodes = 0;
  int DuplicateNodes = 0;
  int EvictedNodes = 0;
  int PeakOpen = 0;
  std::string RootStateHashHex;
  bool UsedHierarchicalSearch = false;
  std::string Error;

  static PurlwickSolvabilityAttempt Invalid(PurlwickSolvabilityAuditPhase phase, int budget_milliseconds,
                                            std::string error);

  PURLWICK_FIELDS(PurlwickSolvabilityAttempt, Completed, Phase, SolverStatus, Verdict, TimeBudgetMilliseconds,
                  RouteSteps, RouteSegments, TotalMilliseconds, ExpandedNodes, GeneratedNodes, DuplicateNodes,
                  EvictedNodes, PeakOpen, RootStateHashHex, UsedHierarchicalSearch, Error)
};

// An attempt that has not been made is not Completed.
struct PurlwickSolvabilityLevelRecord {
  int LevelId = 0;
  std::string SourcePath;
  PurlwickSolvabilityAttempt FastAttempt;
  PurlwickSolvabilityAttempt DeepAttempt;

  PurlwickSolvabilityVerdict FinalVerdict() const;

  PURLWICK_FIELDS(PurlwickSolvabilityLevelRecord, LevelId, SourcePath, FastAttempt, DeepAttempt)
};

struct PurlwickSolvabilityAuditProgress {
  int SchemaVersion = 1;
  int StartLevelId = 1;
  int EndLevelId = std::numeric_limits<int>::max();
  int FastBudgetMilliseconds = 30'000;
  int DeepBudgetMilliseconds = 360'000;
  std::vector<PurlwickSolvabilityLevelRecord> Records;

  PurlwickSolvabilityLevelRecord& GetOrCreateRecord(int level_id, std::string source_path);

  PURLWICK_FIELDS(PurlwickSolvabilityAuditProgress, SchemaVersion, StartLevelId, EndLevelId,
                  FastBudgetMilliseconds, DeepBudgetMilliseconds, Records)
};

class PurlwickGlobalSolvabilityAudit {
 public:
  using Phase = PurlwickSolvabilityAuditPhase;
  using Progress = PurlwickSolvabilityAuditProgress;

  static constexpr int DefaultFastBudgetMilliseconds = 30'000;
  static constexpr int DefaultDeepBudgetMilliseconds = 360'000;
  static constexpr int DefaultNodeCapacity = 1'000'000;
  static const std::string_view CsvHeader;

  // Those of the audit's complete-route search.
  static PurlwickSolverOptions Options(int budget_milliseconds = DefaultFastBudgetMilliseconds);
  // Blocks for up to the budget. Never throws: any failure is an Invalid attempt.
  static PurlwickSolvabilityAttempt Solve(const PurlwickSolverLevel& level,
                                          const PurlwickCapturedState& start, Phase phase,
                                          int budget_milliseconds, CancellationToken cancellation = {});
  static PurlwickSolvabilityVerdict Classify(const PurlwickSolveResult& result, bool route_validated);

  static bool ShouldAdvanceToDeep(PurlwickSolvabilityAuditRunMode mode, Phase phase) {
    return mode == PurlwickSolvabilityAuditRunMode::FastThenDeep && phase == Phase::Fast;
  }
  // Throws std::out_of_range, naming the first bad argument.
  static void ApplySettings(Progress& progress, int start_level_id, int end_level_id,
                            int fast_budget_milliseconds, int deep_budget_milliseconds);
  static std::vector<int> BuildPendingLevelIds(std::span<const int> level_ids,
                                               std::span<const PurlwickSolvabilityLevelRecord> records,
                                               Phase phase, bool repeat_completed_unknowns);

  static std::vector<std::string> BuildCsvLines(const Progress& progress);
  // Every level not known to be solved, ascending.
  static std::vector<int> GetReleaseBlockingLevelIds(const Progress& progress);
};

}  // namespace purlwick
