// One cell of a stitched shape, in layers that are made when first shown. Its origin is the cell's top
// left corner. The shape view owns it.
#pragma once

#include "puzzle/rules/board_types.h"
#include "puzzle/view/elements/stitching.h"

namespace purlwick {

// What a whole shape shows.
struct PieceLook {
  Color outerColor;
  Color bodyColor;
  std::optional<Color> innerColor;
  bool highlight = false;
  Color highlightColor;
  bool starsOuter = false;
  bool starsInner = false;
  bool crate = false;
  bool mystery = false;  // hides the border and the body
  bool ice = false;
  bool stone = false;
  int sortingOrder = 0;
};

// One stitched layer of one cell.
class SuperPieceConstructor {
 public:
  SuperPieceConstructor(std::shared_ptr<SuperCell> parts, Node& node);

  // `structure` and `cell` are in board orientation, y growing downward.
  void ApplyRules(std::span<const Cell> structure, Cell cell);
  // Each part sorts at `order` plus its own.
  void Show(Color color, int order);
  void Hide() { node_->SetActive(false); }
  bool IsShown() const { return node_->ActiveInHierarchy(); }
  std::span<const RuleTileEnforcer> Parts() const { return enforcers_; }

 private:
  std::shared_ptr<SuperCell> parts_;
  Ref<Node> node_;
  std::vector<RuleTileEnforcer> enforcers_;
};

class PieceCellView : public Component {
 public:
  void Initialize(std::span<const Cell> structure, Cell local);
  void RefreshLayout(std::span<const Cell> structure);
  void Show(const PieceLook& look);

  Cell Local() const { return local_; }
  void CollectActiveInnerRenderers(std::vector<SpriteRenderer*>& renderers) const;
  std::string GetStitchingDebugSummary() const;

  // A layer without parts is never shown.
  std::shared_ptr<SuperCell> normalShadow, innerBorder, outerBorder, gloss, highlightBorder;
  std::shared_ptr<SuperCell> crate, mystery, stone, starOuter, starInner, ice;
  PURLWICK_FIELDS(PieceCellView, normalShadow, innerBorder, outerBorder, gloss, highlightBorder, crate,
                  mystery, stone, starOuter, starInner, ice)

 private:
  enum Layer {
    kBody,
    kInner,
    kBorder,
    kGloss,
    kHighlight,
    kCrate,
    kMystery,
    kStone,
    kStars,
    kInnerStars,
    kIce,
    kLayers
  };

  const std::shared_ptr<SuperCell>& PartsOf(Layer layer) const;
  void ShowLayer(Layer layer, bool shown, int order, Color color = {});

  Cell local_;
  std::vector<Cell> structure_;
  // The highest order among the layers' parts, which lands on the shape's.
  int top_order_ = 0;
  std::array<std::optional<SuperPieceConstructor>, kLayers> layers_;
};

}  // namespace purlwick
