/*
 * Turns finger, wheel and frame input into one content offset, shown_, over a limited run of
 * segment nodes. Drags, the wheel and inertia go through SetLogicalPosition, which damps what lies
 * beyond a true end of the map and then lets TryShiftWindow rebuild the items near a window edge.
 * The spring and the opening focus write through Show alone, so they do not shift the window.
 * Build has to come first, Tick carries inertia and the spring from frame to frame, and TearDown
 * makes another Build possible.
 */
#include "features/journey/ui/journey_map_scroll.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {

// ---- Segments and levels

int64_t JourneyMapScroll::SegmentOfLevel(int64_t level) const {
  // Segment 0 holds the first B levels and each later one holds N. With B 5 and N 6, level 5 gives
  // 0, level 6 gives 0 / 6 + 1 = 1 and level 12 gives 6 / 6 + 1 = 2.
  const int64_t b = layout_.bottom_levels;
  return level <= b ? 0 : (level - b - 1) / layout_.normal_levels + 1;
}

// Must stay the inverse of SegmentOfLevel: segment 2 starts at 6 * 1 + 5 + 1 = 12.
int64_t JourneyMapScroll::FirstLevelOf(int64_t segment) const {
  return segment <= 0 ? 1 : layout_.normal_levels * (segment - 1) + layout_.bottom_levels + 1;
}

int64_t JourneyMapScroll::TopSegmentLevels() const {
  if (max_segment_ <= 0) return layout_.max_visible_level;
  // With 20 visible levels the top segment is 3, and it holds 20 - 5 - 6 * 2 = 3 levels.
  return layout_.max_visible_level - layout_.bottom_levels - layout_.normal_levels * (max_segment_ - 1);
}

float JourneyMapScroll::ItemHeight(int index) const {
  return SegmentAtIndex(index) == 0 ? layout_.bottom_height : layout_.normal_height;
}

float JourneyMapScroll::ItemTop(int index) const {
  // Only the last index can be the bottom segment, so those above it all have the normal height.
  return layout_.top_padding + static_cast<float>(index) * layout_.normal_height;
}

float JourneyMapScroll::ContentLength() const {
  float length = layout_.top_padding + layout_.bottom_padding;
  for (int index = 0; index < ItemCount(); ++index) length += ItemHeight(index);
  return length;
}

float JourneyMapScroll::MaxPosition() const {
  if (!viewport_) return 0;
  // Content shorter than the viewport gives 0, so the scroll range is not negative.
  return std::max(0.f, ContentLength() - viewport_->Size().y);
}

float JourneyMapScroll::TopRest() const { return layout_.top_rest ? layout_.top_rest(*this) : 0; }

// ---- Building

void JourneyMapScroll::Build(Node& viewport, std::shared_ptr<Template> normal,
                             std::shared_ptr<Template> bottom, JourneyMapLayout layout, Bind bind,
                             Recycle recycle, FindLevel find_current) {
  if (built_) return;
  layout_ = std::move(layout);
  viewport_ = &viewport;
  normal_ = std::move(normal);
  bottom_ = std::move(bottom);
  bind_ = std::move(bind);
  recycle_ = std::move(recycle);
  find_current_ = std::move(find_current);

  max_segment_ = SegmentOfLevel(layout_.max_visible_level);
  current_segment_ = SegmentOfLevel(layout_.current_level);
  window_count_ = static_cast<int>(std::min<int64_t>(WindowItemCount, max_segment_ + 1));
  // Half the window goes below the current segment, then the window is held inside 0 to
  // max_segment_. With max_segment_ 40 and 16 items, segment 20 gives 12 to 27; segment 39 would
  // start at 31 and is held to 25 to 40.
  window_min_ = std::min(std::max<int64_t>(0, current_segment_ - window_count_ / 2),
                         std::max<int64_t>(0, max_segment_ - window_count_ + 1));
  window_max_ = window_min_ + window_count_ - 1;

  Node& content = viewport.CreateChild("Content");
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, ContentLength()});
  content.SetAnchoredPosition({0, 0});
  content_ = &content;
  built_ = true;
  Relayout();

  // The current segment's top at the viewport's top, then its level in the middle.
  const int index = layout_.preview_segments + static_cast<int>(window_max_ - current_segment_);
  Show(std::clamp(ItemTop(index), 0.f, MaxPosition()));
  FocusCurrentLevel();
}

