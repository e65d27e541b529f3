/*
 * Draws a piece's cat gates by cloning pattern nodes, one clone for each pairing of a gated cell
 * with a side it closes. Build discards the markers of the previous call, hides the patterns and
 * fills markers_ afresh. The colour and sorting calls then work on that list alone, so new markers
 * need both calls again after each Build.
 */
#include "puzzle/view/elements/piece_gates.h"

#include <limits>

#include "base/format.h"
#include "engine/scene/template.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

CatGateDirection SideOf(const Node& pattern) {
  const std::string& name = pattern.Name();
  if (name == "Up") return CatGateDirection::Top;
  if (name == "Right") return CatGateDirection::Right;
  if (name == "Down") return CatGateDirection::Bottom;
  return name == "Left" ? CatGateDirection::Left : CatGateDirection::None;
}

}  // namespace

void PieceGates::Build(Node* root, const PieceModel& piece, float cell_size) {
  for (const Marker& marker : std::exchange(markers_, {})) {
    if (marker.renderer) Discard(&marker.renderer->GetNode());
  }
  if (!root) return;
  root->SetLocalScale(cell_size);
  root->SetActive(piece.HasCatGates());

  std::vector<SpriteRenderer*> patterns;
  int lowest = std::numeric_limits<int>::max();
  // The patterns are gathered before any cloning, because the clones become children of this same
  // root.
  for (Node& child : root->Children()) {
    SpriteRenderer* pattern = child.GetComponent<SpriteRenderer>();
    if (!pattern || SideOf(child) == CatGateDirection::None) continue;
    child.SetActive(false);
    pattern->color.a = 1;
    patterns.push_back(pattern);
    lowest = std::min(lowest, pattern->sortingOrder);
  }

  for (const MvpCatGateConfig& gate : piece.CatGates()) {
    for (const SpriteRenderer* pattern : patterns) {
      if (!HasAny(gate.directions, SideOf(pattern->GetNode()))) continue;
      Node& marker = Instantiate(pattern->GetNode(), root);
      // The new name matches no side, so a marker under the root is never taken for a pattern.
      marker.SetName(
          Format("GateCell_{0}_{1}_{2}", gate.localPosition.x, gate.localPosition.y, marker.Name()));
      // The root is already scaled by the cell size, so the step to the gate's cell is measured
      // with a size of 1. The pattern's own position places the marker within that cell.
      marker.SetLocalPosition(marker.LocalPosition() + ToPieceSpace(ToVec2(gate.localPosition), 1));
      marker.SetActive(true);
      // Patterns at orders 3 and 5 give deltas 0 and 2, so SetSortingOrder(10) puts their markers
      // at 10 and 12.
      markers_.push_back({marker.GetComponent<SpriteRenderer>(), pattern->sortingOrder - lowest});
    }
  }
}

void PieceGates::SetColor(Color color) {
  for (const Marker& marker : markers_) marker.renderer->color = color.WithAlpha(marker.renderer->color.a);
}

void PieceGates::SetSortingOrder(int order) {
  for (const Marker& marker : markers_) marker.renderer->sortingOrder = order + marker.sorting_delta;
}

}  // namespace purlwick
