/*
 * Hangs a cat on a claw spawned from a template, plays the claw's timeline, tweens the claw to the
 * target after a fixed delay, and puts the cat back under its old parent there. Claw, cat and
 * parent are held as Ref and tested after the waits, since they may be gone by then. The guard
 * lowers carrying_ on the early return too.
 */
#include "puzzle/view/binder/claw_timeline.h"

#include "base/debug_utility.h"
#include "base/guard.h"
#include "engine/animation/timeline_player.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr char kGripPath[] = "ClawNode/CatAni/CatNode";
constexpr float kMoveSeconds = 1;
// The timeline lowers the claw by this much as it travels.
constexpr Vec2 kGripOffset{0, -1.3f};

}  // namespace

Task<> PurlwickClawAnimationVisual::Carry(Ref<Node> cat, std::function<Vec2()> target) {
  const HeldTouchMask mask;
  ++carrying_;
  const Finally done([this] { --carrying_; });
  // latest_ is set only after its cat has been taken off, so a lingering claw goes without a cat
  // on it.
  Discard(std::exchange(latest_, nullptr).Get());
  const auto source = co_await board_.Load("ClawTemplate");
  if (!source || !cat) co_return;

  const Ref<Node> claw = board_.Spawn(*source, "ClawTimelineFx");
  claw->SetPosition(cat->Position());
  const Ref<Node> home = cat->Parent();
  const Ref<Node> grip = claw->Find(kGripPath);
  if (grip) {
    cat->SetParent(grip.Get(), true);
    cat->SetLocalPosition({});
    cat->SetLocalRotation(0);
  } else {
    DebugUtility::LogError(Format("[Claw] Missing required attachment node: {0}", kGripPath));
  }
  auto* player = claw->GetComponentInChildren<TimelinePlayer>();
  // What the timeline still has to play once the cat is down: a 4.5 s timeline leaves 4.5 - 2 - 1
  // = 1.5 s. A shorter one gives a negative value, which is clamped to 0 below.
  const float tail_seconds = player ? player->Duration() - MoveStartDelaySeconds - kMoveSeconds : 0;
  if (player) player->Play();

  co_await Delay(MoveStartDelaySeconds);
  // Asked for only now, so that a piece that moved during the delay is still met.
  const Vec2 drop = target();
  if (claw) {
    // Moves the claw by what its grip lacks, as the grip hangs off the claw's origin. With the
    // claw at (0, 0), the grip at (0, 2) and a drop at (5, 3), the goal is (5, 1 - 1.3) = (5,
    // -0.3).
    const Vec2 goal = grip ? claw->Position() + drop - grip->Position() + kGripOffset : drop;
    co_await Tween::Move(claw, goal, kMoveSeconds).SetEase(Ease::InOutQuad);
  }
  if (cat) {
    cat->SetParent(home ? home.Get() : board_.root.Get(), true);
    cat->SetPosition(drop);
    cat->SetActive(true);
  }
  latest_ = claw;
  After(claw, std::max(tail_seconds, 0.f), [claw] { Discard(claw.Get()); });
}

}  // namespace purlwick
