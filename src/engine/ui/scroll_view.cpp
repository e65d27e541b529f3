/*
 * Scrolls by changing the content's anchored position. OnDrag and OnScroll move it directly, while
 * LateUpdate measures velocity during a drag and otherwise lets Coast carry it on or spring it
 * back. All of them take their limits from Correction, which compares ContentBounds with the
 * viewport. LateUpdate ends by comparing with the last recorded position and sizes, and emits
 * onValueChanged on a difference.
 */
#include "engine/ui/scroll_view.h"

#include "base/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace purlwick {
namespace {

// Speeds and distances below these count as rest; exponential decay alone would never reach zero.
constexpr float kRestSpeed = 4;
constexpr float kRestDistance = 0.05f;
// How quickly the measured speed of a drag follows the finger, per second.
constexpr float kVelocityTracking = 20;

// How far the content follows a pull past its end: ever less, and never a whole viewport.
float Rubber(float pull, float view) {
  // In a view of 550, a pull of 100 gives (1 - 1 / 1.1) * 550, so the content follows by 50.
  return view > 0 ? std::copysign((1 - 1 / (std::abs(pull) * 0.55f / view + 1)) * view, pull) : 0;
}

// One step of a critically damped spring that brings `offset` to zero.
void Spring(float& offset, float& speed, float settle_seconds, float seconds) {
  const float rate = 2 / std::max(settle_seconds, 1e-3f);
  // Solves the motion exactly instead of adding up small steps, so a long frame stays stable.
  const float decay = std::exp(-rate * seconds);
  const float drift = (speed + rate * offset) * seconds;
  offset = (offset + drift) * decay;
  speed = (speed - rate * drift) * decay;
}

}  // namespace

void ScrollView::FindParts() {
  // Comes first, because the content is looked for below the viewport.
  if (!viewport) viewport = GetNode().Find("Viewport");
  if (!content) content = Viewport().Find("Content");
}

void ScrollView::OnDisable() {
  dragging_ = false;
  StopMovement();
}

Rect ScrollView::ContentBounds() const {
  // Not through the world, which a popup at scale zero collapses.
  Affine to_view;
  for (const Node* node = content.Get(); node && node != &Viewport(); node = node->Parent()) {
    to_view = node->LocalToParent() * to_view;
  }
  const Rect bounds = to_view.Bounds(content->LocalRect());
  const Vec2 missing = Max(Viewport().Size() - bounds.Size(), {});
  // Content smaller than the view is padded according to its pivot: 200 high in a view of 500 with
  // pivot y at 1, all 300 go below, so it rests at the top.
  const Vec2 min = bounds.Min() - missing * content->Pivot();
  return Rect::FromMinMax(min, min + bounds.Size() + missing);
}

Vec2 ScrollView::Correction(Vec2 move) const {
  if (movement == ScrollMovement::Unrestricted) return {};
  const Rect view = Viewport().LocalRect(), bounds = ContentBounds();
  Vec2 correction;
  for (const int axis : {0, 1}) {
    const float before = view.Min()[axis] - bounds.Min()[axis] - move[axis];
    const float after = view.Max()[axis] - bounds.Max()[axis] - move[axis];
    // A negative `before` is a gap at the low edge, a positive `after` one at the high edge.
    // Bounds at least as large as the view cannot have both.
    correction[axis] = before < -1e-3f ? before : after > 1e-3f ? after : 0;
  }
  return correction * Axes();
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return {};
  const Rect view = Viewport().LocalRect(), bounds = ContentBounds();
  Vec2 position;
  for (const int axis : {0, 1}) {
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    const float passed = view.Min()[axis] - bounds.Min()[axis];
    position[axis] = hidden > 1e-3f ? passed / hidden : passed > 1e-3f ? 1 : 0;
  }
  return position;
}

void ScrollView::SetNormalized(int axis, float position) {
  if (!content) return;
  // Brings the layout up to date first, since the bounds below depend on the content's size.
  UiLayout::Rebuild(*content);
  const Rect view = Viewport().LocalRect(), bounds = ContentBounds();
  Vec2 move;
  // The inverse of NormalizedPosition: the low edge belongs `position` times the hidden length
  // below the view's.
  move[axis] = view.Min()[axis] - position * (bounds.Size() - view.Size())[axis] - bounds.Min()[axis];
  content->SetAnchoredPosition(content->AnchoredPosition() + move);
  velocity[axis] = 0;
}

