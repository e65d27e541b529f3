/*
 * Turns changes in a piece's ice or mystery count into badge updates and celebrations. Both
 * handlers look up the view by piece id and do nothing without one. The last step of a count
 * starts Celebrate on the board as a task of its own, and the handler goes on to its glows without
 * waiting.
 */
#include "puzzle/view/binder/thaw_presenter.h"

#include "framework/audio/audio_const.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/stagecraft.h"

namespace purlwick {
namespace {

constexpr Pulse kPulse{1.07f, 0.099f, 0.121f};
constexpr char kIceGlow[] = "Effect_Purlwick_glow02";
constexpr char kMysteryGlow[] = "Effect_Purlwick_glow05";

}  // namespace

void ThawPresenter::OnFrozenProgressChanged(PieceModel& piece, bool melted) {
  MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (!view) return;
  if (!melted) return view->RefreshBadge();
  board_.Start(Celebrate(view, AudioConst::ELEMENT_ICE));
  // One glow for each cell: a piece at (3, 2) with locals (0, 0) and (1, 0) lights (3, 2) and (4,
  // 2).
  for (Cell local : piece.Locals()) uses_.glows.Play({kIceGlow, board_.WorldOf(piece.Position() + local)});
}

void ThawPresenter::OnMysteryProgressChanged(PieceModel& piece, bool revealed) {
  MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (!view) return;
  if (revealed) {
    board_.Start(Celebrate(view, AudioConst::ELEMENT_HIDEN));
    uses_.glows.Play({kMysteryGlow, view->CountDisplayAnchorWorldPosition()});
  }
  view->RefreshBadge();
}

Task<> ThawPresenter::Celebrate(Ref<MvpPieceView> view, int sound_id) {
  // Held in the coroutine's frame, so the queue stays blocked for the whole pulse of 0.22 seconds.
  const DispenserQueue::Block block(uses_.dispenser_queue);
  PlayBoardSound(sound_id);
  PlayPulse(view->GetNode(), kPulse);
  co_await DelayRealtime(kPulse.up_seconds + kPulse.back_seconds);
  // The view may have gone during the wait.
  if (view) view->RefreshBadge();
}

}  // namespace purlwick
