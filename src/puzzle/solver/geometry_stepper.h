// Most moves that the motion planner tries only shift one piece. The stepper decides those from two
// masks built once per node, and hands every move that might do more to the simulator.
#pragma once

#include <cstdint>
#include <span>

#include "puzzle/solver/state_view.h"

namespace purlwick {

enum class PurlwickMotionGeometryStepStatus : uint8_t { Applied, Blocked, RequiresFullSimulation };

class PurlwickMotionGeometryStepper {
 public:
  explicit PurlwickMotionGeometryStepper(const PurlwickSolverLevel& level) : level_(level) {}

  // The bytes must stay as they are while steps are taken.
  void PrepareNode(std::span<const uint8_t> state);

  // `source` is the prepared state, or one that differs from it only in where this piece is, so a whole
  // slide shares one preparation. Only Applied writes `destination`, which may be `source`.
  PurlwickMotionGeometryStepStatus TryPreparedStep(std::span<const uint8_t> source,
                                                   std::span<uint8_t> destination, int piece,
                                                   PurlwickSolverDirection direction) const;

 private:
  const PurlwickSolverLevel& level_;
  StateView prepared_;
  CellMask pieces_;
  CellMask closed_;  // to every piece: ropes, barricades, and cells that two pieces share
  CellMask meals_;   // board cats, and the triggers of dispensers that still hold any
};

}  // namespace purlwick
