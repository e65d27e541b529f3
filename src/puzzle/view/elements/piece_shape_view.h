// A set of cells drawn as one seamless shape, with cell (0, 0) centred on the node.
#pragma once

#include "engine/scene/template.h"
#include "puzzle/view/elements/piece_cell_view.h"

namespace purlwick {

class PieceShapeView : public Component {
 public:
  // Builds nothing. Throws BoardTemplateError unless the template is a PieceCellView.
  void Configure(std::shared_ptr<Template> cell_template, float cell_size);
  // Without `rebuild` the cell views stay, and the next refresh stitches them to the new cells.
  void SetStructure(std::span<const Cell> cells, bool rebuild = true);
  void Rebuild();
  void SetVisualState(const PieceLook& look);
  void RefreshVisualState();

  std::span<const Cell> OccupiedCells() const { return cells_; }
  std::span<const Ref<PieceCellView>> CellViews() const { return views_; }
  std::string BuildDebugSummary() const;
  void DumpDebugSummary() const;

 private:
  std::shared_ptr<Template> cell_template_;
  float cell_size_ = 1;
  std::vector<Cell> cells_;
  PieceLook look_;
  std::vector<Ref<PieceCellView>> views_;
};

}  // namespace purlwick
