/*
 * Scales a cat's nodes: one kept tween enlarges a highlighted cat, while the static functions
 * tween a body's root as it appears, first ending whatever already runs on it.
 */
#include "puzzle/view/elements/cat_animation.h"

#include "engine/scene/node.h"

namespace purlwick {

void MvpCatAnimation::ApplyHighlightScale(Node& target, float scale) {
  // Repeated requests for the same size must not restart the growth and stretch it beyond 0.6 s.
  if (tween_ && Approximately(scale, target_)) return;
  if (scale <= target.LocalScale().x) return ResetHighlightScaleImmediate(target, scale);
  target_ = scale;
  tween_.Kill();
  tween_ = Tween::Scale(target, scale, HighlightScaleTweenDurationSeconds).SetEase(Ease::OutSine);
}

void MvpCatAnimation::ResetHighlightScaleImmediate(Node& target, float scale) {
  target_ = scale;
  tween_.Kill();
  target.SetLocalScale(scale);
}

void MvpCatAnimation::ApplySpinBallAppearScaleStart(Node& root) {
  Tween::KillAll(root);
  root.SetLocalScale(0.5f);
}

void MvpCatAnimation::PlaySpinBallAppearScale(Node& root) {
  ApplySpinBallAppearScaleStart(root);
  Tween::Scale(root, 1, SpinBallAppearScaleDurationSeconds).SetEase(Ease::InOutQuad);
}

void MvpCatAnimation::ResetSpinRootScale(Node& root) {
  Tween::KillAll(root);
  root.SetLocalScale(1);
}

}  // namespace purlwick
