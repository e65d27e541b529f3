/*
 * Plays the shrinker's shot at a piece. Play holds touches, loads both templates, starts the gun
 * and hands over to ShrinkInTheAir, where a Lift carries the piece on an animated point through
 * timed waits. The piece returns to the board for the moment in which on_shrink changes it, then
 * is lifted again to glow and come down. Clean-up hangs on scope, so an early return or an
 * exception still puts the piece back and discards point and gun.
 */
#include "puzzle/view/binder/shrinker_timeline.h"

#include "base/debug_utility.h"
#include "base/guard.h"
#include "engine/animation/animator.h"
#include "engine/animation/timeline_player.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/binder/magnet_timeline.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/piece_view.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

// One after the other; three seconds in all.
constexpr float kLiftSeconds = 1.25f;
constexpr float kGlowSeconds = 0.5f;
constexpr float kLowerSeconds = 0.75f;
constexpr float kGunLeavesSeconds = 0.5f;

// Has the piece ride on the animated point, glowing; when this goes, the piece is back on its cell.
class Lift {
 public:
  Lift(const BoardContext& board, Ref<MvpPieceView> piece, Node& point)
      : board_(board), piece_(piece), point_(point) {
    point.SetLocalRotation(0);
    if (auto* animator = point.GetComponentInChildren<Animator>()) animator->Rebind();
    if (!piece) return;
    piece->SetPressedScale(false);
    piece->BeginExperimentalShrinkerAnimationSorting();
  }
  Lift(const Lift&) = delete;
  Lift& operator=(const Lift&) = delete;
  ~Lift() {
    // Must come before the discard, because the piece may still hang under the point.
    PutDown();
    Discard(point_.Get());
    if (!piece_) return;
    piece_->SetShrinkerEffectVisible(false);
    piece_->EndExperimentalShrinkerAnimationSorting();
  }

  void PickUp() const {
    if (!piece_) return;
    piece_->SetShrinkerEffectVisible(true);
    Node* seat = point_ ? point_->Find("Node1/Node2") : nullptr;
    // Without a seat the piece stays under its present parent, with just the effect switched on.
    if (!seat) return;
    Node& node = piece_->GetNode();
    // Read before the change of parent and written back after it, so that the seat's own place
    // does not shift the piece.
    const Vec2 position = node.Position();
    node.SetParent(seat);
    node.SetPosition(position);
  }
  void PutDown() const {
    if (!piece_ || !board_.root) return;
    piece_->GetNode().SetParent(board_.root.Get());
    piece_->SyncPosition(board_.cell_size, board_.origin);
  }

 private:
  const BoardContext& board_;
  Ref<MvpPieceView> piece_;
  Ref<Node> point_;
};

Task<> ShrinkInTheAir(BoardContext* board, Ref<Node> point, Ref<MvpPieceView> piece,
                      std::function<bool()> on_shrink) {
  const Lift lift(*board, piece, *point);
  lift.PickUp();
  co_await Delay(kLiftSeconds);
  // The piece is back under the board root and synced to its cell when on_shrink runs. An empty
  // callback or a false answer ends the lift here, without the glow.
  lift.PutDown();
  if (!on_shrink || !on_shrink()) co_return;
  if (piece) piece->RefreshShrinkerEffect();
  lift.PickUp();
  co_await Delay(kGlowSeconds);
  if (piece) piece->SetShrinkerEffectVisible(false);
  co_await Delay(kLowerSeconds);
}

}  // namespace

Task<> PurlwickShrinkerAnimationVisual::Play(BoardContext* board, Vec2 target_world, Ref<MvpPieceView> piece,
                                             std::function<bool()> on_shrink,
                                             std::function<void()> on_settled) {
  Ref<Node> gun;
  const Finally clear([&] { Discard(gun.Get()); });
  try {
    // Declared before the mask and so destroyed after it: this mask is already released when
    // on_settled runs.
    const Finally settle([&] {
      if (on_settled) Guarded(on_settled);
    });
    const HeldTouchMask mask;
    const auto gun_source = co_await board->Load("ShrinkerTemplate");
    const auto point_source = co_await board->Load("ShrinkerPiecePointTemplate");
    if (!gun_source || !point_source) co_return;

    gun = Instantiate(*gun_source, &TimelineParent(*board));
    gun->SetName("ShrinkerTimelineFx");
    gun->SetPosition(target_world);
    if (auto* player = gun->Find<TimelinePlayer>("Anim")) player->Play();
    Node& point = board->Spawn(*point_source, "ShrinkerPiecePointFx");
    point.SetPosition(target_world);
    co_await ShrinkInTheAir(board, point, piece, std::move(on_shrink));
  } catch (const std::exception& error) {
    DebugUtility::LogError(Format("[PurlwickShrinkerAnimationVisual] 播放缩小枪动画失败：{0}", error.what()));
    co_return;
  }
  // The try block has been left, so on_settled has run and the mask is gone while the gun takes
  // its last half second; `clear` discards it afterwards.
  co_await Delay(kGunLeavesSeconds);
}

}  // namespace purlwick
