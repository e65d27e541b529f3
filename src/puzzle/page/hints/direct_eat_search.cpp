/*
 * Tries straight slides for each movable unit and picks one that ends in a meal. The first step is
 * judged on the real board; longer slides are played out on a copy, so the board in play does not
 * change.
 */
#include "puzzle/page/hints/direct_eat_search.h"

#include <set>
#include <vector>

#include "base/random.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

constexpr Cell CardinalDirections[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// What moves as one: a group, or a piece by itself. Their ids both count from 1, so ids will not do.
const void* MovingUnit(const PieceModel& piece) {
  if (piece.IsCombinedMember()) return piece.CombinedGroup();
  return &piece;
}

bool EatsOnNextStep(const MvpLevelRuntime& runtime, const PieceModel& piece, Cell direction) {
  return runtime.WillCollectCatOnNextStep(piece, direction, /*exclude_pinata=*/true);
}

// Pinatas are not excluded here, unlike in EatsOnNextStep, so a step that would take one ends the
// slide.
bool CanStepIdly(const MvpLevelRuntime& runtime, const PieceModel& piece, Cell direction) {
  return runtime.CanMovePieceOneStep(piece, direction) &&
         !runtime.WillCollectCatOnNextStep(piece, direction, /*exclude_pinata=*/false);
}

std::optional<int> StepsToMeal(const MvpLevelRuntime& runtime, const PieceModel& piece, Cell direction) {
  if (EatsOnNextStep(runtime, piece, direction)) return 1;
  if (!CanStepIdly(runtime, piece, direction)) return std::nullopt;

  MvpLevelRuntime copy(runtime.BuildSnapshotConfig());
  PieceModel* twin = copy.FindPiece(piece.Id());
  // The copy starts unmoved, and each pass moves one cell and then looks ahead. For a meal on the
  // third step, pass 2 moves and sees nothing, and pass 3 moves again and returns 3.
  for (int steps = 2; twin && CanStepIdly(copy, *twin, direction); ++steps) {
    copy.TryMovePieceOneStep(*twin, direction);
    if (EatsOnNextStep(copy, *twin, direction)) return steps;
  }
  return std::nullopt;
}

}  // namespace

// The first direction with a meal wins, even if a later one would need fewer steps.
std::optional<DirectEatMove> TryFindDirectEatMove(const MvpLevelRuntime& runtime, const PieceModel& piece) {
  for (const Cell direction : CardinalDirections) {
    if (const std::optional<int> steps = StepsToMeal(runtime, piece, direction)) {
      return DirectEatMove{piece.Id(), direction, *steps};
    }
  }
  return std::nullopt;
}

std::optional<DirectEatMove> TryPickDirectEatCandidate(const MvpLevelRuntime& runtime,
                                                       int lowest_priority_piece_id) {
  const PieceModel* last_resort = runtime.FindPiece(lowest_priority_piece_id);
  std::set<const void*> seen;
  std::vector<DirectEatMove> moves;
  std::optional<DirectEatMove> fallback;
  for (const PieceModel* piece : runtime.Pieces()) {
    // CanMove comes first, so a member that cannot move does not use up its group's turn.
    if (!piece->CanMove() || !seen.insert(MovingUnit(*piece)).second) continue;
    const std::optional<DirectEatMove> move = TryFindDirectEatMove(runtime, *piece);
    if (last_resort && MovingUnit(*last_resort) == MovingUnit(*piece)) {
      fallback = move;
    } else if (move) {
      moves.push_back(*move);
    }
  }
  // The set-aside move may itself be empty, and then there is no hint.
  return moves.empty() ? fallback : Random::Global().Pick(moves);
}

}  // namespace purlwick