void JourneyMapScroll::Relayout() {
  // What the window no longer holds goes back to the pool first.
  const int count = ItemCount();
  for (Item& item : items_) {
    if (!item.node) continue;
    if (recycle_) recycle_(*item.node);
    // The stored flag is needed because ShiftWindow has already moved the window, so
    // SegmentAtIndex no longer describes the old items. Bottom nodes come from another template
    // and must not enter the pool.
    if (item.bottom) {
      item.node->Destroy();
    } else {
      item.node->SetActive(false);
      pool_.push_back(item.node);
    }
  }
  items_.assign(count, {});
  content_->SetSizeDelta({0, ContentLength()});
  for (int index = 0; index < count; ++index) {
    const int64_t segment = SegmentAtIndex(index);
    const bool is_bottom = segment == 0;
    Node* node = nullptr;
    if (!is_bottom && !pool_.empty()) {
      node = pool_.back().Get();
      pool_.pop_back();
      if (node) node->SetActive(true);
    }
    if (!node) {
      const std::shared_ptr<Template>& source = is_bottom ? bottom_ : normal_;
      if (!source) continue;
      node = &Instantiate(*source, content_.Get());
    }
    node->SetAnchors({0.5f, 1}, {0.5f, 1});
    node->SetPivot({0.5f, 1});
    node->SetSize({node->Size().x > 0 ? node->Size().x : 1080, ItemHeight(index)});
    node->SetAnchoredPosition({0, -ItemTop(index)});
    // The lowest segment is drawn first and each one above after it, whatever order the pool gave back: a
    // segment's ground reaches over the edge of the one below it.
    node->SetAsFirstSibling();
    items_[index] = {node, is_bottom};
    if (bind_) bind_(segment, *node);
  }
}

Node* JourneyMapScroll::ItemAt(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].node.Get() : nullptr;
}

void JourneyMapScroll::FocusCurrentLevel() {
  const int index = layout_.preview_segments + static_cast<int>(window_max_ - current_segment_);
  Node* item = ItemAt(index);
  Node* level = item && find_current_ ? find_current_(*item) : nullptr;
  if (!level || !level->ActiveInHierarchy() || !viewport_) return;
  const Vec2 centre = viewport_->InverseTransformPoint(level->TransformPoint(level->LocalRect().Center()));
  const Rect view = viewport_->LocalRect();
  // Raising the position by some amount raises the content by the same amount. With the view's
  // centre at 0, the level at -200 and shown_ at 1000, the target is 0 + 1000 + 200 = 1200.
  const float target = view.Min().y + view.Size().y / 2 + shown_ - centre.y;
  const float low = layout_.focus_below_top_rest ? TopRest() : 0;
  // The upper bound is at least low, since std::clamp needs ordered bounds even when the map is
  // shorter than the view.
  Show(std::clamp(target, low, std::max(low, MaxPosition())));
}

void JourneyMapScroll::TearDown() {
  for (Item& item : items_) {
    if (item.node && recycle_) recycle_(*item.node);
  }
  items_.clear();
  pool_.clear();
  if (content_) content_->Destroy();
  content_ = nullptr;
  built_ = dragging_ = springing_ = false;
  velocity_ = 0;
}

// ---- Showing and the window

void JourneyMapScroll::Show(float position) {
  shown_ = position;
  if (content_) content_->SetAnchoredPosition({0, position});
}

// Follows the finger closely at first and flattens towards 120: a pull of 120 shows about 76.
float JourneyMapScroll::DampedOverscroll(float distance) {
  return MaxVisualOverscroll * (1 - std::exp(-std::max(0.f, distance) / MaxVisualOverscroll));
}

// Inverse of DampedOverscroll. The cap at 0.9999 keeps the logarithm finite when the shown
// overscroll reaches the maximum, so the result stops near 1105.
float JourneyMapScroll::UndampedOverscroll(float distance) {
  if (distance < 0) return 0;
  return -MaxVisualOverscroll * std::log(1 - std::min(distance / MaxVisualOverscroll, 0.9999f));
}

