/*
 * Starts deadlock checks on a three-cell corridor that a wall can make unsolvable, and checks
 * which verdict is kept. Begin hands the search a session and a runtime; Finish waits for the
 * workers and then steps frames so that the verdict arrives. The last test covers the plain
 * conditions for running a check at all.
 */
#include "base/worker_pool.h"
#include "levels_fixture.h"
#include "puzzle/levels/dead_game_detection.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/solver/hint_session.h"

namespace purlwick::test {
namespace {

using Verdict = PurlwickSolvabilityVerdict;

MvpLevelConfig Corridor(bool walled) {
  MvpLevelConfig level = OpenBoard(3, 1);
  AddPiece(level, {0, 0}, kRed, 1);
  AddCat(level, {2, 0}, kRed);
  if (walled) AddWall(level, {1, 0});
  return level;
}

class DeadGame : public LevelsFixture {
 protected:
  void Begin(const MvpLevelRuntime& runtime) {
    std::string error;
    // Begin takes a bare pointer, so the sessions are kept here until the fixture goes. Growing
    // the vector moves the pointers, not the sessions.
    sessions_.push_back(PurlwickHintSession::TryCreate(runtime.Config(), runtime, error));
    DeadGameDetection::Begin(
        sessions_.back().get(), &runtime, PurlwickSolverOptions::DeadlockCheck(),
        [this](Verdict verdict, const PurlwickSolveResult&) { verdicts.push_back(verdict); });
  }
  void Finish() {
    WorkerPool::WaitUntilIdle();
    Step(2);
  }

  std::vector<Verdict> verdicts;

 private:
  std::vector<std::unique_ptr<PurlwickHintSession>> sessions_;
};

TEST_F(DeadGame, OnlyTheNewestCheckCounts) {
  const MvpLevelRuntime dead(Corridor(true));
  const MvpLevelRuntime alive(Corridor(false));
  Begin(dead);
  Begin(alive);
  Finish();
  EXPECT_THAT(verdicts, testing::ElementsAre(Verdict::Solved));
  EXPECT_FALSE(DeadGameDetection::IsDeadlock(&dead));
}

TEST_F(DeadGame, AVerdictDoesNotPassToTheNextBoardBuiltAtTheSameAddress) {
  std::optional<MvpLevelRuntime> runtime(Corridor(true));
  Begin(*runtime);
  Finish();
  EXPECT_TRUE(DeadGameDetection::IsDeadlock(&*runtime));
  // emplace builds the new board in the same storage, so an address alone cannot tell the two
  // apart.
  runtime.emplace(Corridor(false));
  EXPECT_FALSE(DeadGameDetection::IsDeadlock(&*runtime));
}

TEST(DeadGameGate, OpensForTheNewestGroupSetAndForFewPieces) {
  EXPECT_TRUE(DeadGameDetection::IsEnabledForLevelGroups(0, 3, 14));
  // 7 opens the gate by itself in the next line, yet here the last group, 3, overrides it. A group
  // of -1 counts as not set.
  EXPECT_FALSE(DeadGameDetection::IsEnabledForLevelGroups(7, 11, 3));
  EXPECT_TRUE(DeadGameDetection::IsEnabledForLevelGroups(7, -1, -1));
  EXPECT_TRUE(DeadGameDetection::ShouldRequestAutomaticCheck(1, 3, false));
  EXPECT_FALSE(DeadGameDetection::ShouldRequestAutomaticCheck(1, 4, false));
  EXPECT_FALSE(DeadGameDetection::ShouldRequestAutomaticCheck(0, 2, false));
  EXPECT_FALSE(DeadGameDetection::ShouldRequestAutomaticCheck(1, 3, true));
}

}  // namespace
}  // namespace purlwick::test
