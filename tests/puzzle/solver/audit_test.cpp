/*
 * Checks the solvability audit in two ways and the difficulty arithmetic by itself. RunAudit works
 * through a temporary folder of tiny levels, where the progress kept on disk links one run to the
 * next. The choice of pending levels, the release blockers and the CSV lines are then checked on
 * records built by hand, with no search at all.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/strings.h"
#include "puzzle/solver/audit_run.h"
#include "puzzle/solver/difficulty_metrics.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

using Audit = PurlwickGlobalSolvabilityAudit;
using enum PurlwickSolvabilityVerdict;

// A red piece next to one cat.
std::string LevelText(int cat_color) {
  // Only the cat's colour varies. 1 matches the piece and gives a solvable level, while 2 leaves
  // the piece with nothing to eat.
  return R"({"duration":0,"width":2,"height":1,"difficulty":0,"obstacles":[],"dispensers":[],"blackCells":[],
    "emptyCells":[{"x":0,"y":0},{"x":1,"y":0}],
    "pieces":[{"id":1,"color":1,"catsRequired":1,"footprint":[{"x":0,"y":0}],"position":{"x":0,"y":0},
               "orientationConstraint":0,"hasStar":false}],
    "cats":[{"position":{"x":1,"y":0},"hasStar":false,"color":)" +
         std::to_string(cat_color) + "}]}";
}

TEST(Audit, ResumesWhereItWasInterruptedAndRedoesAnEditedLevel) {
  const TempFolder folder;
  const AuditSettings settings{folder.Path() / "levels", folder.Path() / "progress",
                               folder.Path() / "report.csv"};
  WriteFileAtomically(settings.levels / "1.json", LevelText(1));
  WriteFileAtomically(settings.levels / "2.json", LevelText(2));
  // An empty object gives the Invalid verdict. The id 10 also shows that levels are ordered by
  // number, since as text it would come before 2.
  WriteFileAtomically(settings.levels / "10.json", "{}");

  struct Interrupted {};
  EXPECT_THROW(RunAudit(settings, [](int, auto&) { throw Interrupted(); }), Interrupted);
  std::vector<int> attempted;
  const auto note = [&](int id, auto&) { attempted.push_back(id); };
  EXPECT_EQ(Audit::GetReleaseBlockingLevelIds(RunAudit(settings, note)), (std::vector{2, 10}));
  // Level 1 is not attempted again although its callback threw, so its record has to be saved
  // before the callback runs.
  EXPECT_EQ(attempted, (std::vector{2, 10}));

  const auto lines = Split(ReadFile(settings.report).value(), '\n');
  const char* const openings[] = {"level_id,verdict,", "1,Solved,", "2,ConfirmedUnsolvable,", "10,Invalid,"};
  for (size_t i = 0; i < std::size(openings); ++i) {
    EXPECT_TRUE(lines.at(i).starts_with(openings[i])) << lines[i];
    EXPECT_EQ(std::ranges::count(lines[i], ','), 26) << lines[i];
  }

  WriteFileAtomically(settings.levels / "2.json", LevelText(1));
  // The edit is stamped one second after the progress file, because two quick writes could
  // otherwise bear the same time.
  last_write_time(settings.levels / "2.json", last_write_time(settings.progress) + std::chrono::seconds(1));
  attempted.clear();
  EXPECT_EQ(Audit::GetReleaseBlockingLevelIds(RunAudit(settings, note)), std::vector{10});
  EXPECT_EQ(attempted, std::vector{2});
}

TEST(Audit, OnlyUnknownLevelsGoDeepAndTheDeepVerdictHolds) {
  const auto made = [](PurlwickSolvabilityVerdict verdict) {
    return PurlwickSolvabilityAttempt{.Completed = true, .Verdict = verdict};
  };
  Audit::Progress progress{.Records = {{5, "a,\"b\"\n"},
                                       {1, "", made(Solved)},
                                       {2, "", made(Unknown)},
                                       {3, "", made(Unknown), made(Unknown)},
                                       {4, "", made(Unknown), made(Solved)}}};
  const std::vector ids = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Audit::BuildPendingLevelIds(ids, progress.Records, Audit::Phase::Fast, false),
            (std::vector{5, 6}));
  // Level 2 has no deep attempt yet. Level 3 has one that ended Unknown, so only the last
  // argument, when true, brings it back.
  EXPECT_EQ(Audit::BuildPendingLevelIds(ids, progress.Records, Audit::Phase::Deep, false), (std::vector{2}));
  EXPECT_EQ(Audit::BuildPendingLevelIds(ids, progress.Records, Audit::Phase::Deep, true),
            (std::vector{2, 3}));
  EXPECT_EQ(Audit::GetReleaseBlockingLevelIds(progress), (std::vector{2, 3, 5}));
  // The field is quoted, its own quotes are doubled and its line break becomes a space, so the
  // record stays on one line.
  EXPECT_EQ(Audit::BuildCsvLines(progress).back(), R"(5,Unknown,"a,""b"" ")" + std::string(24, ','));
}

TEST(DifficultyMetrics, RanksAndTiers) {
  using Metrics = PurlwickDifficultyMetrics;
  const std::vector<double> values = {30, 20, 10, 20};
  EXPECT_EQ(Metrics::Percentile(std::vector<double>{4, 1, 3, 2}, 0.5), 2.5);
  // The two 20s share places 1 and 2 on a scale from 0 to 3, so each ranks 1.5 / 3 = 0.5.
  EXPECT_EQ(Metrics::BuildPercentileRanks(values), (std::vector<double>{1, 0.5, 0, 0.5}));
  EXPECT_THROW(Metrics::Percentile(values, 1.2), std::out_of_range);
  EXPECT_THROW(Metrics::BuildPercentileRanks(std::vector<double>{1, NAN}), std::invalid_argument);
  EXPECT_THROW(Metrics::CreateFirstMoveMetrics(3, 1, 1, 0), std::invalid_argument);
  EXPECT_FALSE(Metrics::TryComputeTier(1, 1, 1, 1, 0.79));
  EXPECT_EQ(Metrics::TryComputeTier(1, 1, 1, 1, 0.8)->Tier, 5);
  EXPECT_EQ(Metrics::TryComputeTier(1, 0, 0, 0, 1)->Tier, 2);
}

}  // namespace
}  // namespace purlwick::test
