/*
 * Follows a hint request from the call, through a search on the worker pool, to an answer that is
 * handed back later. Open makes a board and a session on it, a request returns an Answer at once,
 * and Deliver waits for the workers and hands over their results. Between request and delivery the
 * tests move pieces, cancel, advance the clock or destroy the board, and then Read the outcome.
 */
#include "puzzle/solver/hint_session.h"

#include <gtest/gtest.h>

#include "base/debug_utility.h"
#include "base/worker_pool.h"
#include "compiled_board.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick::test {
namespace {

using enum PurlwickSolveStatus;
using Answer = PurlwickHintSession::Answer;
using Options = PurlwickSolverOptions;
using Exclusions = std::vector<PurlwickSingleEventTargetExclusion>;

Task<> Store(Answer answer, PurlwickSolveResult* result) { *result = co_await answer; }

class HintSession : public testing::Test {
 protected:
  HintSession() { DebugUtility::OpenLog = false; }
  // This runs before the members are destroyed, so searches still under way are finished and
  // delivered while the fixture exists.
  ~HintSession() override { Deliver(); }

  void Open(const MvpLevelConfig& config) {
    runtime.emplace(config);
    std::string error;
    session = PurlwickHintSession::TryCreate(config, *runtime, error, clock);
    ASSERT_TRUE(session) << error;
  }
  static void Deliver() {
    WorkerPool::WaitUntilIdle();
    WorkerPool::DeliverResults();
  }
  // Of an answer that has come.
  static PurlwickSolveResult Read(const Answer& answer) {
    PurlwickSolveResult result;
    EXPECT_TRUE(answer.IsCompleted());
    // A completed answer lets the routine run to its end at once, so `result` is filled before it
    // is returned. With an unfinished one the routine would later write to a local that is gone.
    if (answer.IsCompleted()) StartRoutine(Owner::Forever(), Store(answer, &result));
    return result;
  }
  Answer Light(const Exclusions& exclusions = {}) {
    return session->RequestSingleEventHintAsync(*runtime, Options::LightHint(), exclusions);
  }
  void MoveRight() { ASSERT_TRUE(runtime->TryMovePieceOneStep(*runtime->FindPiece(1), kRight)); }

