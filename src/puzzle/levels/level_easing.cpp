/*
 * Searches a level description for a piece of a suitable size and takes it out together with the
 * cats it would have eaten. `EaseLevel` walks the sizes around the wanted one and hands the first
 * piece that passes `IsRemovable` to `Remove`. The tests leave the description as it is, so a
 * failed search changes nothing. `WouldEmptyAnyDispenser` foresees what `RemoveCatsOf` does, so
 * the two must keep the same order: cats on the board first, then the dispensers from first to
 * last.
 */
#include "puzzle/levels/level_easing.h"

namespace purlwick {
namespace {

// Nearest sizes first, the smaller of two equally near ones before the larger. A wanted 9 tries 9,
// 8, 10, 7, 6, 5, since 11 is over the limit; a wanted 2 tries 2, 1, 3, 4.
constexpr int kAreaOffsets[] = {0, -1, 1, -2, 2, -3, -4};
constexpr int kLargestArea = 10;

// Whether a cat is of the piece's colour and star.
auto EatenBy(const MvpPieceConfig& piece) {
  return [color = piece.color, star = piece.hasStar](const MvpCatConfig& cat) {
    return cat.color == color && cat.hasStar == star;
  };
}

bool IsPlain(const MvpPieceConfig& piece) {
  return piece.pieceBehavior == PieceBehaviorType::Goal && !piece.isObstacle && !piece.hasInnerLayer &&
         piece.orientationConstraint == MovementConstraint::None && !piece.hasLock &&
         piece.numberOfKeysRequired <= 0 && piece.iceCount <= 0 && piece.mysteryCount <= 0 &&
         piece.catGates.empty() && piece.crateCatsNeededToOpen <= 0;
}

bool IsSpecial(const MvpCatConfig& cat) {
  return cat.angrySeconds > 0 || cat.hasKey || cat.hasHand || cat.hasScissors;
}

// True if the removal would use up a dispenser that holds nothing but this piece's cats. With 10
// cats required and 4 on the board, 6 are left: a dispenser of 5 matching cats answers true, while
// one of 5 matching and 1 other passes and leaves 1 for the next. Below zero the count can no
// longer match.
bool WouldEmptyAnyDispenser(const MvpLevelConfig& config, const MvpPieceConfig& piece) {
  auto left_to_remove = piece.catsRequired - std::ranges::count_if(config.cats, EatenBy(piece));
  for (const MvpDispenserConfig& dispenser : config.dispensers) {
    const auto matching = std::ranges::count_if(dispenser.cats, EatenBy(piece));
    if (matching > 0 && matching == std::ssize(dispenser.cats) && left_to_remove >= matching) return true;
    left_to_remove -= matching;
  }
  return false;
}

bool IsRemovable(const MvpLevelConfig& config, const MvpPieceConfig& piece, const CellSet& crate_cells) {
  const auto eaten = EatenBy(piece);
  const auto is_glued = [&](const MvpCombinedGroupConfig& group) {
    return std::ranges::count(group.pieceIds, piece.id) > 0;
  };
  const auto is_under_crate = [&](Cell local) { return crate_cells.contains(piece.position + local); };
  // Goal pieces of one colour and star share their cats, so a removal by count could starve the
  // other. Comparing addresses works because `piece` is an element of `config.pieces`, not a copy.
  const auto is_rival = [&](const MvpPieceConfig& other) {
    return &other != &piece && other.pieceBehavior == PieceBehaviorType::Goal && other.color == piece.color &&
           other.hasStar == piece.hasStar;
  };
  const auto is_needed_on_board = [&](const MvpCatConfig& cat) {
    return eaten(cat) && (IsSpecial(cat) || crate_cells.contains(cat.position));
  };
  const auto holds_needed_cat = [&](const MvpDispenserConfig& dispenser) {
    return std::ranges::any_of(dispenser.cats,
                               [&](const MvpCatConfig& cat) { return eaten(cat) && IsSpecial(cat); });
  };
  return IsPlain(piece) && std::ranges::none_of(config.combinedGroups, is_glued) &&
         std::ranges::none_of(piece.footprint, is_under_crate) &&
         std::ranges::count(config.coloredInGameObstacles, piece.color, &MvpColoredFloorConfig::color) == 0 &&
         std::ranges::none_of(config.pieces, is_rival) && !WouldEmptyAnyDispenser(config, piece) &&
         std::ranges::none_of(config.cats, is_needed_on_board) &&
         std::ranges::none_of(config.dispensers, holds_needed_cat);
}

void RemoveCatsOf(const MvpPieceConfig& piece, MvpLevelConfig& config) {
  int left = piece.catsRequired;
  // Going backwards, an erase shifts just the cats already passed. `left` is shared between the
  // calls, so the dispensers supply what the board could not.
  const auto remove_from_end = [&left, eaten = EatenBy(piece)](std::vector<MvpCatConfig>& cats) {
    for (auto i = std::ssize(cats) - 1; i >= 0 && left > 0; --i) {
      if (!eaten(cats.begin()[i])) continue;
      cats.erase(cats.begin() + i);
      --left;
    }
  };
  remove_from_end(config.cats);
  for (MvpDispenserConfig& dispenser : config.dispensers) remove_from_end(dispenser.cats);
  std::erase_if(config.collectChipPositions, [&](Cell cell) {
    return std::ranges::count(config.cats, cell, &MvpCatConfig::position) == 0;
  });
}

void Remove(MvpLevelConfig& config, std::vector<MvpPieceConfig>::iterator place) {
  // Moved out before the erase, which invalidates `place`; the id, cells and cats are still needed
  // below.
  const MvpPieceConfig piece = std::move(*place);
  config.pieces.erase(place);
  config.levelAdjustRemovedPieceId = piece.id;
  for (Cell local : piece.footprint) {
    const Cell cell = piece.position + local;
    if (std::ranges::count(config.emptyCells, cell) == 0) config.emptyCells.push_back(cell);
  }
  RemoveCatsOf(piece, config);

  // As if the player had finished it: others may be waiting on that.
  for (MvpPieceConfig& other : config.pieces) {
    // The two counters run opposite ways: mystery falls to 0, ice progress climbs to `iceCount`
    // and stops there.
    if (other.mysteryCount > 0) --other.mysteryCount;
    if (other.iceCount > 0 && other.iceProgress < other.iceCount) ++other.iceProgress;
  }
}

}  // namespace

int EaseLevel(MvpLevelConfig& config, int wanted_area) {
  CellSet crate_cells;
  for (const MvpPieceConfig& piece : config.pieces) {
    if (piece.pieceBehavior != PieceBehaviorType::Crate) continue;
    for (Cell local : piece.footprint) crate_cells.insert(piece.position + local);
  }
  for (int offset : kAreaOffsets) {
    const int area = wanted_area + offset;
    if (area < 1 || area > kLargestArea) continue;
    const auto found = std::ranges::find_if(config.pieces, [&](const MvpPieceConfig& piece) {
      return std::ssize(piece.footprint) == area && IsRemovable(config, piece, crate_cells);
    });
    if (found == config.pieces.end()) continue;
    Remove(config, found);
    return area;
  }
  return 0;
}

}  // namespace purlwick
