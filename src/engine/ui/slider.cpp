/*
 * Maps a pointer position along the track to a value and shows that value. Presses, drags and
 * SetRange all end in Set, which rounds, clamps and stores. Show then moves anchors or fills the
 * image.
 */
#include "engine/ui/slider.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace purlwick {
namespace {

void SpanAnchors(Node& node, int axis, float from, float to) {
  Vec2 min = node.AnchorMin(), max = node.AnchorMax();
  min[axis] = from;
  max[axis] = to;
  node.SetAnchors(min, max);
}

}  // namespace

void Slider::SetRange(float min, float max) {
  minValue_ = min;
  // A maximum below the minimum is raised to it: 5 and 3 give the range 5 to 5.
  maxValue_ = std::max(min, max);
  SetValue(value_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const Node* part = handle ? handle.Get() : fill.Get();
  // Both parts are anchored in their parent, so its rectangle is what shares refer to.
  const Node& track = part && part->Parent() ? *part->Parent() : GetNode();
  const Rect rect = track.LocalRect();
  const Vec2 point = ScreenToLocalPoint(track, event.position);
  // As an index, `vertical` picks x when false and y when true.
  SetNormalizedValue(InverseLerp(rect.Min()[vertical], rect.Max()[vertical], point[vertical]));
}

void Slider::Set(float value, bool notify) {
  if (wholeNumbers) value = static_cast<float>(RoundToInt(value));
  value = std::max(minValue_, std::min(value, maxValue_));
  const bool changed = std::exchange(value_, value) != value;
  // Runs even without a change, because OnEnable relies on it to display the stored value.
  Show();
  if (changed && notify) onValueChanged.Emit(value);
}

void Slider::Show() {
  const float share = NormalizedValue();
  if (Image* image = fill ? fill->GetComponent<Image>() : nullptr;
      image && image->type == ImageType::Filled) {
    image->fillAmount = share;
  } else if (fill) {
    SpanAnchors(*fill, vertical, 0, share);
  }
  if (handle) SpanAnchors(*handle, vertical, share, share);
}

}  // namespace purlwick
