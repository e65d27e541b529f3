/*
 * Picks a sprite for a cell from the state of its neighbours. RuleTile::Match finds the rule that
 * fits, EnforceRules turns it into an index into the variants, and Show applies that entry to a
 * single renderer, which is reused from call to call. The caller's delegate decides whether a
 * neighbour meets a condition.
 */
#include "puzzle/view/elements/stitching.h"

#include "base/format.h"

namespace purlwick {

std::optional<int> RuleTile::Match(Int2 cell, const RuleDelegate& holds) const {
  const auto matches = [&](const TilingRule& rule) {
    for (size_t i = 0; i < std::min(rule.neighbors.size(), NeighborPositions.size()); ++i) {
      const GridNeighborState condition = rule.neighbors[i];
      if (condition != GridNeighborState::DontCare && !holds(condition, cell + NeighborPositions[i]))
        return false;
    }
    return true;
  };
  // The first rule that fits wins, so their order is their priority. A rule with no conditions
  // fits every cell and hides those after it.
  const auto rule = std::ranges::find_if(rules, matches);
  return rule == rules.end() ? std::nullopt : std::optional<int>(rule - rules.begin());
}

void RuleTileEnforcer::EnforceRules(Int2 cell, const RuleDelegate& holds, Variants variants) {
  if (tile_->rules.empty() || tile_->variants.empty()) return;
  cell_ = cell;
  rule_ = tile_->Match(cell, holds).value_or(-1);
  if (rule_ < 0) {
    // Without this flag, a cell that fits no rule keeps the variant it showed before.
    if (tile_->destroyUnusedTiles) Show(-1);
    return;
  }
  const int count = static_cast<int>(tile_->variants.size());
  int variant = tile_->rules[rule_].tileType;
  // Here the rule's own index replaces its tile type when rules and variants are equal in number,
  // or when the type is out of range. With 4 variants and 6 rules, rule 5 of type 9 becomes 5,
  // which the clamp below brings to 3.
  if (variants == Variants::ByRuleWherePaired &&
      (count == std::ssize(tile_->rules) || variant < 0 || variant >= count)) {
    variant = rule_;
  }
  Show(std::clamp(variant, 0, count - 1));
}

// Also null for a variant without a sprite, so Show then switches the node off, though variant_
// still records the choice.
const RuleTileRendererEntry* RuleTileEnforcer::ShownVariant() const {
  return variant_ >= 0 && tile_->variants[variant_].sprite ? &tile_->variants[variant_] : nullptr;
}

void RuleTileEnforcer::Show(int variant) {
  variant_ = variant;
  const RuleTileRendererEntry* entry = ShownVariant();
  if (renderer_) renderer_->GetNode().SetActive(entry != nullptr);
  if (!entry) return;

  // Created on the first variant that has a sprite, so a cell that never shows one adds no node.
  if (!renderer_) renderer_ = parent_->CreateChild({}).AddComponent<SpriteRenderer>();
  Node& node = renderer_->GetNode();
  node.SetName(entry->name);
  node.SetLocalPosition(entry->position);
  node.SetLocalRotation(entry->rotation);
  renderer_->sprite = entry->sprite;
  renderer_->flipX = entry->flipX;
  renderer_->flipY = entry->flipY;
  renderer_->sortingOrder = entry->sortingOrder;
}

std::string RuleTileEnforcer::GetDebugSummary() const {
  return Format("{0}: cell={1} ruleIndex={2} rendererIndex={3} renderer={4}", tile_->name, cell_.ToString(),
                rule_, variant_, variant_ < 0 ? "(none)" : tile_->variants[variant_].name);
}

}  // namespace purlwick
