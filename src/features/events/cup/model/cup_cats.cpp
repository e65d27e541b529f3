/*
 * Marks some of a level's cats as cup cats by writing into the level's configuration.
 * ApplyFennowCupCfg drives the work: it clears old marks, looks for pieces and cats in the cup's
 * colour, recolours another colour into it if the level has none, and then marks the cats that
 * fit. When no colour will do, the level is left without a cup and its cup fields are zeroed. The
 * total is not written there but by SetFennowCupCatTotalCount, which has to run after the marking.
 */
#include "features/events/cup/model/cup_cats.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/debug_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "FennowCupController";

bool IsCandidatePiece(const MvpPieceConfig& piece) {
  return piece.pieceBehavior == PieceBehaviorType::Goal && !piece.hasStar;
}

// Visits the cats on the board and those waiting in dispensers, so that counting, recolouring and
// marking cover the same set.
template <class F>
void ForEachCat(MvpLevelConfig& config, F f) {
  for (MvpCatConfig& cat : config.cats) f(cat);
  for (MvpDispenserConfig& dispenser : config.dispensers)
    for (MvpCatConfig& cat : dispenser.cats) f(cat);
}

template <class F>
void ForEachCat(const MvpLevelConfig& config, F f) {
  for (const MvpCatConfig& cat : config.cats) f(cat);
  for (const MvpDispenserConfig& dispenser : config.dispensers)
    for (const MvpCatConfig& cat : dispenser.cats) f(cat);
}

void ZeroCounts(MvpLevelConfig& config) {
  config.fennowCupCatNum = 0;
  config.fennowCupType = FennowCupType::None;
  config.fennowCupCatTotalCount = 0;
}

bool IsColoredFloorColor(const MvpLevelConfig& config, ElementColor color) {
  return std::ranges::any_of(config.coloredInGameObstacles,
                             [color](const MvpColoredFloorConfig& floor) { return floor.color == color; });
}

// Whether anything of the level wears the colour: a piece, its inner layer or lock, a cat, its key or
// scissors, a coloured floor or a rope.
bool UsesColor(const MvpLevelConfig& config, ElementColor color) {
  for (const MvpPieceConfig& piece : config.pieces)
    if (piece.color == color || (piece.hasInnerLayer && piece.innerLayerColor == color) ||
        (piece.hasLock && piece.lockColor == color))
      return true;
  bool used = false;
  ForEachCat(config, [&](const MvpCatConfig& cat) {
    used = used || cat.color == color || (cat.hasKey && cat.keyColor == color) ||
           (cat.hasScissors && cat.scissorsColor == color);
  });
  return used ||
         std::ranges::any_of(config.coloredInGameObstacles,
                             [color](const MvpColoredFloorConfig& floor) { return floor.color == color; }) ||
         std::ranges::any_of(config.ropes,
                             [color](const MvpRopeConfig& rope) { return rope.color == color; });
}

std::optional<ElementColor> TryPickFennowCupColor(const MvpLevelConfig& config) {
  // Kept in the order in which the pieces bring them up, so the same level gives the same pick.
  // Outer colours red, blue, red with a green layer inside the blue piece give red, blue, green,
  // and the first that passes the test below wins.
  std::vector<ElementColor> colors;
  auto add = [&colors](ElementColor color) {
    if (std::ranges::find(colors, color) == colors.end()) colors.push_back(color);
  };
  for (const MvpPieceConfig& piece : config.pieces) {
    if (!IsCandidatePiece(piece)) continue;
    add(piece.color);
    if (piece.hasInnerLayer) add(piece.innerLayerColor);
  }
  // A floor colour is ruled out because the recolouring changes pieces and cats but not floors,
  // which would leave the floor in a colour its pieces no longer have.
  for (ElementColor color : colors)
    if (!IsColoredFloorColor(config, color) &&
        FennowCupController::CountFennowCupCandidateCats(config, color) >= 1)
      return color;
  return std::nullopt;
}

}  // namespace

// Only a plain cat qualifies: one with a timer, a star, a chip or another special role keeps that
// role and is passed over.
bool FennowCupController::CanBecomeFennowCupCat(const MvpCatConfig& cat) {
  return cat.angrySeconds <= 0 && !cat.isPinata && !cat.hasStar && !cat.hasKey && !cat.hasHand &&
         !cat.hasScissors && cat.collectChipType == CollectChipType::NONE;
}

std::string FennowCupController::ResolveSpinSkinName(FennowCupType type) {
  const int index = static_cast<int>(type);
  // The bounds test keeps None and values beyond the table from indexing it; both give "none".
  return index >= 1 && index < static_cast<int>(std::size(SpinSkinNames)) ? SpinSkinNames[index] : "none";
}

