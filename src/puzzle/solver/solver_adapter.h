// Binds a live rules engine to a solver level compiled from its board as it stood, and packs the live
// board on request. It is never updated: once a booster has changed a shape or a queue's order, captures
// fail and the page makes a new hint session. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "puzzle/solver/solve_result.h"
#include "puzzle/solver/state_view.h"

namespace purlwick {

class BarricadeModel;
class MvpLevelRuntime;
class RopeModel;

struct PurlwickCapture {
  PurlwickCapturedState State;
  // Solved for success; Busy while the board is not at rest; InvalidState when it no longer fits.
  PurlwickSolveStatus Status = PurlwickSolveStatus::Solved;
  std::string Error;

  explicit operator bool() const { return Status == PurlwickSolveStatus::Solved; }
};

class PurlwickSolverAdapter {
 public:
  // Nothing, with the reason in `error`, unless the board is at rest and can be compiled and captured.
  static std::optional<PurlwickSolverAdapter> TryCreate(const MvpLevelConfig& config,
                                                        const MvpLevelRuntime& runtime, std::string& error);
  // False, with the reason, while a feed or the end of an inner layer waits for the view.
  static bool IsStable(const MvpLevelRuntime& runtime, std::string& error);

  const std::shared_ptr<const PurlwickSolverLevel>& Level() const { return level_; }
  // Null once the runtime has gone.
  const MvpLevelRuntime* Runtime() const { return runtime_.Get(); }

  PurlwickCapture TryCapture(const MvpLevelRuntime& runtime) const;

 private:
  PurlwickSolverAdapter(std::shared_ptr<const PurlwickSolverLevel> level, const MvpLevelRuntime& runtime);

  // These throw std::invalid_argument for what the state cannot hold.
  void CapturePieces(StateEditor state) const;
  void CaptureCats(StateEditor state) const;
  void CaptureObstacles(StateEditor state) const;
  void CaptureCombinedGroups(StateEditor state) const;

  std::shared_ptr<const PurlwickSolverLevel> level_;
  Ref<const MvpLevelRuntime> runtime_;
  // Those that stood when the level was compiled, in its order. The runtime owns them.
  std::vector<const RopeModel*> ropes_;
  std::vector<const BarricadeModel*> barricades_;
};

}  // namespace purlwick
