/*
 * Keeps the count drawn on a piece level with the cats that have landed, while the model is
 * already ahead. Magnet meals share one hold per piece, made by the first Expect and erased by the
 * last Release; another counted meal is held under the id of the latest cat to depart. Show puts a
 * held count over the view, and ShowModel lifts it.
 */
#include "puzzle/view/binder/piece_displays.h"

#include "puzzle/view/binder/board_session.h"

namespace purlwick {

void PieceDisplays::Expect(const ConsumeVisual& meal) {
  if (!meal.ByMagnet()) return;
  // A second cat of the pull finds the hold already there, so its own count_before is ignored and
  // the shown count is not reset.
  MagnetHold& hold =
      magnet_holds_.try_emplace(meal.piece.Id(), MagnetHold{0, *meal.count_before}).first->second;
  ++hold.cats;
  Show(meal.piece, hold.shown);
}

void PieceDisplays::Depart(const ConsumeVisual& meal) {
  if (meal.ByMagnet()) {
    Show(meal.piece, magnet_holds_.at(meal.piece.Id()).shown);
  } else if (meal.count_before) {
    holders_[meal.piece.Id()] = meal.cat.Id();
    Show(meal.piece, *meal.count_before);
  } else if (!meal.dispenser) {
    ShowModel(meal.piece);
  }
}

void PieceDisplays::Arrive(const ConsumeVisual& meal) {
  const int id = meal.piece.Id();
  if (!meal.count_before) {
    if (meal.dispenser) Show(meal.piece, meal.count_after);
    return;
  }
  // The piece eats nothing more until the engine has heard this, view or no view.
  if (!meal.clears_inner_layer || !uses_.removal.TryShedInnerLayer(meal.piece)) {
    // A shed that has started sends this notice itself when its collapse ends, so just one goes
    // out either way.
    board_.runtime->NotifyInnerLayerClearAnimationFinished(id);
  }
  if (meal.ByMagnet()) {
    // Cats arrive in any order, so each takes one off rather than showing the count that it left.
    PieceCount& shown = magnet_holds_.at(id).shown;
    const bool sheds = meal.clears_inner_layer && shown.inner_layer;
    if (sheds) {
      shown = meal.count_after;
    } else if (shown.inner_layer == meal.count_after.inner_layer) {
      shown.remaining_cats = std::max(shown.remaining_cats - 1, 0);
    }
    Show(meal.piece, shown);
  } else if (const auto holder = holders_.find(id);
             holder != holders_.end() && holder->second == meal.cat.Id()) {
    holders_.erase(holder);
    ShowModel(meal.piece);
  }
}

void PieceDisplays::Release(const ConsumeVisual& meal) {
  if (!meal.ByMagnet() || --magnet_holds_.at(meal.piece.Id()).cats > 0) return;
  magnet_holds_.erase(meal.piece.Id());
  ShowModel(meal.piece);
}

void PieceDisplays::EndDispenserCount(int piece_id) const {
  MvpPieceView* view = uses_.views.pieces.Find(piece_id);
  if (view && !magnet_holds_.contains(piece_id)) view->ClearConsumeDisplayStateOverride();
}

void PieceDisplays::Show(const PieceModel& piece, PieceCount count) const {
  MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (!view) return;
  view->SetConsumeDisplayStateOverride(count.remaining_cats, count.inner_layer);
  // An empty optional compares below any number, so this ends one above the highest member's
  // order, or empty when no member has a view.
  std::optional<int> above_group;
  for (const PieceModel* member : piece.CombinedMembers()) {
    if (const MvpPieceView* other = uses_.views.pieces.Find(member->Id())) {
      above_group = std::max(above_group, std::optional(other->CurrentSortingOrder() + 1));
    }
  }
  uses_.views.RefreshGroupConnectors(piece, above_group);
}

void PieceDisplays::ShowModel(const PieceModel& piece) const {
  MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (!view) return;
  view->ClearConsumeDisplayStateOverride();
  view->RefreshBadge();
  uses_.views.RefreshGroupConnectors(piece, std::nullopt);
}

}  // namespace purlwick
