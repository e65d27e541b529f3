/*
 * Drives the rules engine from route steps and supplies the signals that a view would give when
 * its animations end. Play applies one step, then settles the board by repeating passes over
 * ropes, inner layers and waiting feeds until a pass changes nothing.
 */
#include "puzzle/rules/headless_player.h"

#include "puzzle/rules/boosters.h"

namespace purlwick {
namespace {

bool SettleOnce(MvpLevelRuntime& runtime) {
  bool changed = false;
  for (RopeModel* rope : runtime.Ropes()) {
    if (rope->IsActive() || !rope->IsVisuallyActive()) continue;
    rope->ClearPendingVisualRemoval();
    changed = true;
  }
  // The loop walks a copy, so it stays valid if a notification alters the runtime's own list.
  for (const PieceModel* piece : std::vector(runtime.Pieces())) {
    if (!piece->IsWaitingInnerLayerClearAnim()) continue;
    runtime.NotifyInnerLayerClearAnimationFinished(piece->Id());
    changed = true;
  }
  // An explosion holds the feeds back for good.
  while (runtime.HasPendingDispenserCollects() && !runtime.Bombs().HasExploded()) {
    runtime.TryProcessNextPendingDispenserCollect();
    changed = true;
  }
  return changed;
}

}  // namespace

void SettleBoard(MvpLevelRuntime& runtime) {
  // One pass is not enough, since a feed in its last loop can leave a rope or an inner layer
  // waiting again.
  while (SettleOnce(runtime)) {
  }
}

bool ApplyRouteStep(MvpLevelRuntime& runtime, const RouteStep& step) {
  if (step.kind == RouteStep::Kind::Claw) {
    CatModel* cat = runtime.FindCat(step.id);
    return cat && runtime.TryApplyClawToCat(*cat);
  }
  PieceModel* piece = runtime.FindPiece(step.id);
  if (!piece) return false;
  switch (step.kind) {
    case RouteStep::Kind::Magnet: return runtime.TryApplyMagnetToPiece(*piece);
    case RouteStep::Kind::Shrink:
      return runtime.Grid().IsInside(step.cell) &&
             runtime.TryApplyShrinkerToPiece(*piece, step.cell, Boosters::kFirstLevelToShrinkStones);
    // Kinds without a case of their own are played as a move of one step.
    default: return runtime.TryMovePieceOneStep(*piece, step.cell);
  }
}

bool HeadlessPlayer::Play(const RouteStep& step) {
  // The board is settled even after a refused step.
  const bool accepted = ApplyRouteStep(runtime_, step);
  SettleBoard(runtime_);
  return accepted;
}

bool HeadlessPlayer::Play(std::span<const RouteStep> route) {
  return std::ranges::all_of(route, [this](const RouteStep& step) { return Play(step); });
}

}  // namespace purlwick
