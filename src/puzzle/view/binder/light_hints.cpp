/*
 * Keeps pairs of a cat and a piece, keyed by the cat, and draws both ends on whatever views exist
 * at the moment. A missing view is passed over, so pairs can stay while views come and go. Cats
 * are looked up on the board first, then in the dispensers one by one. Suspending touches the
 * outlines alone: pairs and piece highlights stay.
 */
#include "puzzle/view/binder/light_hints.h"

#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {

bool LightHints::TryShow(int piece_id, int cat_id) {
  if (!uses_.views.pieces.Find(piece_id) || !CanShow(cat_id)) return false;
  // A cat has one pair at most. With cat 7 on piece 3, asking for 3 again answers true and changes
  // nothing, while piece 4 is refused.
  if (!pairs_.TryAdd(cat_id, piece_id)) return pairs_.ValueOr(cat_id) == piece_id;
  Outline(cat_id, !suspended_);
  Highlight(piece_id, true);
  return true;
}

bool LightHints::Remove(int piece_id, int cat_id) {
  bool removed = false;
  // Either id is enough for a match, so one call can drop several pairs: of 7-3 and 8-3, Remove(3,
  // 7) drops both. The loop runs over a copy, as Erase changes the map.
  for (const auto& [cat, piece] : PieceByCat(pairs_)) {
    if (cat != cat_id && piece != piece_id) continue;
    removed = pairs_.Erase(cat);
    Outline(cat, false);
    // No cat has id 0, so this asks about the piece alone. With 7-4 and 8-4, removing cat 7 leaves
    // piece 4 lit for cat 8.
    if (!IsTarget(piece, 0)) Highlight(piece, false);
  }
  return removed;
}

void LightHints::Clear() {
  for (const auto& [cat, piece] : std::exchange(pairs_, {})) {
    Highlight(piece, false);
    Outline(cat, false);
  }
}

bool LightHints::IsTarget(int piece_id, int cat_id) const {
  return std::ranges::any_of(
      pairs_, [&](const auto& pair) { return pair.first == cat_id || pair.second == piece_id; });
}

std::optional<LightHintPositions> LightHints::Positions(int piece_id, int cat_id) const {
  const MvpPieceView* piece = uses_.views.pieces.Find(piece_id);
  const std::optional<Vec2> cat = CatPosition(cat_id);
  if (!piece || !cat) return std::nullopt;
  std::optional<Rect> bounds;
  for (const Renderer* renderer : piece->GetNode().GetComponentsInChildren<Renderer>(false)) {
    if (renderer->Enabled()) Grow(bounds, renderer->Bounds());
  }
  // The centre of what is drawn; the node's own position serves only when no renderer is enabled.
  return LightHintPositions{bounds ? bounds->Center() : piece->GetNode().Position(), *cat};
}

void LightHints::SetSuspended(bool suspended) {
  if (std::exchange(suspended_, suspended) != suspended) RefreshOutlines();
}

void LightHints::RefreshOutlines() const {
  for (const auto& [cat, piece] : pairs_) Outline(cat, !suspended_);
}

void LightHints::Outline(int cat_id, bool active) const {
  if (MvpCatView* cat = uses_.views.cats.Find(cat_id)) return cat->SetLightHintOutline(active);
  for (MvpDispenserView* dispenser : uses_.views.dispensers.All()) {
    if (dispenser->TrySetLightHintCatOutline(cat_id, active)) return;
  }
}

void LightHints::Highlight(int piece_id, bool active) const {
  if (MvpPieceView* piece = uses_.views.pieces.Find(piece_id)) piece->SetLightHintHighlight(active);
}

std::optional<Vec2> LightHints::CatPosition(int cat_id) const {
  if (MvpCatView* cat = uses_.views.cats.Find(cat_id)) {
    const Renderer* body = cat->GetBodySortingRenderer();
    return body ? body->Bounds().Center() : cat->GetNode().Position();
  }
  for (const MvpDispenserView* dispenser : uses_.views.dispensers.All()) {
    if (const auto position = dispenser->TryGetDisplayedCatWorldPosition(cat_id)) return position;
  }
  return std::nullopt;
}

}  // namespace purlwick