void ScrollView::ShiftContent(Vec2 by) {
  if (!content) return;
  content->SetAnchoredPosition(content->AnchoredPosition() + by);
  // Moves both reference points along, or the next OnDrag would undo the shift and LateUpdate
  // would take it for speed.
  drag_content_start_ += by;
  last_position_ += by;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (!content || !IsActiveAndEnabled()) return;
  dragging_ = true;
  // Starts from where the pointer was a frame ago, so this frame's movement is not lost.
  drag_pointer_start_ = ScreenToLocalPoint(Viewport(), event.position - event.delta);
  drag_content_start_ = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !content) return;
  const Vec2 pulled =
      drag_content_start_ + ScreenToLocalPoint(Viewport(), event.position) - drag_pointer_start_;
  Vec2 move = (pulled - content->AnchoredPosition()) * Axes();
  const Vec2 correction = Correction(move), view = Viewport().Size();
  move += correction;
  // Swaps the full correction for a softened one: pulled 100 past the end in a view of 550, the
  // content stays 50 past it.
  if (movement == ScrollMovement::Elastic)
    move -= {Rubber(correction.x, view.x), Rubber(correction.y, view.y)};
  content->SetAnchoredPosition(content->AnchoredPosition() + move);
}

void ScrollView::OnScroll(const PointerEvent& event) {
  if (!content || dragging_ || !IsActiveAndEnabled()) return;
  // An ordinary wheel also turns a list that only goes sideways.
  const Vec2 notches{-event.wheel.x + (vertical ? 0 : event.wheel.y), -event.wheel.y};
  const Vec2 move = notches * Axes() * wheelStep;
  // The correction is applied in full, so a wheel does not stretch an elastic end.
  content->SetAnchoredPosition(content->AnchoredPosition() + move + Correction(move));
  StopMovement();
}

void ScrollView::Coast(float seconds) {
  const Vec2 correction = Correction();
  Vec2 move;
  for (const int axis : {0, 1}) {
    float& speed = velocity[axis];
    if (movement == ScrollMovement::Elastic && correction[axis] != 0) {
      float overscroll = -correction[axis];
      Spring(overscroll, speed, elasticity, seconds);
      if (std::abs(overscroll) < kRestDistance && std::abs(speed) < kRestSpeed) overscroll = speed = 0;
      // The change in overscroll: the old amount is -correction, so adding the correction takes it
      // away and leaves the new one.
      move[axis] = correction[axis] + overscroll;
    } else {
      // The power makes the decay independent of frame rate: at 0.135, half a second keeps about
      // 0.37, in one step or in several.
      speed *= inertia ? std::pow(decelerationRate, seconds) * Axes()[axis] : 0;
      if (std::abs(speed) < kRestSpeed) speed = 0;
      move[axis] = speed * seconds;
    }
  }
  // Hitting an end on one axis stops both.
  if (const Vec2 stop = movement == ScrollMovement::Clamped ? Correction(move) : Vec2{}; stop != Vec2{}) {
    move += stop;
    StopMovement();
  }
  if (move != Vec2{}) content->SetAnchoredPosition(content->AnchoredPosition() + move);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  // Unscaled, so scrolling does not depend on the game's time scale; the check also prevents a
  // division by zero.
  if (const float seconds = Time::UnscaledDeltaTime(); seconds > 0) {
    if (dragging_) {
      const Vec2 measured = (content->AnchoredPosition() - last_position_) / seconds;
      // Blending evens out jerky input, and lets the speed fade when the finger rests before
      // letting go.
      velocity = Lerp(velocity, measured, seconds * kVelocityTracking);
    } else {
      Coast(seconds);
    }
  }
  const Vec2 position = content->AnchoredPosition(), size = content->Size(), view = Viewport().Size();
  if (position == last_position_ && size == last_content_size_ && view == last_view_size_) return;
  last_position_ = position;
  last_content_size_ = size;
  last_view_size_ = view;
  onValueChanged.Emit(NormalizedPosition());
}

}  // namespace purlwick
