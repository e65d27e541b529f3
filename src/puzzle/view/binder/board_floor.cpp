/*
 * Keeps one node per floor cell in step with the engine and picks how each looks. Refresh matches
 * existing nodes to cells by name, spawns what is lacking and discards the rest, while Dress
 * places each node and hands its top to CellTops. Dress also collects the rope markers, which
 * RefreshRopeMarkers can then switch by itself when only ropes change. ShownCells leaves out the
 * same cells as Refresh, so both agree on what the floor is.
 */
#include "puzzle/view/binder/board_floor.h"

#include "base/format.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/elements/color_palette.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr char kCellTopPath[] = "top/shadow";
constexpr int kRopeMarkerOrder = MvpSortingOrder::Cell + 3;

// Shows exactly one of the floor's looks, making do with whichever the template has.
void ChooseLook(const Node& top, const EmptyCellModel& model) {
  auto* plain = top.GetComponent<SpriteRenderer>();
  auto* colored = top.Find<SpriteRenderer>("color");
  auto* light = top.Find<SpriteRenderer>("bg/bg_light");
  auto* deep = top.Find<SpriteRenderer>("bg/bg_deep");

  // Stays null for a coloured floor whose template has no "color" part; the plain sprite then
  // stands in.
  SpriteRenderer* shown = colored;
  if (!model.IsColoredFloor()) {
    const bool even = (model.Position().x + model.Position().y) % 2 == 0;
    // Cell (2, 3) adds up to 5, which is odd, and gets the deep look; (2, 2) gets the light one.
    // If the template has only one of the two, every uncoloured cell uses that.
    shown = (even && light) || !deep ? light : deep;
  } else if (colored) {
    colored->color = MvpViewColorPalette::GetColor(model.AllowedColor());
  }
  for (SpriteRenderer* look : {colored, light, deep}) {
    if (!look) continue;
    look->SetEnabled(look == shown);
    look->GetNode().SetActive(look == shown);
  }
  if (plain) plain->SetEnabled(!shown);
}

}  // namespace

void BoardFloor::Refresh() {
  std::map<std::string, Node*> leftovers;
  for (Node& child : board_.root->Children()) {
    // Doomed nodes are still listed as children, and reusing one would lose the cell when it goes.
    if (!child.IsDoomed() && child.Name().starts_with("Cell_")) leftovers[child.Name()] = &child;
  }
  std::map<Cell, const EmptyCellModel*, RowMajorOrder> models;
  for (const EmptyCellModel* model : board_.runtime->EmptyCells()) models[model->Position()] = model;

  // Both hold on to parts of the old nodes, so they are emptied before Dress fills them again.
  rope_markers_.clear();
  uses_.cell_tops.Forget();
  for (const auto& [cell, model] : models) {
    // An old node for such a cell stays in leftovers and is discarded below.
    if (IsUnderIsolatedDispenser(cell)) continue;
    std::string name = Format("Cell_{0}_{1}", cell.x, cell.y);
    // Extracting takes the node out of the map, so what remains after the loop has no cell any
    // more.
    const auto leftover = leftovers.extract(name);
    Dress(leftover ? *leftover.mapped() : board_.Spawn(*board_.templates.CellTemplate, std::move(name)),
          *model);
  }
  for (const auto& [name, node] : leftovers) Discard(node);
  RefreshRopeMarkers();
}

void BoardFloor::Dress(Node& node, const EmptyCellModel& model) {
  const Cell cell = model.Position();
  node.SetPosition(board_.WorldOf(cell));
  if (auto* base = node.GetComponent<SpriteRenderer>()) base->sortingOrder = MvpSortingOrder::Cell;
  if (const Node* top = node.Find("top")) ChooseLook(*top, model);

  if (auto* glow = node.Find<SpriteRenderer>(kCellTopPath)) {
    const Color hue =
        model.IsColoredFloor() ? MvpViewColorPalette::GetColor(model.AllowedColor()) : Color::Black();
    // The node's own scale may be in the middle of a drag's swell.
    const Vec2 scale = board_.templates.CellTemplate->Root().Require(kCellTopPath).LocalScale();
    // Registered with alpha 0, so the hue is set but nothing shows yet.
    uses_.cell_tops.Add(cell, *glow, hue.WithAlpha(0), scale);
  }
  if (Node* marker = node.Find("top/rope")) {
    if (auto* sprite = marker->GetComponent<SpriteRenderer>()) sprite->sortingOrder = kRopeMarkerOrder;
    // Whether the marker shows is settled at the end of Refresh, once all of them are collected.
    rope_markers_[cell] = marker;
  }
}

void BoardFloor::RefreshRopeMarkers() const {
  for (const auto& [cell, marker] : rope_markers_) {
    const auto covers = [at = cell](const RopeModel* rope) { return rope->Contains(at); };
    if (marker) marker->SetActive(std::ranges::any_of(board_.runtime->Ropes(), covers));
  }
}

std::vector<Cell> BoardFloor::ShownCells() const {
  std::vector<Cell> cells;
  for (const EmptyCellModel* model : board_.runtime->EmptyCells()) {
    if (!IsUnderIsolatedDispenser(model->Position())) cells.push_back(model->Position());
  }
  return cells;
}

// True for a dispenser's cell with fewer than three floor neighbours: with two, as in a corner,
// the floor is hidden, and with three, as along a straight wall, it is shown.
bool BoardFloor::IsUnderIsolatedDispenser(Cell cell) const {
  const MvpGridRegistry& grid = board_.runtime->Grid();
  if (!grid.HasLayer(cell, DispenserModel::kLayers)) return false;
  const auto is_floor = [&](Cell step) { return grid.HasLayer(cell + step, GridLayer::Empty); };
  return std::ranges::count_if(kMoveOffsets, is_floor) < 3;
}

}  // namespace purlwick
