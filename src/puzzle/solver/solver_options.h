// What a solver request may spend and which kind of answer it accepts, with the presets the game uses.
#pragma once

#include <cstdint>

namespace purlwick {

enum class PurlwickSingleEventScheduleMode : uint8_t { SequentialBaseline, ProbeThenSequential };

struct PurlwickSolverOptions {
  int TimeBudgetMilliseconds = 0;
  int NodeCapacity = 0;
  float HeuristicWeight = 0;
  // Keep looking for a shorter route until the budget ends.
  bool ContinueAfterFirstSolution = false;
  // The pause between steps when a debug routine plays the route.
  int DebugStepDelayMilliseconds = 0;
  // A route to the next visible progress is an acceptable answer.
  bool AllowEventPrefixFallback = false;
  PurlwickSingleEventScheduleMode SingleEventScheduleMode =
      PurlwickSingleEventScheduleMode::SequentialBaseline;

  // Not valid until its budgets are filled in.
  PurlwickSolverOptions() = default;
  // Throws std::out_of_range, naming the first parameter that is not valid.
  PurlwickSolverOptions(int timeBudgetMilliseconds, int nodeCapacity, float heuristicWeight,
                        bool continueAfterFirstSolution = false, int debugStepDelayMilliseconds = 0,
                        bool allowEventPrefixFallback = false,
                        PurlwickSingleEventScheduleMode singleEventScheduleMode =
                            PurlwickSingleEventScheduleMode::SequentialBaseline);

  bool IsValid() const;
  bool operator==(const PurlwickSolverOptions&) const = default;

  static PurlwickSolverOptions RuntimeDefault();
  static PurlwickSolverOptions DeadlockCheck();
  static PurlwickSolverOptions DebugAutoSolve();
  static PurlwickSolverOptions DebugStepAutoSolve();
  static PurlwickSolverOptions DebugAutoSolveFallback();
  static PurlwickSolverOptions DebugStepAutoSolveFallback();
  static PurlwickSolverOptions DebugHintStep();
  static PurlwickSolverOptions LightHint();
};

// A (piece, cat) pair that a light hint has already shown. Its cat is not proposed again.
struct PurlwickSingleEventTargetExclusion {
  int PieceId = 0;
  int CatId = 0;

  bool IsValid() const { return PieceId >= 1 && CatId >= 1; }
  bool Matches(int piece_id, int cat_id) const { return IsValid() && PieceId == piece_id && CatId == cat_id; }
  bool operator==(const PurlwickSingleEventTargetExclusion&) const = default;
};

}  // namespace purlwick
