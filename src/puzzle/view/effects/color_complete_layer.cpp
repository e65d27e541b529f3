/*
 * A small state machine around one fade: each change of mode goes through Enter, which drops the
 * callback and redraws, while Update moves the clock in unscaled time and ends the play once the
 * envelope has run out.
 */
#include "puzzle/view/effects/color_complete_layer.h"

#include "base/time.h"
#include "puzzle/view/elements/color_palette.h"

namespace purlwick {

void ColorCompleteLayer::Play(ElementColor color, std::function<void()> completed) {
  elapsed_ = 0;
  Enter(Mode::Playing, color);
  // Stored after Enter, which clears completed_; set any earlier, it would be lost.
  completed_ = std::move(completed);
}

void ColorCompleteLayer::Enter(Mode mode, ElementColor color) {
  mode_ = mode;
  color_ = color;
  completed_ = nullptr;
  Redraw();
}

void ColorCompleteLayer::Update() {
  if (mode_ == Mode::Hidden) return;
  if (IsPlaying()) elapsed_ += Time::UnscaledDeltaTime();
  if (!IsPlaying() || elapsed_ < envelope_.Length()) return Redraw();
  // Moved out before Cancel clears it, so the callback finds the layer already hidden and may
  // start the next Play itself.
  const std::function<void()> completed = std::move(completed_);
  Cancel();
  if (completed) completed();
}

void ColorCompleteLayer::OnDisable() {
  if (IsPlaying()) Cancel();
}

void ColorCompleteLayer::SetTiming(FadeEnvelope envelope, bool wanted) {
  envelope_ = envelope.Clamped();
  wanted_ = wanted;
  Redraw();
}

void ColorCompleteLayer::Redraw() {
  ApplyPresentation(mode_ == Mode::Hidden || !wanted_ ? 0 : IsPlaying() ? envelope_.StrengthAt(elapsed_) : 1);
}

Color ColorCompleteLayer::PlayingColor() const { return MvpViewColorPalette::GetColor(color_); }

}  // namespace purlwick
