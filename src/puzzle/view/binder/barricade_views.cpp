/*
 * Draws each active barricade as one line between its first and last remaining cells. Build starts
 * afresh from the engine's list, and Redraw replaces a single bar, also when BoardSession passes
 * on a change.
 */
#include "puzzle/view/binder/barricade_views.h"

#include "base/format.h"
#include "engine/render/line_renderer.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/template_parts.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {
namespace {

constexpr Color kColor{0.86f, 0.18f, 0.12f};
// In cells.
constexpr float kWidth = 0.22f;
constexpr float kStumpReach = 0.28f;

}  // namespace

void BarricadeViews::Build() {
  // Only forgets the old nodes; BoardSession::Begin has by then discarded them, as their names are
  // not among those it keeps.
  roots_.clear();
  for (const BarricadeModel* barricade : board_.runtime->Barricades()) Redraw(*barricade);
}

void BarricadeViews::Redraw(const BarricadeModel& barricade) {
  Ref<Node>& root = roots_[barricade.Id()];
  // Done before the activity test, so that a barricade which is no longer active loses its bar.
  Discard(root.Get());
  if (!barricade.IsActive()) return;
  root = board_.root->CreateChild(Format("Barricade_{0}", barricade.Id()));

  const int count = barricade.RemainingCount();
  const Vec2 step = ToPieceSpace(ToVec2(BarricadeModel::GetStep(barricade.Direction())), board_.cell_size);
  // With one cell left both ends are the same point, so each is pushed out by 0.28 of a step, for
  // a bar 0.56 of a step long.
  const Vec2 reach = count == 1 ? step * kStumpReach : Vec2{};
  auto& bar = root->CreateChild("Barrier").AddComponent<LineRenderer>();
  bar.points = {board_.WorldOf(barricade.Position()) - reach,
                board_.WorldOf(barricade.CellAt(count - 1)) + reach};
  bar.startColor = bar.endColor = kColor;
  bar.startWidth = bar.endWidth = kWidth * board_.cell_size;
  bar.sortingOrder = MvpSortingOrder::BoardMechanic;
}

}  // namespace purlwick
