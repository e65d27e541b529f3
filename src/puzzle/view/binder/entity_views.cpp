/*
 * Creates the views of pieces, cats, pinatas and dispensers and keeps them findable by model id.
 * Build gathers the nodes that an earlier run left under the root, by name, lets the Show
 * overloads reuse them through Obtain, and discards what nobody claimed. The names given by Show
 * are thus the key for reuse and must match the prefixes that Build looks for. Entities under a
 * crate are skipped until they are shown later. The rest looks up positions and measures the
 * board.
 */
#include "puzzle/view/binder/entity_views.h"

#include "base/format.h"
#include "engine/animation/tween.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/elements/footprint.h"
#include "puzzle/view/elements/obstacle_view.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

bool StartsWithAny(const Node& node, std::initializer_list<std::string_view> prefixes) {
  return std::ranges::any_of(prefixes,
                             [&](std::string_view prefix) { return node.Name().starts_with(prefix); });
}

// Clears what an interrupted run may have left on a reused piece. It runs after Rebind, and the
// badge is refreshed last, so that it is drawn from the new model without the old overrides.
void ResetForRestart(MvpPieceView& view) {
  view.ClearConsumeDisplayStateOverride();
  view.SetHighlight(false, true);
  view.SetLightHintHighlight(false);
  view.SetTransientSortingOrderOverride(std::nullopt);
  view.SetCrateObstacleVisualHidden(false);
  view.SetPendingKeyLockFlyDisplayCount(0);
  view.SetHoldLockVisualUntilKeyFlyComplete(false);
  view.RefreshBadge();
}

void AddBounds(const Node& node, std::optional<Rect>& bounds) {
  // An inactive node hides its whole subtree, so the walk ends there. Dispensers are left out with
  // their children; DispenserBounds measures them.
  if (!node.ActiveSelf() || node.GetComponent<MvpDispenserView>()) return;
  // A wall is measured by the cell renderers it displays, and its children are not walked.
  if (const auto* wall = node.GetComponent<ObstacleView>()) {
    for (const SpriteRenderer* edge : wall->GetDisplayedCellRenderers()) {
      if (edge->Enabled() && edge->GetNode().ActiveSelf()) Grow(bounds, edge->Bounds());
    }
    return;
  }
  const auto* renderer = node.GetComponent<Renderer>();
  if (renderer && renderer->Enabled()) Grow(bounds, renderer->Bounds());
  for (const Node& child : node.Children()) AddBounds(child, bounds);
}

}  // namespace

void EntityViews::Build() {
  for (Node& child : board_.root->Children()) {
    // A discarded node can still be listed under the root; reusing a doomed one would give a view
    // that soon vanishes.
    if (child.IsDoomed() || !StartsWithAny(child, {"Piece_", "Cat_", "Pinata_", "Dispenser_"})) continue;
    // If two nodes bear the same name, the later one is kept and the earlier one discarded.
    Discard(std::exchange(leftovers_[child.Name()], child).Get());
  }
  for (PieceModel* piece : board_.runtime->Pieces()) {
    if (!piece->IsCoveredByCrate()) Show(*piece);
  }
  for (CatModel* cat : board_.runtime->Cats()) {
    if (!cat->IsCoveredByCrate()) Show(*cat);
  }
  for (DispenserModel* dispenser : board_.runtime->Dispensers()) Show(*dispenser);
  // Emptying the map also means that a Show after Build spawns a new node.
  for (const auto& [name, node] : std::exchange(leftovers_, {})) Discard(node.Get());
}

// Gives the view and whether it was reused, so that the caller knows to clear old state. extract
// takes the entry out of the map, so a node is handed out once and escapes the discarding at the
// end of Build.
template <class View>
std::pair<View&, bool> EntityViews::Obtain(const Template& source, const std::string& name) {
  const auto leftover = leftovers_.extract(name);
  if (!leftover) return {RequirePart<View>(board_.Spawn(source, name)), false};
  Node& node = *leftover.mapped();
  // The node may have been caught in mid-animation: a cat shrunk to 0.4 would keep shrinking or
  // stay small without these three steps.
  Tween::KillAll(node);
  node.SetLocalScale(source.Root().LocalScale());
  node.SetActive(true);
  return {RequirePart<View>(node), true};
}

void EntityViews::Show(PieceModel& piece) {
  // A piece that already has a view is left alone, so showing it twice does no harm.
  if (pieces.Find(piece.Id())) return;
  const auto [view, reused] =
      Obtain<MvpPieceView>(*board_.templates.PieceTemplate, Format("Piece_{0}", piece.Id()));
  // A flying cat is parented to its piece, so a reused piece can still carry cats, an inner layer
  // or glows from the earlier run.
  for (Node& child : view.GetNode().Children()) {
    if (StartsWithAny(child,
                      {CatFlights::kNodePrefix, PieceRemoval::kInnerLayerNode, GlowEffects::kNodePrefix})) {
      Discard(&child);
    }
  }
  view.GetNode().Visit([](Node& node) { node.SetLayer(EntityViews::kPieceLayer); });
  Rebind(view, piece);
  if (reused) ResetForRestart(view);
  pieces.Add(piece.Id(), view);
}

