// No route leaves the solver before it has been replayed here, from the start board, on a fresh simulator.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "puzzle/solver/search_budget.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {

// The outcome of a replay. All but Error is empty when it failed.
struct PurlwickRouteCheck {
  std::string Error;
  std::vector<PurlwickSolverAction> Route;
  std::vector<PurlwickHintSegment> Segments;
  std::vector<uint64_t> StateHashes;  // after each step
  PurlwickCapturedState FinalState;
  bool Solved = false;
  // The first meal of the last step; 0 when it ate nothing.
  int ConsumedPieceId = 0;
  int ConsumedCatId = 0;

  explicit operator bool() const { return Error.empty(); }
  void CopyRouteTo(PurlwickSolveResult& result) const;
};

// A replay given a budget fails once that says stop.
class PurlwickRouteValidator {
 public:
  using Route = std::span<const PurlwickSolverAction>;
  using Hashes = std::span<const uint64_t>;

  // The route must end with the level solved.
  static PurlwickRouteCheck ValidateAndCompress(const PurlwickSolverLevel& level,
                                                const PurlwickCapturedState& start, Route route,
                                                std::optional<Hashes> expected = {},
                                                const SearchBudget* budget = nullptr);
  // The route need only be legal.
  static PurlwickRouteCheck ValidatePrefix(const PurlwickSolverLevel& level,
                                           const PurlwickCapturedState& start, Route route, Hashes expected);
  // Its last step must make visible progress.
  static PurlwickRouteCheck ValidateEventPrefix(const PurlwickSolverLevel& level,
                                                const PurlwickCapturedState& start, Route route,
                                                Hashes expected, const SearchBudget* budget = nullptr);
  // Its last step, and no other, must eat.
  static PurlwickRouteCheck ValidateConsumedCatPrefix(const PurlwickSolverLevel& level,
                                                      const PurlwickCapturedState& start, Route route,
                                                      Hashes expected, const SearchBudget* budget = nullptr);
  // Cuts a planned route off after its first step that eats.
  static PurlwickRouteCheck TryBuildConsumedCatPrefix(const PurlwickSolverLevel& level,
                                                      const PurlwickCapturedState& start, Route planned,
                                                      const SearchBudget* budget = nullptr);

  static std::vector<PurlwickHintSegment> Compress(Route route);
};

}  // namespace purlwick
