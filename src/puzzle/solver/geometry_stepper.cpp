/*
 * Decides a one-cell move of one piece from masks instead of a simulation. PrepareNode reads a
 * node's state into pieces_, closed_ and meals_, and TryPreparedStep then tests the piece's new
 * footprint against them, so the preparation must come first and be redone for a new node.
 */
#include "puzzle/solver/geometry_stepper.h"

#include <cstring>

namespace purlwick {

void PurlwickMotionGeometryStepper::PrepareNode(std::span<const uint8_t> state) {
  prepared_ = {level_, state};
  closed_ = prepared_.RopeAndBarricadeCells();
  pieces_ = meals_ = {};
  for (int piece = 0; piece < level_.PieceCount(); ++piece) {
    // Taken before this piece joins pieces_. A step subtracts the mover's own prepared footprint
    // from pieces_, which would also hide a second piece on the same cell, so shared cells go into
    // closed_.
    closed_ |= pieces_ & prepared_.Footprint(piece);
    pieces_ |= prepared_.Footprint(piece);
  }
  // An absent cat adds RemovedCell, which no footprint contains.
  for (int cat = 0; cat < level_.CatCount(); ++cat) meals_.Add(prepared_.CatCell(cat));
  for (int dispenser = 0; dispenser < level_.DispenserCount(); ++dispenser) {
    if (prepared_.HeadCat(dispenser) < 0) continue;
    for (const auto& trigger : level_.Dispensers()[dispenser].Triggers) meals_.Add(trigger.Cell);
  }
}

PurlwickMotionGeometryStepStatus PurlwickMotionGeometryStepper::TryPreparedStep(
    std::span<const uint8_t> source, std::span<uint8_t> destination, int piece,
    PurlwickSolverDirection direction) const {
  using enum PurlwickMotionGeometryStepStatus;
  const StateView state(level_, source);
  if (state.ActiveGroupOf(piece) >= 0) return RequiresFullSimulation;

  const int anchor = level_.Neighbor(state.Anchor(piece), direction);
  if (!state.StaticAnchors(piece).Contains(anchor)) return Blocked;
  const CellMask& target = level_.Footprint(piece, anchor);
  if (target.Intersects(closed_) || target.Without(prepared_.Footprint(piece)).Intersects(pieces_))
    return Blocked;
  if (!state.Piece(piece).Allows(direction) || !state.CanMove(piece)) return Blocked;
  if (target.Intersects(meals_)) return RequiresFullSimulation;

  // memcpy must not copy a buffer onto itself.
  if (source.data() != destination.data()) std::memcpy(destination.data(), source.data(), source.size());
  StateEditor(level_, destination).Anchor(piece) = anchor;
  return Applied;
}

}  // namespace purlwick
