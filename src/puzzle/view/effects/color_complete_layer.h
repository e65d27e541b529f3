// One layer of the celebration for a finished colour. It plays once, in real time, or holds still at full
// strength to be tuned; otherwise it shows nothing.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "puzzle/view/effects/color_complete_config.h"
#include "puzzle/view/effects/color_complete_outline.h"

namespace purlwick {

class ColorCompleteLayer : public Component {
 public:
  // A play that is cancelled, replaced or disabled never calls back.
  void Play(ElementColor color, std::function<void()> completed = nullptr);
  void ShowStaticPreview(ElementColor color) { Enter(Mode::Preview, color); }
  void Cancel() { Enter(Mode::Hidden, color_); }
  bool CanPlay() const { return IsActiveAndEnabled() && wanted_; }
  bool IsPlaying() const { return mode_ == Mode::Playing; }

  virtual void Rebuild(const ColorCompleteOutline& outline) = 0;
  void Update() override;

 protected:
  // From 0, at which it must be hidden, to 1.
  virtual void ApplyPresentation(float strength) = 0;
  void OnDisable() override;

  void SetTiming(FadeEnvelope envelope, bool wanted);
  void Redraw();
  float Elapsed() const { return elapsed_; }
  // The board's own colour for what is being celebrated, where no palette gives a better.
  Color PlayingColor() const;

 private:
  enum class Mode { Hidden, Playing, Preview };

  void Enter(Mode mode, ElementColor color);

  Mode mode_ = Mode::Hidden;
  FadeEnvelope envelope_;
  bool wanted_ = true;
  float elapsed_ = 0;
  ElementColor color_{};
  std::function<void()> completed_;
};

}  // namespace purlwick
