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
constexpr int kNewShape = 16;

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

}  // namespace

int Looks(const MvpLevelConfig& level) {
  int cat_points = 0;
  for (const MvpCatConfig& cat : level.cats) cat_points += CatPoints(level, cat);

  int piece_points = 0;
  for (auto piece = level.pieces.begin(); piece != level.pieces.end(); ++piece) {
    const Cell corner = BottomRight(piece->footprint);
    piece_points += kNotABar * (corner.x > 0 && corner.y > 0);
    piece_points +=
        kNewShape * (std::ranges::find(level.pieces, piece->footprint, &MvpPieceConfig::footprint) == piece);
  }
  return cat_points / std::max<int>(1, level.cats.size()) +
         piece_points / static_cast<int>(level.pieces.size());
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
