// The scaling of a cat: its highlights, and popping into view. The cat view owns it.
#pragma once

#include "engine/animation/tween.h"

namespace purlwick {

class MvpCatAnimation {
 public:
  static constexpr float HighlightScale = 1.03f;
  static constexpr float HighlightScaleTweenDurationSeconds = 0.6f;
  static constexpr float SpinBallAppearScaleDurationSeconds = 0.3f;

  // Growing takes time; shrinking is immediate.
  void ApplyHighlightScale(Node& target, float scale);
  void ResetHighlightScaleImmediate(Node& target, float scale);

  static void ApplySpinBallAppearScaleStart(Node& root);
  static void PlaySpinBallAppearScale(Node& root);
  static void ResetSpinRootScale(Node& root);

 private:
  Tween tween_;
  float target_ = 1;
};

}  // namespace purlwick
