// Where pieces may go. Queries only, with no shared scratch state: safe to ask from an event handler.
#pragma once

#include <span>
#include <vector>

#include "puzzle/rules/board.h"

namespace purlwick::move_rules {

// The pieces that move when this one does, itself included; none if it has left the board.
std::vector<PieceModel*> MoveGroup(const Board& board, const PieceModel& piece);

// Whether the piece fits at `pivot`, arriving along `direction` while `moving` all move with it.
bool CanOccupy(const Board& board, const PieceModel& piece, Cell pivot, Cell direction,
               std::span<PieceModel* const> moving);

bool CanStep(const Board& board, const PieceModel& piece, Cell direction);

std::vector<Cell> DragBlockedOffsets(const Board& board, const PieceModel& piece);

}  // namespace purlwick::move_rules