float JourneyMapScroll::DampedPosition(float logical) const {
  const float top = TopRest();
  const float max = MaxPosition();
  // An end resists just when the window holds the map's outermost segment there; at any other
  // window edge the position passes through and TryShiftWindow brings in more segments.
  if (window_max_ >= max_segment_ && logical < top) return top - DampedOverscroll(top - logical);
  if (window_min_ < 1 && logical > max) return max + DampedOverscroll(logical - max);
  return logical;
}

float JourneyMapScroll::LogicalPosition() const {
  if (!built_) return 0;
  const float top = TopRest();
  const float max = MaxPosition();
  // Undoes DampedPosition, so a drag that catches the list while it is overscrolled starts from
  // where it is shown, without a jump.
  if (window_max_ >= max_segment_ && shown_ < top) return top - UndampedOverscroll(top - shown_);
  if (window_min_ < 1 && shown_ > max) return max + UndampedOverscroll(shown_ - max);
  return shown_;
}

bool JourneyMapScroll::SetLogicalPosition(float logical) {
  if (!built_) return false;
  Show(DampedPosition(logical));
  return TryShiftWindow();
}

bool JourneyMapScroll::TryShiftWindow() {
  if (shifting_ || !built_ || window_count_ <= 0) return false;
  const float h = layout_.normal_height;
  // The window moves while there are still about two segments, 2 * 466 = 932, left before its
  // edge. The shift is cut to what remains: with window_max_ 38 and max_segment_ 40 it is 2, not
  // 4.
  if (shown_ <= TopRest() + EdgeThresholdItemCount * h && window_max_ < max_segment_) {
    ShiftWindow(std::min<int64_t>(WindowShiftItemCount, max_segment_ - window_max_));
    return true;
  }
  if (shown_ >= MaxPosition() - EdgeThresholdItemCount * h && window_min_ > 0) {
    ShiftWindow(-std::min<int64_t>(WindowShiftItemCount, window_min_));
    return true;
  }
  return false;
}

void JourneyMapScroll::ShiftWindow(int64_t delta) {
  if (delta == 0 || !built_ || shifting_) return;
  // Relayout calls the panel's bind and recycle callbacks; the flag stops a scroll made from one
  // of them from shifting again midway.
  shifting_ = true;
  const float shown = shown_;
  // A positive delta puts new segments above the old ones and pushes those down the list. With a
  // delta of 4 the offset has to grow by 4 * 466 = 1864 to match.
  window_min_ += delta;
  window_max_ += delta;
  Relayout();
  // What is on screen does not move.
  Show(shown + layout_.normal_height * static_cast<float>(delta));
  shifting_ = false;
}

// ---- The finger

void JourneyMapScroll::BeginDrag(Vec2 local, double now) {
  springing_ = false;
  velocity_ = 0;
  dragging_ = true;
  drag_start_y_ = local.y;
  drag_start_position_ = LogicalPosition();
  last_drag_y_ = local.y;
  last_drag_time_ = now;
}

void JourneyMapScroll::Drag(Vec2 local, double now) {
  if (!dragging_) return;
  const double dt = now - last_drag_time_;
  // Events closer than a millisecond keep the previous velocity, which avoids dividing by a tiny
  // or zero interval.
  if (dt >= MinDragDeltaTime) velocity_ = static_cast<float>((local.y - last_drag_y_) / dt);
  // The position is measured from the start of the drag. After a shift that start belongs to the
  // old window, so both anchors are taken again; otherwise the next event would undo the offset
  // ShiftWindow added.
  if (SetLogicalPosition(drag_start_position_ + (local.y - drag_start_y_))) {
    drag_start_y_ = local.y;
    drag_start_position_ = LogicalPosition();
  }
  last_drag_y_ = local.y;
  last_drag_time_ = now;
}

void JourneyMapScroll::EndDrag(double now) {
  if (!dragging_) return;
  dragging_ = false;
  // A finger that rested before lifting leaves no fling.
  if (now - last_drag_time_ > DragVelocityStationaryTimeout) velocity_ = 0;
  if (!TryStartSpring() && std::abs(velocity_) < MinInertiaVelocity) velocity_ = 0;
}