void EntityViews::Show(CatModel& cat) {
  // Pinatas are cat models too but are kept in a map of their own, so both are searched.
  if (cats.Find(cat.Id()) || pinatas.Find(cat.Id())) return;
  if (cat.IsPinata()) {
    auto& view =
        Obtain<MvpPinataView>(*board_.templates.PinataTemplate, Format("Pinata_{0}", cat.Id())).first;
    view.Bind(cat, board_.cell_size, board_.origin);
    // A pinata that appears late, such as one from a crate, joins a guide that is already on.
    view.SetGuideHighlight(uses_.highlights.IsPinataGuideOn());
    pinatas.Add(cat.Id(), view);
    return;
  }
  const auto [view, reused] = Obtain<MvpCatView>(*board_.templates.CatTemplate, Format("Cat_{0}", cat.Id()));
  view.Bind(cat, board_.cell_size, board_.origin);
  if (reused) {
    view.SetToolHighlight(false);
    view.SetSelectionHighlight(false, Color::White(), 1, true);
  }
  cats.Add(cat.Id(), view);
}

void EntityViews::Show(DispenserModel& dispenser) {
  const BoardTemplateSet& templates = board_.templates;
  // The type is part of the name, so a tower left over as Dispenser_3_Tower is not reused for a
  // card box with id 3.
  const bool box = dispenser.Type() == DispenserType::CardBox;
  const auto [view, reused] =
      Obtain<MvpDispenserView>(box ? *templates.CardBoxTemplate : *templates.TowerTemplate,
                               Format("Dispenser_{0}_{1}", dispenser.Id(), box ? "CardBox" : "Tower"));
  view.Bind(dispenser, board_.cell_size, board_.origin, templates.CatTemplate);
  if (reused) view.SetClawHighlight(false);
  dispensers.Add(dispenser.Id(), view);
}

void EntityViews::Rebind(MvpPieceView& view, PieceModel& piece) const {
  view.Bind(piece, board_.cell_size, board_.origin, board_.templates.SegmentViewTemplate,
            board_.templates.PieceCombineTemplate);
}

void EntityViews::OnCatChanged(CatModel& cat) {
  MvpCatView* view = cats.Find(cat.Id());
  // A cat still under a crate has no view yet; Show will bind it to its state at that time.
  if (!view) return;
  view->Bind(cat, board_.cell_size, board_.origin);
  uses_.highlights.RefreshChipGuide(*view);
}

// Takes the view out of the register without destroying its node, which becomes the caller's to
// animate or discard. The highlights drop it first, so they do not keep hold of a view that is
// leaving.
MvpCatView* EntityViews::TakeCat(int id) {
  MvpCatView* view = cats.Take(id);
  if (view) uses_.highlights.Forget(*view);
  return view;
}

void EntityViews::RefreshGroupConnectors(const PieceModel& piece, std::optional<int> order) const {
  if (!piece.IsCombinedMember()) return;
  // The connectors are refreshed across the whole group, not just for the given piece; members
  // without a view are passed over.
  for (const PieceModel* member : piece.CombinedMembers()) {
    if (MvpPieceView* view = pieces.Find(member->Id())) {
      view->SetCombinedConnectorSortingOverride(order);
      view->RefreshCombinedConnectors();
    }
  }
}

Vec2 EntityViews::WorldOf(const PieceModel& piece, Cell local) const {
  // The view's place is preferred, because a dragged piece can stand between cells while its model
  // names a whole cell. Without a view the model's cell has to do.
  const MvpPieceView* view = pieces.Find(piece.Id());
  if (!view) return board_.WorldOf(piece.Position() + local);
  return view->GetNode().Position() + ToPieceSpace(ToVec2(local), board_.cell_size);
}

// Empty when nothing visible was found, which differs from a rectangle of no size.
std::optional<Rect> EntityViews::ContentBounds() const {
  std::optional<Rect> bounds;
  for (const Node& child : board_.root->Children()) AddBounds(child, bounds);
  return bounds;
}

std::optional<Rect> EntityViews::DispenserBounds() const {
  std::optional<Rect> bounds;
  for (const MvpDispenserView* view : dispensers.All()) {
    // A dispenser that has no placement bounds to give adds nothing to the result.
    if (const auto placement = view->TryGetPlacementBounds()) Grow(bounds, *placement);
  }
  return bounds;
}

}  // namespace purlwick
