/*
 * Instantiates one cell view per occupied cell and hands each the full list of cells, by which it
 * is stitched to the others. Configure comes first, since without a template Rebuild only removes
 * the old views. The cells and the last look are kept, so a rebuild can paint new views without
 * being given the look again.
 */
#include "puzzle/view/elements/piece_shape_view.h"

#include "base/debug_utility.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {

void PieceShapeView::Configure(std::shared_ptr<Template> cell_template, float cell_size) {
  if (!cell_template || !cell_template->Root().GetComponent<PieceCellView>()) {
    throw BoardTemplateError(GetNode(), "cell view template");
  }
  cell_template_ = std::move(cell_template);
  cell_size_ = cell_size;
}

void PieceShapeView::SetStructure(std::span<const Cell> cells, bool rebuild) {
  cells_.assign(cells.begin(), cells.end());
  if (rebuild) Rebuild();
}

void PieceShapeView::Rebuild() {
  for (const Ref<PieceCellView>& view : std::exchange(views_, {})) {
    if (view) Discard(&view->GetNode());
  }
  if (!cell_template_) return;
  for (const Cell cell : cells_) {
    Node& node = Instantiate(*cell_template_, &GetNode());
    // Nodes are placed half a cell back from the cell's centre on both axes: cell (2, 1) goes to
    // (1.5, 0.5), measured in cells.
    node.SetLocalPosition(ToPieceSpace(ToVec2(cell) - Vec2{0.5f, 0.5f}, cell_size_));
    // Multiplying keeps whatever scale the template itself carries.
    node.SetLocalScale(node.LocalScale() * cell_size_);
    // The component is sure to be there, because Configure rejects a template without it.
    views_.emplace_back(node.GetComponent<PieceCellView>())->Initialize(cells_, cell);
  }
  RefreshVisualState();
}

void PieceShapeView::SetVisualState(const PieceLook& look) {
  look_ = look;
  RefreshVisualState();
}

void PieceShapeView::RefreshVisualState() {
  for (const Ref<PieceCellView>& view : views_) {
    view->RefreshLayout(cells_);
    view->Show(look_);
  }
}

std::string PieceShapeView::BuildDebugSummary() const {
  std::string cells;
  for (const Cell cell : cells_) cells += (cells.empty() ? "" : ", ") + cell.ToString();
  std::string summary = Format("PieceShapeView name={0} cellCount={1}\nOccupiedCells=[{2}]", GetNode().Name(),
                               views_.size(), cells);
  for (const Ref<PieceCellView>& view : views_) summary += "\n" + view->GetStitchingDebugSummary();
  return summary;
}

void PieceShapeView::DumpDebugSummary() const { DebugUtility::Log("PieceShapeView", BuildDebugSummary()); }

}  // namespace purlwick
