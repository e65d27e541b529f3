/*
 * Decides whether a piece, with the pieces that move along with it, may stand at a new place,
 * without changing the board. CanStep and DragBlockedOffsets gather the movers with MoveGroup and
 * hand them to GroupFits, which shifts every member by the same offset and asks CanOccupy about
 * each. CanOccupy runs TestCell over the piece's cells until one refuses; the reason goes no
 * further than the debug log. The board still shows the movers at their old places, so the group
 * is passed along to keep them from blocking one another.
 */
#include "puzzle/rules/move_rules.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick::move_rules {
namespace {

// Reach along each axis, which makes 5 by 5 = 25 offsets to look at.
constexpr int kDragReach = 2;

// TestCell gives the first reason that applies, so a cell with both an obstacle and a cat counts
// as Obstacle.
enum class Refusal {
  None,
  OutOfBounds,
  NoEmptyLayer,
  PieceLock,
  ColoredFloor,
  Obstacle,
  RopeOrBarricade,
  Dispenser,
  Piece,
  CatGate,
  Cat,
};

Refusal TestCell(const Board& board, const PieceModel& piece, Cell local, Cell cell, Cell direction,
                 std::span<PieceModel* const> moving) {
  const MvpGridRegistry& grid = board.grid;
  if (!grid.IsInside(cell)) return Refusal::OutOfBounds;
  const EmptyCellModel* floor = grid.TryGetFirst<EmptyCellModel>(cell);
  if (!floor) return Refusal::NoEmptyLayer;
  if (board.IsClosedLockCell(cell)) return Refusal::PieceLock;
  // A stone piece is refused by every coloured floor, whatever its own colour.
  if (floor->IsColoredFloor() && (piece.IsStonePiece() || piece.Color() != floor->AllowedColor())) {
    return Refusal::ColoredFloor;
  }
  if (grid.HasLayer(cell, GridLayer::Obstacle)) return Refusal::Obstacle;
  const auto blocks = [cell](const auto* barrier) { return barrier->Contains(cell); };
  if (std::ranges::any_of(board.ropes, blocks) || std::ranges::any_of(board.barricades, blocks)) {
    return Refusal::RopeOrBarricade;
  }
  if (grid.HasLayer(cell, DispenserModel::kLayers)) return Refusal::Dispenser;
  if (const PieceModel* other = grid.TryGetFirstOther<PieceModel>(cell, &piece)) {
    // A cat left under a fellow mover does not stop the group.
    return std::ranges::find(moving, other) == moving.end() ? Refusal::Piece : Refusal::None;
  }
  if (const CatModel* cat = grid.TryGetFirst<CatModel>(cell)) {
    if (piece.IsCatGateBlocked(local, direction)) return Refusal::CatGate;
    if (!piece.CanAcceptCatAtLocal(local, *cat)) return Refusal::Cat;
  }
  return Refusal::None;
}

// Needs the refusal that TestCell gave for this same cell on an unchanged board, because the
// lookups count on finding the floor, piece or cat that caused it.
std::string Describe(Refusal refusal, const MvpGridRegistry& grid, const PieceModel& piece, Cell cell) {
  switch (refusal) {
    case Refusal::ColoredFloor:
      return Format("ColoredFloor color={0}", grid.TryGetFirst<EmptyCellModel>(cell)->AllowedColor());
    case Refusal::Piece: return Format("Piece#{0}", grid.TryGetFirstOther<PieceModel>(cell, &piece)->Id());
    case Refusal::Cat: {
      const CatModel& cat = *grid.TryGetFirst<CatModel>(cell);
      return Format("Cat#{0} color={1} star={2}", cat.Id(), cat.Color(), cat.HasStar());
    }
    default: return ToText(refusal);
  }
}

bool GroupFits(const Board& board, std::span<PieceModel* const> group, Cell offset, Cell direction) {
  return std::ranges::all_of(group, [&](const PieceModel* member) {
    return CanOccupy(board, *member, member->Position() + offset, direction, group);
  });
}

}  // namespace

// The search goes by address and yields the board's own non-const pointer. Members of a
// combination that have been removed are left out, so they cannot hold back the rest.
std::vector<PieceModel*> MoveGroup(const Board& board, const PieceModel& piece) {
  const auto own = std::ranges::find(board.pieces, &piece);
  if (own == board.pieces.end()) return {};
  if (!piece.IsCombinedMember()) return {*own};
  std::vector<PieceModel*> group;
  std::ranges::remove_copy_if(piece.CombinedMembers(), std::back_inserter(group), &PieceModel::IsRemoved);
  return group;
}

bool CanOccupy(const Board& board, const PieceModel& piece, Cell pivot, Cell direction,
               std::span<PieceModel* const> moving) {
  for (Cell local : piece.Locals()) {
    const Cell cell = pivot + local;
    const Refusal refusal = TestCell(board, piece, local, cell, direction, moving);
    if (refusal == Refusal::None) continue;
    if (MvpLevelRuntime::EnableMoveDebugLogs) {
      DebugUtility::Log(
          Format("[MvpMove] [Blocked] piece={0} from={1} dir={2} target={3} cell={4} reason={5}", piece.Id(),
                 piece.Position(), direction, pivot, cell, Describe(refusal, board.grid, piece, cell)));
    }
    return false;
  }
  return true;
}

// One member that may not go this way holds back the whole group. The empty group is ruled out
// first, since all_of is true for it.
bool CanStep(const Board& board, const PieceModel& piece, Cell direction) {
  if (board.IsHalted() || direction == Cell{0, 0}) return false;
  const std::vector<PieceModel*> group = MoveGroup(board, piece);
  return !group.empty() && std::ranges::all_of(group, [&](const PieceModel* member) {
    return member->IsDirectionAllowed(direction);
  }) && GroupFits(board, group, direction, direction);
}

// Each offset is a landing place: cells passed on the way are not tested, and the halt and allowed
// directions that CanStep checks play no part. Offset (2,-1) is tried as an arrival along (1,0)
// and along (0,-1), and one failure blocks it. Offset (0,0) takes neither test, so it is never
// listed.
std::vector<Cell> DragBlockedOffsets(const Board& board, const PieceModel& piece) {
  const std::vector<PieceModel*> group = MoveGroup(board, piece);
  std::vector<Cell> blocked;
  for (int dx = -kDragReach; dx <= kDragReach; ++dx) {
    for (int dy = -kDragReach; dy <= kDragReach; ++dy) {
      // A diagonal can be reached along either axis, so the gates must let it in along both.
      const Cell offset{dx, dy};
      if ((dx != 0 && !GroupFits(board, group, offset, {dx > 0 ? 1 : -1, 0})) ||
          (dy != 0 && !GroupFits(board, group, offset, {0, dy > 0 ? 1 : -1}))) {
        blocked.push_back(offset);
      }
    }
  }
  return blocked;
}

}  // namespace purlwick::move_rules
