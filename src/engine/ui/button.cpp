/*
 * Keeps a control's pressed state and works out its scale from the time since that state last
 * changed, so nothing has to run each frame. The pointer callbacks go through SetPressed, which
 * stores the scale and time that PressScale starts from.
 */
#include "engine/ui/button.h"

#include "base/time.h"
#include "engine/ui/canvas.h"

namespace purlwick {
namespace {

// A press sinks quickly; a release springs back and overshoots once. Rates are per second.
constexpr float kSinkRate = 40;
constexpr float kSpringDamping = 13;
constexpr float kSpringFrequency = 24;
constexpr float kSettleSeconds = 0.5f;

}  // namespace

bool Selectable::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  for (const Node* node = &GetNode(); node; node = node->Parent()) {
    const CanvasGroup* group = node->GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

float Selectable::PressScale() const {
  if (transition == Transition::None) return 1;
  const float goal = pressed_ ? pressedScale : 1;
  const auto t = static_cast<float>(Time::UnscaledNow() - changed_at_);
  if (scale_at_change_ == goal || t >= kSettleSeconds) return goal;
  // `left` is the share of the way still to go. Released from 0.92, after 0.1 s it is about -0.2,
  // which gives a scale of about 1.016.
  const float left =
      pressed_ ? std::exp(-kSinkRate * t) : std::exp(-kSpringDamping * t) * std::cos(kSpringFrequency * t);
  return goal + (scale_at_change_ - goal) * left;
}

void Selectable::OnPointerDown(const PointerEvent&) { SetPressed(IsInteractable()); }

void Selectable::OnDisable() {
  pressed_ = false;
  scale_at_change_ = 1;
}

void Selectable::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  // Must run before the two fields below change, so that a press in mid-spring goes on from the
  // scale now showing.
  scale_at_change_ = PressScale();
  changed_at_ = Time::UnscaledNow();
  pressed_ = pressed;
}

void Button::Click() {
  if (IsInteractable()) onClick.Emit();
}

}  // namespace purlwick