void JourneyMapScroll::Wheel(float notches) {
  if (!built_) return;
  springing_ = false;
  velocity_ = 0;
  // A positive notch lowers the position by 100, towards the top of the map.
  SetLogicalPosition(LogicalPosition() + notches * -ScrollWheelDistance);
  TryStartSpring();
}

// ---- Inertia and the spring

void JourneyMapScroll::Tick(float dt) {
  if (!built_ || dt <= 0) return;
  if (springing_) return StepSpring(dt);
  if (dragging_ || std::abs(velocity_) < MinInertiaVelocity) return;
  SetLogicalPosition(LogicalPosition() + dt * velocity_);
  if (TryStartSpring()) return;
  // The power of dt makes the decay independent of the frame rate: a velocity of 1000 falls to 135
  // after one second.
  velocity_ *= std::pow(InertiaDecelerationRate, dt);
  if (std::abs(velocity_) < MinInertiaVelocity) velocity_ = 0;
}

bool JourneyMapScroll::TryStartSpring() {
  if (!built_) return false;
  const float top = TopRest();
  const float max = MaxPosition();
  float target;
  if (window_max_ >= max_segment_ && shown_ < top - BoundaryEpsilon) {
    target = top;
  } else if (window_min_ < 1 && shown_ > max + BoundaryEpsilon) {
    target = max;
  } else {
    return false;
  }
  // The further past the end, the less speed enters the spring: 30 units out keeps 1 - 30 / 120 =
  // 0.75 of it.
  velocity_ *= std::clamp(1 - std::abs(shown_ - target) / MaxVisualOverscroll, 0.f, 1.f);
  spring_target_ = target;
  springing_ = true;
  return true;
}

void JourneyMapScroll::StepSpring(float dt) {
  // A critically damped smoothing step.
  const float omega = 2 / SpringSmoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) by a polynomial, which stays between 0 and 1 for a positive step, so long
  // frames do not blow up.
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float from = shown_;
  const float change = from - spring_target_;
  const float temp = (velocity_ + omega * change) * dt;
  velocity_ = (velocity_ - omega * temp) * k;
  float next = spring_target_ + (change + temp) * k;
  // A change of sign means the step crossed the target; it stops there instead of swinging to the
  // other side.
  if ((from - spring_target_) * (next - spring_target_) < 0) {
    next = spring_target_;
    velocity_ = 0;
  }
  if (from < spring_target_) {
    next = std::max(next, spring_target_ - MaxVisualOverscroll);
  } else {
    next = std::min(next, spring_target_ + MaxVisualOverscroll);
  }
  Show(next);
  // Both limits must hold, or a fast pass close to the target would be cut short.
  if (std::abs(next - spring_target_) <= SpringPositionTolerance &&
      std::abs(velocity_) < SpringVelocityTolerance) {
    Show(spring_target_);
    velocity_ = 0;
    springing_ = false;
  }
}

// ---- The pointer

std::optional<Vec2> JourneyMapPointer::Local(const PointerEvent& event) const {
  return UGUIUtil::ScreenPointToLocalPoint(&GetNode(), event.position);
}

void JourneyMapPointer::OnBeginDrag(const PointerEvent& event) {
  if (!Live()) return;
  // A point that cannot be converted to local space drops the event, leaving the drag state as it
  // was.
  if (const std::optional<Vec2> local = Local(event)) scroll_->BeginDrag(*local, Time::Realtime());
}

void JourneyMapPointer::OnDrag(const PointerEvent& event) {
  if (!Live()) return;
  if (const std::optional<Vec2> local = Local(event)) scroll_->Drag(*local, Time::Realtime());
}

void JourneyMapPointer::OnEndDrag(const PointerEvent&) {
  if (Live()) scroll_->EndDrag(Time::Realtime());
}

void JourneyMapPointer::OnScroll(const PointerEvent& event) {
  if (Live()) scroll_->Wheel(event.wheel.y);
}

}  // namespace purlwick
