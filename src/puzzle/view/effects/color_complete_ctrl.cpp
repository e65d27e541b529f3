/*
 * Watches goal pieces lose their layers and reports a colour once none of them wants it. Clearing
 * an inner layer tests that layer's colour, and removing a piece tests its outer colour; both go
 * through IsNewlyComplete, which scans the runtime's pieces. WillCompleteColor asks the same
 * question ahead of the report and records nothing.
 */
#include "puzzle/view/effects/color_complete_ctrl.h"

namespace purlwick {

ColorCompleteCtrl::ColorCompleteCtrl(MvpLevelRuntime& runtime) : runtime_(runtime) {
  runtime.PieceInnerLayerCleared.Connect(this, [this](PieceModel& piece) {
    if (piece.IsGoalPiece() && piece.HasInnerLayer()) TryNotifyCompletedColor(piece.InnerLayerColor());
  });
  runtime.PieceRemoved.Connect(this, [this](PieceModel& piece, MvpConsumeVisualSource) {
    // No piece is ignored in this test, so the piece must already count as removed when the signal
    // is raised, or its own outer colour would hold the report back.
    if (piece.IsGoalPiece()) TryNotifyCompletedColor(piece.OuterColor());
  });
}

bool ColorCompleteCtrl::IsNewlyComplete(ElementColor color, const PieceModel* ignored_outer) const {
  const auto still_wants_it = [&](const PieceModel* piece) {
    if (!piece->IsGoalPiece() || piece->IsRemoved()) return false;
    // Only the outer layer is ignored: a piece whose active inner layer has the same colour still
    // wants it.
    return (piece != ignored_outer && piece->OuterColor() == color) ||
           (piece->IsInnerLayerActive() && piece->InnerLayerColor() == color);
  };
  return !completed_.contains(color) && std::ranges::none_of(runtime_->Pieces(), still_wants_it);
}

void ColorCompleteCtrl::TryNotifyCompletedColor(ElementColor color) {
  if (!IsNewlyComplete(color, nullptr)) return;
  // Recorded before the call, so a listener that sets off another check does not cause a second
  // report.
  completed_.insert(color);
  runtime_->NotifyColorCompleted(color);
}

bool ColorCompleteCtrl::WillCompleteColor(const PieceModel& piece) const {
  if (!runtime_ || !piece.IsGoalPiece() || piece.IsRemoved()) return false;
  // The outer layer is not ignored here: if it shares the inner colour, that colour is not
  // finished yet. A miss falls through to the outer test.
  if (piece.IsWaitingInnerLayerClearAnim() && IsNewlyComplete(piece.InnerLayerColor(), nullptr)) return true;
  return piece.IsComplete() && IsNewlyComplete(piece.OuterColor(), &piece);
}

}  // namespace purlwick
