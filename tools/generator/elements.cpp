/*
 * Tells which elements a level contains and makes copies with one of them taken out. What shows on
 * single pieces is tested and lifted apart from what belongs to the level as a whole, such as
 * ropes and glued groups, so an element may need a case in both places.
 */
#include "generator/elements.h"

namespace purlwick::generator {
namespace {

using enum PurlwickObstaclePresentationKind;

bool Shows(const MvpPieceConfig& piece, Element element) {
  switch (element) {
    case ArrowHole: return piece.orientationConstraint != MovementConstraint::None;
    case Layer: return piece.hasInnerLayer;
    case LockedHoleAndKeys: return piece.hasLock;
    case StarHole: return piece.hasStar;
    case FrozenHole: return piece.iceCount > 0;
    case Stone: return piece.pieceBehavior == PieceBehaviorType::Stone;
    case Crates: return piece.pieceBehavior == PieceBehaviorType::Crate;
    case MysteryBlock: return piece.mysteryCount > 0;
    case CatGates: return !piece.catGates.empty();
    default: return false;
  }
}

bool Holds(const MvpLevelConfig& level, Element element) {
  const auto has_dispenser = [&](DispenserType type) {
    return std::ranges::count(level.dispensers, type, &MvpDispenserConfig::dispenserType) > 0;
  };
  switch (element) {
    case CardBox: return has_dispenser(DispenserType::CardBox);
    case Tower: return has_dispenser(DispenserType::Tower);
    case CombinedHoles: return !level.combinedGroups.empty();
    case ColorFloor: return !level.coloredInGameObstacles.empty();
    case Ropes: return !level.ropes.empty();
    // The seconds themselves are the condition, so a cat with zero is no bomb. Queued cats count
    // too.
    case Bomb: return std::ranges::any_of(AllCats(level), &MvpCatConfig::angrySeconds);
    default:
      return std::ranges::any_of(level.pieces, [&](const auto& piece) { return Shows(piece, element); });
  }
}

void Lift(MvpPieceConfig& piece, Element element) {
  switch (element) {
    case ArrowHole: piece.orientationConstraint = MovementConstraint::None; break;
    case LockedHoleAndKeys: piece.hasLock = false; break;
    case StarHole: piece.hasStar = false; break;
    case FrozenHole: piece.iceCount = 0; break;
    case MysteryBlock: piece.mysteryCount = 0; break;
    case CatGates: piece.catGates.clear(); break;
    default: break;
  }
}

}  // namespace

bool IsIntroduction(int level) { return std::ranges::count(kIntroductions, level, &Introduction::level) > 0; }

std::vector<Element> ElementsOf(const MvpLevelConfig& level) {
  std::vector<Element> elements;
  // The result follows the order of kIntroductions, and an element that is not listed there goes
  // unreported.
  for (const Introduction& each : kIntroductions) {
    if (Holds(level, each.element)) elements.push_back(each.element);
  }
  return elements;
}

// Layer, CardBox, Tower and Bomb have no case here or in Lift, so for them the level comes back as
// it was.
MvpLevelConfig Without(MvpLevelConfig level, Element element) {
  for (auto& piece : level.pieces) Lift(piece, element);
  switch (element) {
    case CombinedHoles: level.combinedGroups.clear(); break;
    case ColorFloor: level.coloredInGameObstacles.clear(); break;
    case Ropes: level.ropes.clear(); break;
    case Stone:
    // The remaining pieces keep their ids, which may then have gaps. Cats and pieces under a crate
    // stay, as they have entries of their own.
    case Crates: std::erase_if(level.pieces, [&](const auto& piece) { return Shows(piece, element); }); break;
    case StarHole:
      // Lift has taken the star from the pieces, so the cats, queued ones included, must lose
      // theirs as well for the two to match.
      for (auto& cat : level.cats) cat.hasStar = false;
      for (auto& dispenser : level.dispensers) {
        for (auto& cat : dispenser.cats) cat.hasStar = false;
      }
      break;
    default: break;
  }
  return level;
}

// Board cats come first, then each queue in turn. They are copies, so changing them leaves the
// level alone.
std::vector<MvpCatConfig> AllCats(const MvpLevelConfig& level) {
  std::vector<MvpCatConfig> cats = level.cats;
  for (const auto& dispenser : level.dispensers) std::ranges::copy(dispenser.cats, std::back_inserter(cats));
  return cats;
}

}  // namespace purlwick::generator
