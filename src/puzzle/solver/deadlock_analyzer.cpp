#include "puzzle/solver/deadlock_analyzer.h"

#include <map>
#include <utility>
#include <vector>

#include "base/format.h"
#include "puzzle/solver/state_view.h"

namespace purlwick {
namespace {

// How many more cats like this one the piece needs, over both its layers.
int DemandFor(StateView state, int piece, const PurlwickSolverCatDefinition& cat) {
  const auto& eater = state.Piece(piece);
  if (state.IsRemoved(piece) || eater.HasStar != cat.HasStar) return 0;
  return (eater.InnerLayerColor == cat.Color ? state.InnerCatsLeft(piece) : 0) +
         (eater.OuterColor == cat.Color ? state.OuterCatsLeft(piece) : 0);
}

bool CanStandInEitherColor(StateView state, int piece, int anchor) {
  const auto& definition = state.Piece(piece);
  if (definition.OuterAnchors.Contains(anchor)) return true;
  return state.IsInnerLayerActive(piece) && definition.InnerAnchors.Contains(anchor);
}

bool CanReachCat(StateView state, int piece, int cat_cell) {
  // A piece whose anchor is off the board cannot be followed, so nothing is claimed of it.
  if (!state.IsOnBoard(piece)) return true;
  const auto& level = state.Level();
  const auto& definition = state.Piece(piece);
  // Gates are not tested on a cell that a fellow mover is leaving.
  const bool gates_hold = state.ActiveGroupOf(piece) < 0;

  std::vector<int> queue = {state.Anchor(piece)};
  CellMask visited;
  visited.Add(queue.front());
  for (size_t head = 0; head < queue.size(); ++head) {
    for (auto direction : kSolverDirections) {
      const int anchor = level.Neighbor(queue[head], direction);
      if (!definition.Allows(direction) || !CanStandInEitherColor(state, piece, anchor)) continue;
      // Before the visited test: a piece that starts on the cat may step off and back on.
      const auto local = std::ranges::find(definition.CellOffsets, cat_cell - anchor);
      if (local != definition.CellOffsets.end()) {
        if (!gates_hold || !definition.IsGateBlocked(local - definition.CellOffsets.begin(), direction))
          return true;
      } else if (!visited.Contains(anchor)) {
        visited.Add(anchor);
        queue.push_back(anchor);
      }
    }
  }
  return false;
}

// Cats like this one that are left, less those that the pieces still need.
int64_t CountSpareCats(StateView state, const PurlwickSolverCatDefinition& like) {
  const auto& level = state.Level();
  int64_t spare = 0;
  for (int i = 0; i < level.CatCount(); ++i) {
    const auto& cat = level.Cats()[i];
    spare +=
        !cat.IsPinata && cat.Color == like.Color && cat.HasStar == like.HasStar && !state.IsCatConsumed(i);
  }
  for (int piece = 0; piece < level.PieceCount(); ++piece) spare -= DemandFor(state, piece, like);
  return spare;
}

}  // namespace

std::optional<std::string> PurlwickDeadlockStaticAnalyzer::TryProveUnsolvable(
    const PurlwickSolverLevel& level, const PurlwickCapturedState& start, const SearchBudget& budget) {
  if (!level.Fits(start)) return {};
  const StateView state(level, start.Bytes);
  std::map<std::pair<ElementColor, bool>, int> lost;  // cats out of reach, by colour and star
  for (int i = 0; i < level.CatCount() && !budget.ShouldStop(); ++i) {
    const auto& cat = level.Cats()[i];
    if (cat.IsPinata || state.CatCell(i) == PurlwickSolverLevel::RemovedCell) continue;
    bool served = false;
    for (int piece = 0; piece < level.PieceCount() && !served; ++piece) {
      served = DemandFor(state, piece, cat) > 0 && CanReachCat(state, piece, cat.PositionCell);
    }
    if (!served && ++lost[{cat.Color, cat.HasStar}] > CountSpareCats(state, cat)) {
      return Format("static-unreachable-cat:cat={0},color={1},cell=({2},{3})", cat.Id, cat.Color,
                    cat.Position.x, cat.Position.y);
    }
  }
  return {};
}

}  // namespace purlwick
