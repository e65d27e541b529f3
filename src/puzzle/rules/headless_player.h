// Plays a board with no view: after each step it tells the rules engine that every animation has ended.
// The tools, the tests and the level generator all play through this.
#pragma once

#include <span>

#include "puzzle/rules/level_runtime.h"
#include "puzzle/rules/route.h"

namespace purlwick {

// Ends every wait for the view, again and again until nothing changes. It never asks a dispenser to
// look for a new taker.
void SettleBoard(MvpLevelRuntime& runtime);

// One step, without settling. False if it was refused, or names a piece or cat that is not there.
// The shrinker works as it does at the highest levels, on stones too.
bool ApplyRouteStep(MvpLevelRuntime& runtime, const RouteStep& step);

class HeadlessPlayer {
 public:
  explicit HeadlessPlayer(MvpLevelConfig config) : runtime_(std::move(config)) {}

  // Applies the step and settles the board.
  bool Play(const RouteStep& step);
  // Stops at the first step that is refused.
  bool Play(std::span<const RouteStep> route);

  bool Won() const { return runtime_.IsLevelCompleted(); }
  MvpLevelRuntime& Runtime() { return runtime_; }

 private:
  MvpLevelRuntime runtime_;
};

}  // namespace purlwick
