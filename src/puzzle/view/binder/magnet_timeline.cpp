/*
 * Play loads the timeline, finds its lines and publishes them as the latest cast before it calls
 * on_ready. From then on TryAttachCat hangs cats on free lines, until the expected number is
 * reached or the attach window closes; either one starts the reeling. When the time is up, Play
 * completes the cast's `over`, which each attached cat was given to wait on. Play alone keeps the
 * cast alive between calls, so nothing can be attached once it has ended.
 */
#include "puzzle/view/binder/magnet_timeline.h"

#include "base/format.h"
#include "base/guard.h"
#include "engine/animation/timeline_player.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/binder/board_hooks.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr char kMagnetPath[] = "Anim/ToolScreenMask/magnet";
constexpr char kAnchorPath[] = "Body/mask/Icon/anchor";
constexpr float kSeconds = 2;
constexpr float kAttachWindowSeconds = 0.45f;
constexpr float kHangingScale = 0.8f;
constexpr float kFirstReelDelay = 0.4f;
constexpr float kReelInterval = 0.1f;
constexpr float kReelSeconds = 0.5f;

// The size is measured before scaling: a length of 3 on a line scaled by 0.5 needs a size of 6. A
// scale of zero would divide by zero, so the length is used as it is.
void SetLength(Node& line, float length) {
  const float scale = std::abs(line.LocalScale().y);
  line.SetSize({line.Size().x, scale > 0 ? length / scale : length});
}

}  // namespace

Node& TimelineParent(const BoardContext& board) {
  const auto& hook = BoardHooks::Current().timeline_parent;
  Node* hud = hook ? hook() : nullptr;
  return hud ? *hud : *board.root;
}

Task<> PurlwickMagentAnimationVisual::Play(Vec2 magnet_world, int expected_cats,
                                           std::function<void()> on_ready) {
  const HeldTouchMask mask;
  Ref<Node> instance;
  ++playing_;
  // Runs on every way out, also when there was nothing to show. It is declared after the instance,
  // so that Ref still exists when this uses it.
  const Finally clear([&] {
    --playing_;
    Discard(instance.Get());
  });

  std::shared_ptr<Cast> cast;
  if (const auto source = co_await board_.Load("MagentTemplate")) {
    instance = Instantiate(*source, &TimelineParent(board_));
    instance->SetName("MagentTimelineFx");
    cast = SetUp(*instance, magnet_world);
  }
  if (!cast) co_return on_ready();

  // For seven cats this gives 5; a count beyond the lines could never be reached, and reeling
  // would always wait for the window to close.
  cast->expected = std::min(expected_cats, MaxLineCount);
  // Must come before on_ready, which may attach cats during the call.
  latest_ = cast;
  on_ready();
  // The lines are aimed while the magnet is at rest; its first frame may have no size to measure by.
  if (auto* player = instance->Find<TimelinePlayer>("Anim")) player->Play();
  co_await Delay(kAttachWindowSeconds);
  // Does nothing if the last expected cat has already started it.
  Reel(*cast);
  co_await Delay(kSeconds - kAttachWindowSeconds);
  cast->over.SetResult();
}

auto PurlwickMagentAnimationVisual::SetUp(Node& instance, Vec2 magnet_world) -> std::shared_ptr<Cast> {
  Node* magnet = instance.Find(kMagnetPath);
  const auto cast = std::make_shared<Cast>();
  cast->anchor = magnet ? magnet->Find(kAnchorPath) : nullptr;
  if (!cast->anchor) return nullptr;
  magnet->SetPosition(magnet_world);
  for (int i = 1; i <= MaxLineCount; ++i) {
    Node* line = cast->anchor->Find(Format("line{0}", i));
    Node* hook = line ? line->Find("CatNode/JueSe") : nullptr;
    // A line that lacks either part is left out, so a template with fewer lines still works; with
    // none at all there is no cast.
    if (!hook) continue;
    line->SetActive(false);
    cast->lines.push_back({line, hook});
  }
  return cast->lines.empty() ? nullptr : cast;
}

std::optional<CompletionSource<>> PurlwickMagentAnimationVisual::TryAttachCat(Node& cat) {
  const std::shared_ptr<Cast> cast = latest_.lock();
  if (!cast || !cast->anchor || cast->reeling || cast->attached == std::ssize(cast->lines))
    return std::nullopt;

  Line& line = cast->lines[cast->attached++];
  const Vec2 reach = cast->anchor->InverseTransformPoint(cat.Position());
  // A line at rest points along its y axis, hence the 90: a cat at (0, 2) from the anchor needs no
  // turn, one at (2, 0) needs -90 degrees. The hook's parent is turned back by the same angle,
  // which keeps the cat upright.
  const float degrees = std::atan2(reach.y, reach.x) * kRadToDeg - 90;
  line.length = reach.Length();
  line.node->SetActive(true);
  line.node->SetAnchoredPosition({});
  line.node->SetLocalRotation(degrees);
  SetLength(*line.node, line.length);
  line.hook->Parent()->SetAnchoredPosition({});
  line.hook->Parent()->SetLocalRotation(-degrees);

  cat.SetParent(line.hook.Get(), true);
  cat.SetLocalPosition({});
  cat.SetLocalRotation(0);
  cat.SetLocalScale(cat.LocalScale() * kHangingScale);
  if (cast->attached >= cast->expected) Reel(*cast);
  return cast->over;
}

// The farthest cat first.
void PurlwickMagentAnimationVisual::Reel(Cast& cast) {
  if (std::exchange(cast.reeling, true)) return;
  const std::span taut = std::span(cast.lines).first(cast.attached);
  // Sorting in place is possible because `reeling` is set, and no cat can take a line any more.
  std::ranges::sort(taut, std::greater(), &Line::length);
  float delay = kFirstReelDelay;
  for (const Line& line : taut) {
    Tween::Value(line.node, line.length, 0, kReelSeconds,
                 [node = line.node](float length) { SetLength(*node, length); })
        .SetEase(Ease::InOutQuad)
        .SetDelay(delay);
    // Five cats start at 0.4, 0.5, 0.6, 0.7 and 0.8 seconds, so the last is in at 1.3. Even when
    // reeling waits for the window's 0.45, that makes 1.75, within the timeline's 2 seconds.
    delay += kReelInterval;
  }
}

}  // namespace purlwick