  std::shared_ptr<WorkClock> clock;
  std::optional<MvpLevelRuntime> runtime;
  std::unique_ptr<PurlwickHintSession> session;
};

TEST_F(HintSession, AnEqualRequestJoinsTheSearchAndAnyOtherIsBusy) {
  Open(Corridor(5));
  MoveRight();
  const Answer first = Light({{1, 8}, {2, 7}});
  // The order, the repeated {2, 7} and the entry for piece 0 make no difference, so this counts as
  // equal to the first request.
  const Answer same = Light({{2, 7}, {0, 3}, {1, 8}, {2, 7}});
  EXPECT_EQ(Read(Light({{1, 8}})).Status, Busy);
  EXPECT_EQ(Read(session->RequestHintAsync(*runtime, Options::LightHint())).Status, Busy);
  EXPECT_FALSE(same.IsCompleted());
  Deliver();
  // The piece has moved from 0 to 1 and the cat is at 4, which leaves 3 steps.
  EXPECT_EQ(Read(first).Route.size(), 3u);
  EXPECT_EQ(Read(same).Route.size(), 3u);

  EXPECT_EQ(Read(session->RequestHintAsync(*runtime, {})).Error, "求解器选项无效。");
  EXPECT_EQ(Read(session->RequestHintAsync(MvpLevelRuntime(Corridor(5)), Options::LightHint())).Status,
            InvalidState);
}

TEST_F(HintSession, AMoveDuringTheSearchSpoilsAHintButNotAVerdict) {
  Open(Corridor(5));
  const Answer hint = Light();
  MoveRight();
  Deliver();
  EXPECT_EQ(Read(hint).Status, Stale);
  EXPECT_TRUE(Read(hint).Route.empty());
  EXPECT_GT(Read(hint).ExpandedNodeCount, 0);

  std::optional<PurlwickSolvabilityVerdict> verdict;
  const auto check = session->RequestDeadlockCheckAsync(*runtime, Options::DeadlockCheck(),
                                                        [&](auto given, auto&) { verdict = given; });
  MoveRight();
  Deliver();
  EXPECT_EQ(verdict, PurlwickSolvabilityVerdict::Solved);
  EXPECT_TRUE(check.IsCompleted());
}

TEST_F(HintSession, OnlyALightHintIsSpoiledByArrivingLate) {
  clock = std::make_shared<WorkClock>();
  Open(Corridor(5));
  const auto delayed = [&](const Answer& answer) {
    // The search is left to finish before the clock moves on, so only the delivery is late and not
    // the search itself.
    WorkerPool::WaitUntilIdle();
    clock->Spend(100'000'000);
    Deliver();
    return Read(answer);
  };
  EXPECT_EQ(delayed(Light()).Status, Timeout);
  const auto plain = delayed(session->RequestHintAsync(*runtime, Options::RuntimeDefault()));
  EXPECT_EQ(plain.Status, Solved);
  EXPECT_GT(plain.DeliveredMilliseconds, 100);
}

TEST_F(HintSession, ASearchMayOutliveItsSessionAndItsBoard) {
  Open(RopedOff(8));
  const Answer cancelled = session->RequestCompleteRouteAsync(*runtime, Options::DebugAutoSolve());
  session->Cancel();
  EXPECT_EQ(Read(Light()).Error, "提示会话已取消。");
  EXPECT_TRUE(session->TryCaptureState(*runtime));

  Open(RopedOff(8));
  const Answer orphaned = session->RequestCompleteRouteAsync(*runtime, Options::DebugAutoSolve());
  Open(Corridor(5));
  const Answer boardless = Light();
  // The last search now loses its board but keeps its session, while the one before it lost both
  // when Open replaced them.
  runtime.reset();
  Deliver();
  for (const Answer& answer : {cancelled, orphaned, boardless}) EXPECT_EQ(Read(answer).Status, Stale);
}

TEST_F(HintSession, OnAVirtualClockEvenATimeOutRepeatsExactly) {
  std::vector<int> expanded;
  for (int run = 0; run < 2; ++run) {
    Open(RopedOff(8));
    const Answer answer = session->RequestHintAsync(*runtime, {20, 100'000, 1.5f});
    Deliver();
    EXPECT_EQ(Read(answer).Status, Timeout);
    // The number of expanded nodes shows how far the search had got when time ran out.
    expanded.push_back(Read(answer).ExpandedNodeCount);
  }
  EXPECT_EQ(expanded[0], expanded[1]);
}

TEST_F(HintSession, WaitsForTheBoardToRestAndRefusesOneThatABoosterHasReshaped) {
  MvpLevelConfig config = OpenBoard(3, 3);
  AddPiece(config, {0, 0}, kRed, 3);
  AddPiece(config, {0, 2}, kBlue, 1, {{0, 0}, {1, 0}});
  AddCardBox(config, {2, 0}, DispenserDirection::Left, {kRed, kRed, kRed, kYellow, kBlue});
  Open(config);
  // This puts piece 1 in front of the box, whose first three cats are red, so meals are still
  // waiting when the hint is asked for.
  MoveRight();
  EXPECT_EQ(Read(Light()).Status, Busy);
  std::string error;
  EXPECT_FALSE(PurlwickHintSession::TryCreate(config, *runtime, error));
  EXPECT_EQ(error, "出球机仍有待处理的稳定态吃球。");

  Open(config);
  ASSERT_TRUE(runtime->TryApplyShrinkerToPiece(*runtime->FindPiece(2), {1, 2}, 1));
  EXPECT_EQ(Read(Light()).Error, "方块 2 重复出现或 footprint 在会话中发生变化。");

  Open(config);
  // The only blue cat is the last in the queue, and the magnet pulls it out for piece 2. The
  // session accepts a queue that has lost cats from its front, but not this.
  ASSERT_TRUE(runtime->TryApplyMagnetToPiece(*runtime->FindPiece(2)));
  EXPECT_EQ(Read(Light()).Error, "出球机 1 队列顺序发生非前缀变化。");
}

}  // namespace
}  // namespace purlwick::test
