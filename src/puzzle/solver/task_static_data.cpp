/*
 * Tests each cat against each piece once, in the constructor, and keeps the matching piece indexes
 * per cat.
 */
#include "puzzle/solver/task_static_data.h"

namespace purlwick {
namespace {

bool CouldEat(const PurlwickSolverPieceDefinition& piece, const PurlwickSolverCatDefinition& cat) {
  // Either layer will do, whichever is being filled now; one that has eaten 3 of its 3 cats no
  // longer counts.
  const bool inner =
      piece.InnerConsumedCats < piece.InnerLayerCatsRequired && piece.InnerLayerColor == cat.Color;
  const bool outer = piece.OuterConsumedCats < piece.OuterRequiredCats && piece.OuterColor == cat.Color;
  return !cat.IsPinata && piece.HasStar == cat.HasStar && (inner || outer);
}

}  // namespace

PurlwickTaskStaticData::PurlwickTaskStaticData(const PurlwickSolverLevel& level) {
  for (const auto& cat : level.Cats()) {
    // Added even when no piece matches, so that positions here stay equal to cat indexes.
    auto& pieces = candidates_.emplace_back();
    for (int piece = 0; piece < level.PieceCount(); ++piece) {
      if (CouldEat(level.Pieces()[piece], cat)) pieces.push_back(piece);
    }
  }
}

}  // namespace purlwick