ElementColor FennowCupController::GetFennowCupColor(FennowCupType type) {
  // Owl is the one type with a colour here. The others log an error and get White_01, so None has
  // to be ruled out first, as ApplyFennowCupCfg does.
  if (type == FennowCupType::Owl) return ElementColor::LightBlue_05;
  if (type == FennowCupType::None) DebugUtility::LogError(kTag, "why catType == None ?");
  DebugUtility::LogError(kTag, "not find FennowCupType");
  return ElementColor::White_01;
}

void FennowCupController::ClearFennowCupCats(MvpLevelConfig& config) {
  ForEachCat(config, [](MvpCatConfig& cat) { cat.fennowCupType = FennowCupType::None; });
}

void FennowCupController::ClearFennowCupCfg(MvpLevelConfig* config) {
  if (!config) return;
  ClearFennowCupCats(*config);
  ZeroCounts(*config);
}

int FennowCupController::CountFennowCupCats(const MvpLevelConfig* config) {
  if (!config) return 0;
  int count = 0;
  ForEachCat(*config,
             [&count](const MvpCatConfig& cat) { count += cat.fennowCupType != FennowCupType::None; });
  return count;
}

void FennowCupController::SetFennowCupCatTotalCount(MvpLevelConfig& config) {
  // Counts the marks as they stand now, so a later change to the marks needs another call.
  config.fennowCupCatTotalCount = CountFennowCupCats(&config);
  config.fennowCupCatNum = 0;
}

int FennowCupController::CountFennowCupCandidatePieces(const MvpLevelConfig& config, ElementColor color) {
  int count = 0;
  for (const MvpPieceConfig& piece : config.pieces) {
    if (!IsCandidatePiece(piece)) continue;
    // Each comparison adds 0 or 1, so a piece whose outer and inner layers both wear the colour
    // counts twice.
    count += piece.color == color;
    count += piece.hasInnerLayer && piece.innerLayerColor == color;
  }
  return count;
}

int FennowCupController::CountFennowCupCandidateCats(const MvpLevelConfig& config, ElementColor color) {
  int count = 0;
  ForEachCat(config,
             [&](const MvpCatConfig& cat) { count += CanBecomeFennowCupCat(cat) && cat.color == color; });
  return count;
}

MvpLevelConfig* FennowCupController::ApplyFennowCupCfg(MvpLevelConfig* config, FennowCupType type) {
  if (!config) return nullptr;
  // Old marks go first, so that applying a cup again, or a different type, leaves none of the
  // earlier ones behind.
  ClearFennowCupCats(*config);
  if (type == FennowCupType::None) {
    ZeroCounts(*config);
    return config;
  }
  const ElementColor target = GetFennowCupColor(type);
  ElementColor source = target;
  if (CountFennowCupCandidatePieces(*config, target) < 1 ||
      CountFennowCupCandidateCats(*config, target) < 1) {
    // Recolouring is a plain renaming only while nothing wears the cup's colour: merging two colours can take
    // a piece's cats from it and leave the level unwinnable.
    const std::optional<ElementColor> picked =
        UsesColor(*config, target) ? std::nullopt : TryPickFennowCupColor(*config);
    // Reached without a pick when something already wears the cup's colour but a piece or a
    // fitting cat is lacking, or when no other colour qualifies. The level keeps its colours and
    // has no cup.
    if (!picked) {
      ZeroCounts(*config);
      return config;
    }
    source = *picked;
  }
  config->fennowCupType = type;
  if (source != target) {
    // One way only: the source colour merges into the target.
    for (MvpPieceConfig& piece : config->pieces) {
      if (!IsCandidatePiece(piece)) continue;
      if (piece.color == source) piece.color = target;
      if (piece.hasInnerLayer && piece.innerLayerColor == source) piece.innerLayerColor = target;
    }
    ForEachCat(*config, [&](MvpCatConfig& cat) {
      // Wider than CanBecomeFennowCupCat: a cat with a timer or a key is recoloured too, though it
      // will not be marked, because the pieces of its colour have changed. Starred cats are left
      // out, as starred pieces are above.
      if (!cat.hasStar && cat.color == source) cat.color = target;
    });
  }
  // Has to come after the recolouring, since it looks for the target colour and would miss cats
  // still wearing the source.
  ForEachCat(*config, [&](MvpCatConfig& cat) {
    if (CanBecomeFennowCupCat(cat) && cat.color == target) cat.fennowCupType = type;
  });
  return config;
}

}  // namespace purlwick
