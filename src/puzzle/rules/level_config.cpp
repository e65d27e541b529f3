/*
 * Puts limits on the numbers in a board description before other code computes with them. It
 * throws at the first value out of range, with the field's name in the message. Only the limits
 * are checked here: whether an occupant lies on the board is a separate question.
 */
#include "puzzle/rules/level_config.h"

#include "base/format.h"

namespace purlwick {
namespace {

// The magnet turns a lock key by key, with an event for each.
constexpr int kMaxKeys = kMaxBoardSide * kMaxBoardSide;

// Both coordinates may be negative, as footprint offsets can be; the limits themselves are
// allowed.
void RequireNear(Cell cell, std::string_view field) {
  const auto near = [](int value) { return value >= -kMaxCellCoordinate && value <= kMaxCellCoordinate; };
  if (near(cell.x) && near(cell.y)) return;
  throw LevelFormatError(Format("{0} 非法值: {1}（允许 -{2}~{2}）。", field, cell, kMaxCellCoordinate));
}

// There is no lower bound, so zero and negative values pass and are left to the caller.
void RequireAtMost(int value, int limit, std::string_view field) {
  if (value > limit) throw LevelFormatError(Format("{0} 非法值: {1}（必须 <= {2}）。", field, value, limit));
}

}  // namespace

// With the lists still empty only the two sides are checked, so this can run early, before the
// occupants are read, and again once they are.
void RequireSensibleExtents(const MvpLevelConfig& config) {
  RequireAtMost(config.width, kMaxBoardSide, "width");
  RequireAtMost(config.height, kMaxBoardSide, "height");
  for (const MvpPieceConfig& piece : config.pieces) {
    RequireNear(piece.position, "pieces[].position");
    for (Cell local : piece.footprint) RequireNear(local, "pieces[].footprint");
    RequireAtMost(piece.numberOfKeysRequired, kMaxKeys, "pieces[].numberOfKeysRequired");
  }
  for (const MvpCatConfig& cat : config.cats) RequireNear(cat.position, "cats[].position");
  for (const MvpDispenserConfig& dispenser : config.dispensers) {
    RequireNear(dispenser.position, "dispensers[].position");
  }
  for (const MvpColoredFloorConfig& floor : config.coloredInGameObstacles) {
    RequireNear(floor.position, "coloredInGameObstacles[].position");
  }
  for (const MvpRopeConfig& rope : config.ropes) {
    for (Cell cell : rope.cells) RequireNear(cell, "ropes[].cells");
  }
  for (const MvpBarricadeConfig& barricade : config.barricades) {
    RequireNear(barricade.position, "barricades[].position");
    RequireAtMost(barricade.count, kMaxBoardSide, "barricades[].count");
  }
}

}  // namespace purlwick
