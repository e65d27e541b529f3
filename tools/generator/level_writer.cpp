/*
 * Turns a level configuration into JSON text, put together with fmt so that the line breaks fall
 * where they are wanted. WriteLevel opens the object with the plain numbers, appends one array
 * after another and closes the brace. Member lays an array out with one item a line and leaves
 * each item to a small function that returns a finished JSON object. Those functions nest: a
 * dispenser writes its cats with WriteCat, and cells go through WriteCell. Enums are written as
 * their underlying numbers.
 */
#include "generator/level_writer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "generator/shapes.h"

namespace purlwick::generator {
namespace {

using fmt::format;
using fmt::underlying;

// An empty text marks the first item, so write must not return an empty string: the item after it
// would get no separator.
template <class Item, class Write>
std::string Joined(const std::vector<Item>& items, std::string_view separator, Write write) {
  std::string text;
  for (const Item& item : items) text += std::string(text.empty() ? "" : separator) + write(item);
  return text;
}

// The leading comma means that a member has to follow another one. WriteLevel's opening numbers
// see to that.
template <class Item, class Write>
std::string Member(std::string_view key, const std::vector<Item>& items, Write write) {
  if (items.empty()) return format(",\n \"{}\":[]", key);
  return format(",\n \"{}\":[\n  {}]", key, Joined(items, ",\n  ", write));
}

// Leaves the key out altogether when there is nothing to list, where Member would write an empty
// array.
template <class Item, class Write>
std::string OptionalMember(std::string_view key, const std::vector<Item>& items, Write write) {
  return items.empty() ? "" : Member(key, items, write);
}

// A doubled brace in a format string comes out as one, so the cell (2, 3) is written as
// {"x":2,"y":3}.
std::string WriteCell(Cell cell) { return format(R"({{"x":{},"y":{}}})", cell.x, cell.y); }
std::string WriteCells(const Shape& cells) { return "[" + Joined(cells, ",", WriteCell) + "]"; }

std::string WriteGate(const MvpCatGateConfig& gate) {
  return format(R"({{"localPosition":{},"directions":{}}})", WriteCell(gate.localPosition),
                underlying(gate.directions));
}

// The first format leaves the object open. Each optional part therefore brings its own comma, and
// the return closes the brace. The position is a board cell, while the footprint is relative to
// it.
std::string WritePiece(const MvpPieceConfig& piece) {
  std::string text = format(
      R"({{"id":{},"color":{},"hasStar":{},"catsRequired":{},"orientationConstraint":{},"position":{},)"
      R"("footprint":{})",
      piece.id, underlying(piece.color), piece.hasStar, piece.catsRequired,
      underlying(piece.orientationConstraint), WriteCell(piece.position), WriteCells(piece.footprint));
  if (piece.isObstacle) text += R"(,"isObstacle":true)";
  // The numbers of a layer or a lock are written only under its flag; without the flag they are
  // dropped.
  if (piece.hasInnerLayer) {
    text += format(R"(,"innerLayerConfig":{{"doesPieceHaveInnerLayer":true,"catsRequiredForInnerLayer":{},)"
                   R"("colorOfInnerLayerPiece":{}}})",
                   piece.innerLayerCatsRequired, underlying(piece.innerLayerColor));
  }
  if (piece.hasLock) {
    text +=
        format(R"(,"lockConfig":{{"hasLock":true,"numberOfKeysRequired":{},"colorOfUnderLayerPiece":{}}})",
               piece.numberOfKeysRequired, underlying(piece.lockColor));
  }
  if (piece.iceCount > 0) text += format(R"(,"iceCount":{})", piece.iceCount);
  if (piece.mysteryCount > 0) text += format(R"(,"mysteryCount":{})", piece.mysteryCount);
  if (!piece.catGates.empty()) text += format(R"(,"catGates":[{}])", Joined(piece.catGates, ",", WriteGate));
  return text + "}";
}

// No id or position is written for a crate: CellsOf gives the board cells it covers, and these
// alone place it.
std::string WriteCrate(const MvpPieceConfig& crate) {
  return format(R"({{"catsNeededToOpen":{},"structure":{}}})", crate.crateCatsNeededToOpen,
                WriteCells(CellsOf(crate)));
}

std::string WriteCat(const MvpCatConfig& cat) {
  std::string text = format(R"({{"color":{},"hasStar":{},"position":{})", underlying(cat.color), cat.hasStar,
                            WriteCell(cat.position));
  if (cat.hasKey)
    text += format(R"(,"catKeyConfig":{{"hasKey":true,"keyColor":{}}})", underlying(cat.keyColor));
  if (cat.hasHand) text += R"(,"hasHand":true)";
  if (cat.hasScissors)
    text += format(R"(,"hasScissors":true,"scissorsColor":{})", underlying(cat.scissorsColor));
  if (cat.angrySeconds > 0) text += format(R"(,"angrySeconds":{})", cat.angrySeconds);
  return text + "}";
}

std::string WriteWall(const MvpObstacleConfig& wall) {
  return format(R"({{"position":{}}})", WriteCell(wall.position));
}

// An ordinary string rather than a raw one, since its \n must become line breaks. The cats get a
// line each, one space deeper than the dispenser.
std::string WriteDispenser(const MvpDispenserConfig& dispenser) {
  return format("{{\"dispenserType\":{},\"facing\":{},\"position\":{},\"cats\":[\n   {}]}}",
                underlying(dispenser.dispenserType), underlying(dispenser.facing),
                WriteCell(dispenser.position), Joined(dispenser.cats, ",\n   ", WriteCat));
}

std::string WriteFloor(const MvpColoredFloorConfig& floor) {
  return format(R"({{"color":{},"position":{}}})", underlying(floor.color), WriteCell(floor.position));
}

std::string WriteRope(const MvpRopeConfig& rope) {
  return format(R"({{"color":{},"count":{},"cells":{}}})", underlying(rope.color), rope.count,
                WriteCells(rope.cells));
}

std::string WriteGroup(const MvpCombinedGroupConfig& group) {
  return format(R"({{"ConnectedPiecesIds":[{}]}})", fmt::join(group.pieceIds, ","));
}

}  // namespace

std::string WriteLevel(const MvpLevelConfig& level) {
  std::vector<MvpPieceConfig> pieces;
  std::vector<MvpPieceConfig> crates;
  // Crates share the pieces vector but have an array of their own in the file. The split keeps the
  // order within each group.
  for (const auto& piece : level.pieces)
    (piece.pieceBehavior == PieceBehaviorType::Crate ? crates : pieces).push_back(piece);

  std::string text = format(R"({{"width":{},"height":{},"duration":{},"difficulty":{})", level.width,
                            level.height, level.duration, level.difficulty);
  text += Member("pieces", pieces, WritePiece);
  text += Member("cats", level.cats, WriteCat);
  text += Member("dispensers", level.dispensers, WriteDispenser);
  text += Member("obstacles", level.obstacles, WriteWall);
  // From here on an empty list leaves no key, while the four members above are written even when
  // empty.
  text += OptionalMember("coloredInGameObstacles", level.coloredInGameObstacles, WriteFloor);
  text += OptionalMember("crates", crates, WriteCrate);
  text += OptionalMember("ropes", level.ropes, WriteRope);
  text += OptionalMember("connectedPieces", level.combinedGroups, WriteGroup);
  return text + "}\n";
}

}  // namespace purlwick::generator
