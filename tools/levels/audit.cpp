/*
 * Runs the audit with a callback that prints a line for each attempt, then sums up the records,
 * and returns true when no level blocks a release.
 */
#include <iostream>

#include "base/format.h"
#include "commands.h"
#include "puzzle/solver/audit_run.h"

namespace purlwick::levels_tool {

bool Audit(const AuditSettings& settings) {
  const auto progress = RunAudit(settings, [](int level_id, const PurlwickSolvabilityAttempt& attempt) {
    // std::endl flushes, so a long run shows its progress even through a pipe.
    std::cout << Format("level {0}: {1} ({2} pass, {3:0.#} ms){4}{5}", level_id, attempt.Verdict,
                        attempt.Phase, attempt.TotalMilliseconds, attempt.Error.empty() ? "" : " ",
                        attempt.Error)
              << std::endl;
  });
  const auto blocking = PurlwickGlobalSolvabilityAudit::GetReleaseBlockingLevelIds(progress);
  // Whatever does not block counts as solved: 40 records with 3 blocking print "37 of 40".
  std::cout << Format("{0} of {1} levels solved; the report is {2}\n",
                      progress.Records.size() - blocking.size(), progress.Records.size(),
                      settings.report.string());
  if (!blocking.empty()) std::cout << "Blocking a release: " << JoinText(blocking, " ") << '\n';
  return blocking.empty();
}

}  // namespace purlwick::levels_tool
