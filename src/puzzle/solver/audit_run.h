// Runs the solvability audit over a folder of level files. The progress file is rewritten after every
// attempt, so a run that is interrupted in any way resumes where it stopped.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "puzzle/solver/solvability_audit.h"

namespace purlwick {

struct AuditSettings {
  std::filesystem::path levels;
  std::filesystem::path progress = "solvability-audit.progress";
  std::filesystem::path report = "solvability-audit.csv";
  PurlwickSolvabilityAuditRunMode mode = PurlwickSolvabilityAuditRunMode::FastThenDeep;
  int first_level = 1;
  int last_level = std::numeric_limits<int>::max();
  int fast_budget_ms = PurlwickGlobalSolvabilityAudit::DefaultFastBudgetMilliseconds;
  int deep_budget_ms = PurlwickGlobalSolvabilityAudit::DefaultDeepBudgetMilliseconds;
};

// Every JSON file under the folder whose name ends in a number, by that number. Throws when the folder
// cannot be read or two files share a number.
std::map<int, std::filesystem::path> FindLevelFiles(const std::filesystem::path& folder);

// Earlier results stand unless their level file has changed or gone. Writes the report, and answers what it
// holds: a record for each level in the range. `on_attempt` is called once an attempt has been saved.
PurlwickSolvabilityAuditProgress RunAudit(
    const AuditSettings& settings,
    const std::function<void(int level_id, const PurlwickSolvabilityAttempt&)>& on_attempt = {});

}  // namespace purlwick
