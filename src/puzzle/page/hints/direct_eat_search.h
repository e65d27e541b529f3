// Finds a piece that would eat a cat by sliding in a straight line, for the move hint. The board is only
// read.
#pragma once

#include <optional>

#include "puzzle/rules/board_types.h"

namespace purlwick {

class MvpLevelRuntime;
class PieceModel;

struct DirectEatMove {
  int piece_id = 0;
  Cell direction{};
  int step_count = 0;

  bool operator==(const DirectEatMove&) const = default;
};

// Tries left, right, down and up. A slide that would take a pinata on its way does not count.
std::optional<DirectEatMove> TryFindDirectEatMove(const MvpLevelRuntime& runtime, const PieceModel& piece);

// One such move at random; a group is tried once, through its first piece that can move. The piece with the
// given id, and its group, are chosen only when no other will do.
std::optional<DirectEatMove> TryPickDirectEatCandidate(const MvpLevelRuntime& runtime,
                                                       int lowest_priority_piece_id = 0);

}  // namespace purlwick
