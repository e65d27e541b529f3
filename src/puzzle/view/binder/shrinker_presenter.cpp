/*
 * Plays a shrink on a piece and says when the rules may apply it. The item route fires a gun,
 * calls on_shrink after the hit, then flashes the cells; the timeline route hands its callbacks to
 * the animation. Both enter the piece's id in shrinking_, which refuses a second shot until the
 * first has let go of it. OnPieceShrunk brings the views up to date with the changed model.
 */
#include "puzzle/view/binder/shrinker_presenter.h"

#include "base/format.h"
#include "base/guard.h"
#include "framework/audio/audio_const.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/shrinker_timeline.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr float kUsualClipSeconds = 1.3f;
constexpr float kItemScale = 1.35f;
constexpr int kItemOrder = 3400;
constexpr float kSettleSeconds = 0.04f;
constexpr float kFlashSeconds = 0.36f;

// For the usual 1.3 second clip the hit comes at about 0.92 seconds.
constexpr float HitSeconds(float clip_seconds) { return clip_seconds * 0.692f + 0.02f; }

// Each quarter of the board has an item of its own, which keeps the gun on screen: 1 to 4, by rows.
int VariantFor(const MvpLevelRuntime& runtime, Cell cell) {
  // On a board 8 wide and 10 high, cell (5,2) gives 2 and (5,7) gives 4. With an odd width the
  // middle column counts as right: 3 of 7 is not below 7 / 2.
  return 1 + (cell.x >= runtime.Width() / 2) + 2 * (cell.y >= runtime.Height() / 2);
}

void Zap() {
  PlayImpactVibration("PlayShrinkerLaserImpactVibration");
  PlayBoardSound(AudioConst::TOOL_LASER);
}

}  // namespace

bool ShrinkerPresenter::TryPlayItem(MvpPieceView& view, Cell tapped, std::vector<Cell> footprint,
                                    Callback on_shrink, Callback on_cancelled) {
  // A refused call runs neither callback; the caller learns of it from the result alone.
  if (!view.Model() || !shrinking_.insert(view.Model()->Id()).second) return false;
  board_.Start(PlayItem(view, tapped, std::move(footprint), std::move(on_shrink), std::move(on_cancelled)));
  return true;
}

Task<> ShrinkerPresenter::PlayItem(Ref<MvpPieceView> view, Cell tapped, std::vector<Cell> footprint,
                                   Callback on_shrink, Callback on_cancelled) {
  const PieceModel& piece = *view->Model();
  {
    // Runs however the block is left. If Fire throws, the id is freed and the booster hears of the
    // cancel.
    const Finally cancel([&] {
      shrinking_.erase(piece.Id());
      if (on_cancelled) Guarded(on_cancelled);
    });
    co_await Fire(view, tapped);
    // From here the shot counts as fired, so leaving the block just frees the id. A view lost
    // during Fire also comes this way, and on_shrink still runs.
    on_cancelled = nullptr;
  }
  if (on_shrink) Guarded(on_shrink);

  co_await NextFrame();
  co_await Delay(kSettleSeconds);
  // The flash depends on the model having really shrunk, since on_shrink returns nothing to tell.
  if (view && piece.IsShrunk() && !footprint.empty()) {
    view->RefreshEffectiveSortingOrder();
    uses_.cell_tops.Flash(footprint, piece.Color(), kFlashSeconds);
    co_await Delay(kFlashSeconds);
  }
  // The view may have gone during the waits. If it is there, its tool sorting ends whether or not
  // the flash was shown.
  if (!view) co_return;
  view->EndShrinkerToolVisualSorting(uses_.highlights.IsToolTarget(*view));
  uses_.magnet.RefreshSortingOrder(piece);
}

Task<> ShrinkerPresenter::Fire(Ref<MvpPieceView> view, Cell tapped) {
  const int variant = VariantFor(*board_.runtime, tapped);
  const auto source = co_await board_.Load(Format("ShrinkerItem{0:D2}", variant));
  if (!view) co_return;
  // Without the item the usual length stands in, so the hit and the shrink still follow.
  float clip_seconds = kUsualClipSeconds;
  if (source) {
    const Ref<Node> item = board_.Spawn(*source, Format("ShrinkerItemFx_{0}", view->Model()->Id()));
    item->SetPosition(board_.WorldOf(tapped));
    item->SetLocalScale(board_.cell_size * kItemScale * CameraZoomFactor());
    SetSortingOrders(*item, kItemOrder);
    clip_seconds = PlayItemClip(*item, Format("shrinkerItem_ani{0:D2}", variant), kUsualClipSeconds);
    // The item stays until its clip ends, while the hit below goes ahead partway through.
    After(item, clip_seconds, [item] { Discard(item.Get()); });
  }
  co_await Delay(HitSeconds(clip_seconds));
  if (!view) co_return;
  Zap();
  const CompletionSource<> pulsed;
  view->PlayShrinkLaserHitPulseAnimation([pulsed] { pulsed.SetResult(); });
  // Holds the shrink back until the pulse has played.
  co_await pulsed;
}

bool ShrinkerPresenter::TryPlayTimeline(MvpPieceView& view, Cell tapped, std::function<bool()> on_shrink,
                                        Callback on_settled) {
  if (!view.Model() || !shrinking_.insert(view.Model()->Id()).second) return false;
  board_.Start(PlayTimeline(view, tapped, std::move(on_shrink), std::move(on_settled)));
  return true;
}

Task<> ShrinkerPresenter::PlayTimeline(Ref<MvpPieceView> view, Cell tapped, std::function<bool()> on_shrink,
                                       Callback on_settled) {
  // Read before the wait, as the view may be gone when the id has to be freed.
  const int id = view->Model()->Id();
  Zap();
  co_await PurlwickShrinkerAnimationVisual::Play(&board_, board_.WorldOf(tapped), view, std::move(on_shrink),
                                                 std::move(on_settled));
  shrinking_.erase(id);
}

void ShrinkerPresenter::OnPieceShrunk(PieceModel& piece, const std::vector<PieceModel*>& released) const {
  if (MvpPieceView* view = uses_.views.pieces.Find(piece.Id())) {
    view->BreakCombinedConnectorsVisual();
    uses_.views.Rebind(*view, piece);
  }
  for (const PieceModel* member : released) {
    // The shrunk piece was rebound above, so only its former partners redraw their connectors
    // here.
    MvpPieceView* view = member == &piece ? nullptr : uses_.views.pieces.Find(member->Id());
    if (!view) continue;
    view->BreakCombinedConnectorsVisual();
    view->RefreshCombinedConnectors();
  }
}

}  // namespace purlwick
