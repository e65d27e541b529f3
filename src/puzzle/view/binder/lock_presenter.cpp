/*
 * Lets the picture of a lock lag behind the engine until its keys have landed. Each key adds to a
 * count for the piece, flies once the carried tools start it, and takes itself off the count on
 * landing. Turn then either opens the lock or redraws it as still held. Piece views may go during
 * any wait, so they are looked up or tested again afterwards, and the counting goes on without
 * them.
 */
#include "puzzle/view/binder/lock_presenter.h"

#include "base/format.h"
#include "framework/audio/audio_const.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr float kFlySeconds = 0.36f;
constexpr float kArcInCells = 0.34f;
constexpr float kKeyScale = 0.64f;
constexpr Pulse kHitPulse{1.05f, 0.1f, 0.1f, Ease::OutQuad, Ease::InQuad};
constexpr Pulse kOpenPulse{1.08f, 0.1008f, 0.1392f};
constexpr char kOpenGlow[] = "Effect_Purlwick_glow04";

}  // namespace

void LockPresenter::OnLockProgressChanged(PieceModel& piece, CatModel* key_cat, Cell source) {
  // Taken before the key sets off, so the block covers the flight as well as the opening. A second
  // call for the same piece keeps the entry it has.
  if (!piece.IsLocked()) opening_.try_emplace(piece.Id(), uses_.dispenser_queue);
  if (!key_cat) return Turn(piece);

  const int keys = ++keys_in_the_air_[piece.Id()];
  if (MvpPieceView* view = uses_.views.pieces.Find(piece.Id())) {
    view->SetPendingKeyLockFlyDisplayCount(keys);
    view->SetHoldLockVisualUntilKeyFlyComplete(true);
  }
  uses_.carried_tools.Perform(key_cat,
                              std::bind_front(&LockPresenter::FlyKey, this, &piece, key_cat, source));
}

Task<> LockPresenter::FlyKey(PieceModel* piece, CatModel* cat, Cell source, CarriedTools::Origin origin) {
  if (const Ref<MvpPieceView> view = uses_.views.pieces.Find(piece->Id())) {
    // A key node that the cat's origin brings along is thrown as it is; otherwise one is made at
    // the jump position, or failing that at the source cell.
    Node& key = origin.key ? *origin.key : CreateKey(*cat, origin.jump.value_or(board_.WorldOf(source)));
    // The engine has the piece unlocked already, so the player may be dragging it.
    const auto lock = [view, last = view->LockAnchorWorldPosition()]() mutable {
      // If the view goes in mid-flight, the key still heads for the last anchor read.
      return view ? last = view->LockAnchorWorldPosition() : last;
    };
    co_await ThrowAlongArc(key, lock, kFlySeconds, kArcInCells * board_.cell_size);
  }
  // Counted down even without a view: a key left in the count would keep the lock from ever
  // opening here, and its block in place.
  --keys_in_the_air_[piece->Id()];
  Turn(*piece);
}

// Binds a whole cat view and then strips it to the key, so the key's look comes from the cat
// template.
Node& LockPresenter::CreateKey(CatModel& cat, Vec2 world) const {
  Node& node = board_.Spawn(*board_.templates.CatTemplate, Format("KeyLockFx_{0}", cat.Id()));
  auto& view = RequirePart<MvpCatView>(node);
  view.Bind(cat, board_.cell_size, board_.origin);
  view.ConfigureSpinPresentation(CatSpinFacingDirection::Top, false, false, true);
  view.PrepareKeyOnlyFlyVisual(cat.KeyColor());
  view.SetBodySortingOrder(MvpSortingOrder::BoardFx + 1);
  view.SetKeyMarkerSortingOrder(MvpSortingOrder::BoardFx + 2);
  DisableColliders(node);
  node.SetPosition(world);
  node.SetLocalScale(kKeyScale);
  return node;
}

void LockPresenter::Turn(const PieceModel& piece) {
  const int keys = keys_in_the_air_[piece.Id()];
  MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (view) view->SetPendingKeyLockFlyDisplayCount(keys);
  // With two keys in the air for a lock the engine has opened, the first landing leaves 1 and only
  // redraws; the second leaves 0 and opens it. A magnet's turn adds no key, so it opens at once if
  // none is flying.
  if (keys == 0 && !piece.IsLocked()) {
    board_.Start(Open(piece.Id()));
  } else if (view) {
    view->SetHoldLockVisualUntilKeyFlyComplete(keys > 0);
    view->RefreshBadge();
    if (piece.IsLocked()) PlayPulse(view->GetNode(), kHitPulse);
  }
}

Task<> LockPresenter::Open(int piece_id) {
  const Ref<MvpPieceView> view = uses_.views.pieces.Find(piece_id);
  if (view) {
    uses_.glows.Play({kOpenGlow, view->LockAnchorWorldPosition()});
    PlayBoardSound(AudioConst::ELEMENT_LOCK);
    co_await PlayPulse(view->GetNode(), kOpenPulse);
  }
  if (view) {
    view->CompleteLockChainBreakVisual();
    view->RefreshBadge();
  }
  // Outside the test for the view, so the block is given up even when there was nothing to
  // animate.
  opening_.erase(piece_id);
}

}  // namespace purlwick
