#include "generator/looks.h"

#include "generator/analysis.h"
#include "generator/shapes.h"

namespace purlwick::generator {
namespace {

// A cat's points, averaged over the cats.
constexpr int kPerNeighbor = 6;
constexpr int kInCluster = 24;
constexpr int kGivenAway = -70;
// Averaged over the pieces.
constexpr int kNotABar = 36;
constexpr int kNewShape = 24;  // for each shape not seen before, turned or mirrored
// Floor left open in blocks of two by two makes a board look unfinished. A little is room to move in.
constexpr int kOpenPercentAllowed = 12;
constexpr int kPerOpenPercent = 4;

int CatPoints(const MvpLevelConfig& level, const MvpCatConfig& cat) {
  int points = 0;
  bool in_cluster = false;
  for (Cell step : kMoveOffsets) {
    const Cell beside = cat.position + step;
    if (const auto other = std::ranges::find(level.cats, beside, &MvpCatConfig::position);
        other != level.cats.end()) {
      points += kPerNeighbor;
      in_cluster |= other->color == cat.color;
    }
    points += kGivenAway * std::ranges::any_of(level.pieces, [&](const MvpPieceConfig& piece) {
                const ElementColor first = piece.hasInnerLayer ? piece.innerLayerColor : piece.color;
                return piece.catsRequired > 0 && first == cat.color && piece.hasStar == cat.hasStar &&
                       Contains(piece.footprint, beside - piece.position);
              });
  }
  return points + in_cluster * kInCluster;
}

// A footprint in whichever of its eight orientations comes first, so that twins and turned copies match.
Shape Canonical(const Shape& footprint) {
  Shape first = Normalized(footprint);
  for (int orientation = 1; orientation < 8; ++orientation) {
    Shape turned = Normalized(Turned(footprint, orientation));
    if (std::ranges::lexicographical_compare(turned, first, RowMajorOrder{})) first = std::move(turned);
  }
  return first;
}

// The share of the floor in blocks of two by two that nothing stands on at the start.
int OpenFloorPercent(const MvpLevelConfig& level) {
  CellSet taken;
  for (const auto& piece : level.pieces) {
    for (Cell cell : CellsOf(piece)) taken.insert(cell);
  }
  for (const auto& cat : level.cats) taken.insert(cat.position);
  for (const auto& dispenser : level.dispensers) taken.insert(dispenser.position);
  for (const auto& floor : level.coloredInGameObstacles) taken.insert(floor.position);
  for (const auto& rope : level.ropes) taken.insert(rope.cells.begin(), rope.cells.end());

  const CellSet floor(level.emptyCells.begin(), level.emptyCells.end());
  const auto is_open = [&](Cell cell) { return floor.contains(cell) && !taken.contains(cell); };
  CellSet open;
  for (Cell corner : level.emptyCells) {
    const Shape block = Rectangle(corner, corner + Cell{1, 1});
    if (std::ranges::all_of(block, is_open)) open.insert(block.begin(), block.end());
  }
  return static_cast<int>(100 * open.size() / std::max<size_t>(1, floor.size()));
}

}  // namespace

int Looks(const MvpLevelConfig& level) {
  int cat_points = 0;
  for (const MvpCatConfig& cat : level.cats) cat_points += CatPoints(level, cat);

  int piece_points = 0;
  std::vector<Shape> shapes;
  for (const MvpPieceConfig& piece : level.pieces) {
    const Cell corner = BottomRight(piece.footprint);
    piece_points += kNotABar * (corner.x > 0 && corner.y > 0);
    if (Shape shape = Canonical(piece.footprint); std::ranges::find(shapes, shape) == shapes.end()) {
      piece_points += kNewShape;
      shapes.push_back(std::move(shape));
    }
  }
  const int open_points = kPerOpenPercent * std::max(0, OpenFloorPercent(level) - kOpenPercentAllowed);
  return cat_points / std::max<int>(1, level.cats.size()) +
         piece_points / static_cast<int>(level.pieces.size()) - open_points;
}

int IdleFloorPercent(const PurlwickSolverLevel& level, const Plan& plan) {
  CellMask used = CellsCrossed(level, plan);
  for (const auto& cat : level.Cats()) used.Add(cat.PositionCell);

  int floor = 0;
  int idle = 0;
  for (int cell = 0; cell < level.CellCount(); ++cell) {
    floor += level.IsPlayableCell(cell);
    idle += level.IsPlayableCell(cell) && !used.Contains(cell);
  }
  return 100 * idle / floor;
}

}  // namespace purlwick::generator
