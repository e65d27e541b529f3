// Stitching: a cell is drawn in several parts, and each part shows the variant that suits the cell's
// eight neighbours, so that borders run round a whole shape. Pieces and walls share the rules and
// differ in what counts as occupied. The file format is in docs/board-views.md.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace purlwick {

enum class GridNeighborState { DontCare, NotOccupied, Occupied, Dispenser, Framed };

// Whether a condition (never DontCare) holds for the cell at a position.
using RuleDelegate = std::function<bool(GridNeighborState condition, Int2 position)>;

// One look of one part.
struct RuleTileRendererEntry {
  std::string name;
  std::shared_ptr<Sprite> sprite;  // none shows nothing
  Vec2 position;
  float rotation = 0;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
};

// One part of a cell.
struct RuleTile {
  struct TilingRule {
    int tileType = 0;  // the variant to show
    std::vector<GridNeighborState> neighbors;
  };

  // With y up: the row above from the left, both sides, the row below.
  static constexpr std::array<Int2, 8> NeighborPositions{
      {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

  // The first rule whose conditions all hold.
  std::optional<int> Match(Int2 cell, const RuleDelegate& holds) const;

  std::string name;
  std::vector<TilingRule> rules;
  std::vector<RuleTileRendererEntry> variants;
  // When no rule matches: show nothing, rather than what was shown before.
  bool destroyUnusedTiles = true;
};

// All the parts of one layer of a cell.
class SuperCell : public Asset {
 public:
  static std::shared_ptr<SuperCell> Decode(const AssetData& data);

  std::vector<RuleTile> tiles;
  int highestSortingOrder = 0;
};

// Shows one part, on a child node that it makes when there is first something to show.
class RuleTileEnforcer {
 public:
  enum class Variants {
    ByTileType,
    // A part with as many variants as rules has one for each; a tile type out of range is ignored too.
    ByRuleWherePaired,
  };

  // Both must outlive it.
  RuleTileEnforcer(const RuleTile& tile, Node& parent) : tile_(&tile), parent_(parent) {}

  void EnforceRules(Int2 cell, const RuleDelegate& holds, Variants variants);
  // Both null while nothing is shown.
  SpriteRenderer* Shown() const { return ShownVariant() ? renderer_.Get() : nullptr; }
  const RuleTileRendererEntry* ShownVariant() const;
  std::string GetDebugSummary() const;

 private:
  void Show(int variant);

  const RuleTile* tile_;
  Ref<Node> parent_;
  Ref<SpriteRenderer> renderer_;
  Int2 cell_;
  int rule_ = -1;
  int variant_ = -1;
};

}  // namespace purlwick
