// A way through a level, as the tools, tests and scripts write it. One step a line:
//
//   move PIECE U|R|D|L    one cell
//   magnet PIECE
//   claw CAT              a cat on the board
//   shrink PIECE X Y      to that board cell
//
// Ids are the rules engine's. Blank lines and lines starting with # are skipped.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/rules/board_types.h"

namespace purlwick {

struct RouteStep {
  enum class Kind { Move, Magnet, Claw, Shrink };

  static RouteStep Move(int piece_id, Cell direction) { return {Kind::Move, piece_id, direction}; }
  static RouteStep Magnet(int piece_id) { return {Kind::Magnet, piece_id}; }
  static RouteStep Claw(int cat_id) { return {Kind::Claw, cat_id}; }
  static RouteStep Shrink(int piece_id, Cell kept) { return {Kind::Shrink, piece_id, kept}; }

  bool operator==(const RouteStep&) const = default;

  Kind kind = Kind::Move;
  int id = 0;
  Cell cell{};  // A move's direction, one of kMoveOffsets, or the cell that a shrink keeps.
};

using Route = std::vector<RouteStep>;

// Both throw std::invalid_argument, quoting the line.
RouteStep ParseRouteStep(std::string_view line);
Route ParseRoute(std::string_view text);

std::string FormatRouteStep(const RouteStep& step);
std::string FormatRoute(std::span<const RouteStep> route);

}  // namespace purlwick
