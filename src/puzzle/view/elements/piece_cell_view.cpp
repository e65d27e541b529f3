/*
 * Draws one cell of a shape as a stack of stitched layers. Initialize stores the shape and the
 * cell's place in it; Show then turns a PieceLook into layers, making each on first use and hiding
 * it when no longer wanted. Every layer is a SuperPieceConstructor, which chooses sprites by the
 * cell's neighbours within the shape and colours and sorts them. RefreshLayout makes existing
 * layers choose again when the shape changes.
 */
#include "puzzle/view/elements/piece_cell_view.h"

#include "base/format.h"

namespace purlwick {
namespace {

struct LayerInfo {
  const char* name;
  std::shared_ptr<SuperCell> PieceCellView::* parts;
  int sorting_offset;
};

// In the order of PieceCellView::Layer.
constexpr LayerInfo kLayerInfo[] = {
    {"NormalShadow", &PieceCellView::normalShadow, 0},
    {"InnerBorder", &PieceCellView::innerBorder, 0},
    {"OuterBorder", &PieceCellView::outerBorder, 0},
    {"Gloss", &PieceCellView::gloss, 0},
    {"HighlightBorder", &PieceCellView::highlightBorder, 0},
    {"Crate", &PieceCellView::crate, 1},
    {"Mystery", &PieceCellView::mystery, 1},
    {"Stone", &PieceCellView::stone, 1},
    {"StarOuter", &PieceCellView::starOuter, 2},
    {"StarInner", &PieceCellView::starInner, 2},
    {"Ice", &PieceCellView::ice, 4},
};

}  // namespace

SuperPieceConstructor::SuperPieceConstructor(std::shared_ptr<SuperCell> parts, Node& node)
    : parts_(std::move(parts)), node_(node) {
  for (const RuleTile& tile : parts_->tiles) enforcers_.emplace_back(tile, node);
}

void SuperPieceConstructor::ApplyRules(std::span<const Cell> structure, Cell cell) {
  if (structure.empty()) return;
  // The rules have y up, so they see the shape mirrored within its own bounds.
  const auto [top, bottom] = std::ranges::minmax(structure, {}, &Cell::y);
  // Mirroring twice gives the same cell back, so one function serves both ways. With rows 2 to 4
  // the sum is 6: row 2 becomes 4, and 4 becomes 2.
  const auto mirror = [sum = top.y + bottom.y](Cell at) { return Cell{at.x, sum - at.y}; };
  const RuleDelegate holds = [&](GridNeighborState condition, Int2 position) {
    const bool occupied = std::ranges::find(structure, mirror(position)) != structure.end();
    // An occupied cell fails only NotOccupied and a free one only Occupied, so Framed holds
    // everywhere.
    return condition != (occupied ? GridNeighborState::NotOccupied : GridNeighborState::Occupied);
  };
  for (RuleTileEnforcer& part : enforcers_) {
    part.EnforceRules(mirror(cell), holds, RuleTileEnforcer::Variants::ByTileType);
  }
}

void SuperPieceConstructor::Show(Color color, int order) {
  node_->SetActive(true);
  for (const RuleTileEnforcer& part : enforcers_) {
    // A tile for which no variant is on show has no renderer and is skipped.
    if (SpriteRenderer* renderer = part.Shown()) {
      renderer->color = color;
      renderer->sortingOrder = order + part.ShownVariant()->sortingOrder;
    }
  }
}

const std::shared_ptr<SuperCell>& PieceCellView::PartsOf(Layer layer) const {
  // This catches a missing or surplus entry, but not two that are swapped; the order must be kept
  // by hand.
  static_assert(std::size(kLayerInfo) == kLayers);
  return this->*kLayerInfo[layer].parts;
}

// Must come before the first Show, since a layer made with an empty structure gets no sprites
// chosen.
void PieceCellView::Initialize(std::span<const Cell> structure, Cell local) {
  local_ = local;
  structure_.assign(structure.begin(), structure.end());
  std::optional<int> top;
  for (const LayerInfo& layer : kLayerInfo) {
    if (const auto& parts = this->*layer.parts)
      top = std::max<std::optional<int>>(top, parts->highestSortingOrder);
  }
  top_order_ = top.value_or(0);
}

void PieceCellView::RefreshLayout(std::span<const Cell> structure) {
  // Layers not made yet need nothing here, as they take the stored structure when first shown.
  if (std::ranges::equal(structure, structure_)) return;
  structure_.assign(structure.begin(), structure.end());
  for (auto& layer : layers_) {
    if (layer) layer->ApplyRules(structure_, local_);
  }
}

void PieceCellView::Show(const PieceLook& look) {
  // With a shape order of 100 and a top order of 7 the base is 93. A body part with its own order
  // 7 then lands on 100, and an ice part with 7 on 104.
  const int order = look.sortingOrder - top_order_;
  // Mystery also takes away the gloss, but the inner layer, stars and ice still follow their own
  // settings.
  ShowLayer(kBody, !look.mystery, order, look.bodyColor);
  ShowLayer(kInner, look.innerColor.has_value(), order, look.innerColor.value_or(Color{}));
  ShowLayer(kBorder, !look.mystery, order, look.outerColor);
  ShowLayer(kGloss, !look.mystery, order);
  ShowLayer(kHighlight, look.highlight, order, look.highlightColor);
  ShowLayer(kCrate, look.crate, order);
  ShowLayer(kMystery, look.mystery, order);
  ShowLayer(kStone, look.stone, order);
  ShowLayer(kStars, look.starsOuter, order);
  ShowLayer(kInnerStars, look.starsInner, order);
  ShowLayer(kIce, look.ice, order);
}

void PieceCellView::ShowLayer(Layer layer, bool shown, int order, Color color) {
  std::optional<SuperPieceConstructor>& made = layers_[layer];
  if (!shown || !PartsOf(layer)) {
    // A layer that was never made stays unmade; one that was is kept for the next time.
    if (made) made->Hide();
    return;
  }
  if (!made)
    made.emplace(PartsOf(layer), GetNode().CreateChild(kLayerInfo[layer].name))
        .ApplyRules(structure_, local_);
  made->Show(color, order + kLayerInfo[layer].sorting_offset);
}

void PieceCellView::CollectActiveInnerRenderers(std::vector<SpriteRenderer*>& renderers) const {
  // IsShown looks at the whole hierarchy, so a hidden ancestor leaves the list unchanged too.
  if (!layers_[kInner] || !layers_[kInner]->IsShown()) return;
  for (const RuleTileEnforcer& part : layers_[kInner]->Parts()) {
    if (part.Shown()) renderers.push_back(part.Shown());
  }
}

std::string PieceCellView::GetStitchingDebugSummary() const {
  std::string summary = Format("Cell local={0}", local_.ToString());
  for (const Layer layer : {kBorder, kBody, kHighlight}) {
    const char* label = kLayerInfo[layer].name;
    summary += Format("\n  {0}:", label);
    if (!layers_[layer]) {
      // "(empty)" means that the layer has parts but has not been shown yet, "(null)" that it has
      // no parts.
      summary += PartsOf(layer) ? " (empty)" : " (null)";
      continue;
    }
    for (const RuleTileEnforcer& part : layers_[layer]->Parts()) {
      summary += Format("\n    {0}[0] -> {1}", label, part.GetDebugSummary());
    }
  }
  return summary;
}

}  // namespace purlwick
