/*
 * Replays a route step by step from a start board and reports what came of it, or the first thing
 * that went wrong. The public checks share one replay loop and differ in the rules they hand to
 * it, in what they demand of the route beforehand, and in what they demand of the outcome. A
 * successful check carries the steps actually replayed, with fresh hashes, hint segments and the
 * final state. Any failure gives back just a message, so a half-replayed route does not reach the
 * caller.
 */
#include "puzzle/solver/route_validator.h"

#include <utility>

#include "base/format.h"
#include "puzzle/solver/simulator.h"

namespace purlwick {
namespace {

using Route = PurlwickRouteValidator::Route;
using Hashes = PurlwickRouteValidator::Hashes;

// What sets one replay apart from another. If expected hashes are given, there must be one per
// step: the loop indexes them without a check, so callers compare the sizes first. Without them
// the hashes are only recorded.
struct ReplayRules {
  const char* step_label;  // opens the messages about a step
  const char* stopped = "";
  std::optional<Hashes> expected;
  const SearchBudget* budget = nullptr;
  bool until_first_meal = false;
};

// The message must not be empty, since an empty Error is what counts as success.
PurlwickRouteCheck Failure(std::string error) { return {.Error = std::move(error)}; }

PurlwickRouteCheck Replay(const PurlwickSolverLevel& level, const PurlwickCapturedState& start, Route route,
                          const ReplayRules& rules) {
  if (!level.Fits(start)) return Failure("捕获状态长度与关卡布局不匹配。");
  const auto stopped = [&] { return rules.budget && rules.budget->ShouldStop(); };

  PurlwickSolverSimulator simulator(level);
  // A working copy, so the start board stays as it was. Each step reads and writes this same
  // buffer, which TryMove allows.
  std::vector<uint8_t> state = start.Bytes;
  // TryApplyAction resets this at each step, so after the loop it speaks of the last replayed step
  // alone and meals from earlier steps are not in it.
  PurlwickTransitionSummary summary;
  PurlwickRouteCheck check;
  for (size_t i = 0; i < route.size(); ++i) {
    if (stopped()) return Failure(rules.stopped);
    if (!simulator.TryApplyAction(state, state, route[i], summary)) {
      return Failure(Format("{0}第 {1} 步动作非法。", rules.step_label, i + 1));
    }
    const uint64_t hash = PurlwickStateHasher::Compute(state);
    if (rules.expected && (*rules.expected)[i] != hash) {
      return Failure(Format("{0}第 {1} 步状态哈希不一致。", rules.step_label, i + 1));
    }
    // Only steps that passed are recorded. With until_first_meal the result can therefore be
    // shorter than the route given: a meal at step 3 of 5 leaves three steps.
    check.Route.push_back(route[i]);
    check.StateHashes.push_back(hash);
    if (rules.until_first_meal && summary.ConsumedCatCount > 0) break;
  }

  check.Segments = PurlwickRouteValidator::Compress(check.Route);
  check.FinalState = PurlwickCapturedState(state);
  check.Solved = StateView(level, state).IsSolved();
  if (summary.ConsumedCatCount > 0) {
    check.ConsumedPieceId = level.Pieces()[summary.FirstConsumerPieceIndex].Id;
    check.ConsumedCatId = level.Cats()[summary.FirstConsumedCatIndex].Id;
  }
  return check;
}

}  // namespace

void PurlwickRouteCheck::CopyRouteTo(PurlwickSolveResult& result) const {
  result.Route = Route;
  result.Segments = Segments;
  result.RouteStateHashes = StateHashes;
}

PurlwickRouteCheck PurlwickRouteValidator::ValidateAndCompress(const PurlwickSolverLevel& level,
                                                               const PurlwickCapturedState& start,
                                                               Route route, std::optional<Hashes> expected,
                                                               const SearchBudget* budget) {
  constexpr const char* kStopped = "路线验证被预算或取消中止。";
  // Replay checks this too, but asking first means that a start of the wrong size is reported
  // ahead of a wrong number of hashes.
  if (!level.Fits(start)) return Failure("捕获状态长度与关卡布局不匹配。");
  if (expected && expected->size() != route.size()) return Failure("预期状态哈希数量与路线长度不匹配。");
  auto check = Replay(level, start, route, {"", kStopped, expected, budget});
  if (check && !check.Solved) return Failure("路线执行完成后仍有未完成目标。");
  // Replay asks the budget before each step, not after the last one. A route that is right but
  // finishes after the deadline is turned down here.
  if (check && budget && budget->ShouldStop()) return Failure(kStopped);
  return check;
}

PurlwickRouteCheck PurlwickRouteValidator::ValidatePrefix(const PurlwickSolverLevel& level,
                                                          const PurlwickCapturedState& start, Route route,
                                                          Hashes expected) {
  if (expected.size() != route.size()) return Failure("前缀状态哈希数量与动作数量不匹配。");
  // No budget is passed, so this replay cannot be cut short. An empty route with no hashes passes,
  // and its final state is the start.
  return Replay(level, start, route, {.step_label = "前缀", .expected = expected});
}

PurlwickRouteCheck PurlwickRouteValidator::ValidateEventPrefix(const PurlwickSolverLevel& level,
                                                               const PurlwickCapturedState& start,
                                                               Route route, Hashes expected,
                                                               const SearchBudget* budget) {
  if (route.empty() || expected.size() != route.size()) {
    return Failure("事件前缀必须包含至少一步，且状态哈希数量必须匹配。");
  }
  auto check = Replay(level, start, route, {"事件前缀", "事件前缀验证被预算或取消中止。", expected, budget});
  // Every visible event comes with a meal.
  if (check && check.ConsumedCatId == 0) return Failure("事件前缀最后一步没有吃子或障碍进展。");
  return check;
}

PurlwickRouteCheck PurlwickRouteValidator::ValidateConsumedCatPrefix(const PurlwickSolverLevel& level,
                                                                     const PurlwickCapturedState& start,
                                                                     Route route, Hashes expected,
                                                                     const SearchBudget* budget) {
  if (route.empty() || expected.size() != route.size()) {
    return Failure("吃 Cat 前缀必须包含至少一步，且状态哈希数量必须匹配。");
  }
  auto check = Replay(level, start, route,
                      {"吃 Cat 前缀", "吃 Cat 前缀验证被预算或取消中止。", expected, budget, true});
  // The replay stops at the first meal, so a result shorter than the route means that something
  // was eaten too early.
  if (check && check.Route.size() < route.size()) return Failure("吃 Cat 前缀在最后一步之前已经消费 Cat。");
  if (check && check.ConsumedCatId == 0) return Failure("吃 Cat 前缀最后一步没有消费 Cat。");
  return check;
}

PurlwickRouteCheck PurlwickRouteValidator::TryBuildConsumedCatPrefix(const PurlwickSolverLevel& level,
                                                                     const PurlwickCapturedState& start,
                                                                     Route planned,
                                                                     const SearchBudget* budget) {
  constexpr const char* kStopped = "吃 Cat 前缀构造被预算或取消中止。";
  // A plan has no hashes to compare with yet. The ones recorded here belong to the shortened route
  // and can serve as the expected hashes of a later check.
  auto check = Replay(level, start, planned, {"吃 Cat 前缀", kStopped, {}, budget, true});
  if (check && check.ConsumedCatId == 0) return Failure("规划路线没有消费 Cat。");
  if (check && budget && budget->ShouldStop()) return Failure(kStopped);
  return check;
}

std::vector<PurlwickHintSegment> PurlwickRouteValidator::Compress(Route route) {
  std::vector<PurlwickHintSegment> segments;
  for (size_t i = 0; i < route.size(); ++i) {
    // Equal neighbours share a segment: A right, A right, A up becomes A right twice and A up
    // once. Step counts add up to the length of the route. For i above 0 a segment already exists,
    // so back() has something to return.
    if (i > 0 && route[i] == route[i - 1]) {
      ++segments.back().StepCount;
    } else {
      segments.push_back({route[i].PieceId, route[i].Direction, 1});
    }
  }
  return segments;
}

}  // namespace purlwick
