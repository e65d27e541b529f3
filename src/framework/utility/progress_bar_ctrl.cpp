/*
 * Turns a progress from 0 to 1 into a visible length and writes it to the image as width or fill.
 * Setting and tweening both end in `ApplyProgress`, which keeps `progress_` current, so a new
 * tween starts from what is shown.
 */
#include "framework/utility/progress_bar_ctrl.h"

#include "engine/ui/image.h"

namespace purlwick {

void ProgressBarCtrl::Init(Ref<Image> image, float startLength, float endLength, ApplyType applyType,
                           float totalLength) {
  const Vec2 size = image ? image->GetNode().SizeDelta() : Vec2{};
  image_ = image;
  apply_type_ = applyType;
  start_length_ = std::max(startLength, 0.f);
  end_length_ = std::max(endLength, 0.f);
  total_length_ = totalLength > 0 ? totalLength : std::max(size.x, 0.f);
  bar_height_ = size.y;
  // Comes last because it needs the lengths set above; it also stops a tween left from an earlier
  // `Init`.
  SetProgress(0);
}

void ProgressBarCtrl::Dispose() {
  KillTween();
  image_ = nullptr;
}

float ProgressBarCtrl::GetLengthByProgress(float progress) const {
  // With total 200, start 20 and end 30 the span is 150: progress 0.5 gives 95, 1 gives 170, and 0
  // gives 0 rather than 20.
  return progress > 0 ? std::min(start_length_ + Clamp01(progress) * Span(), total_length_) : 0;
}

float ProgressBarCtrl::GetProgressByLength(float length) const {
  length = std::min(length, total_length_);
  if (length <= 0) return 0;
  // The way back: 95 gives 75 / 150 = 0.5. Without a span, any positive length counts as full.
  return Span() > 0 ? Clamp01((length - start_length_) / Span()) : 1;
}

void ProgressBarCtrl::ApplyProgress(float progress) {
  progress_ = Clamp01(progress);
  if (!image_) return;
  if (apply_type_ == ApplyType::FillAmount) {
    image_->fillAmount = Share(CurrentLength(), total_length_);
  } else {
    image_->GetNode().SetSizeDelta({CurrentLength(), bar_height_});
  }
}

void ProgressBarCtrl::SetProgress(float progress) {
  KillTween();
  ApplyProgress(progress);
}

Tween ProgressBarCtrl::TweenToProgress(float progress, float duration, OnUpdate onUpdate,
                                       OnComplete onComplete) {
  KillTween();
  tween_ = Tween::Value(this, progress_, Clamp01(progress), duration, [this, onUpdate](float value) {
    ApplyProgress(value);
    if (onUpdate) onUpdate(progress_);
  });
  if (image_) tween_.SetLink(image_);
  return tween_.OnComplete([this, progress, onComplete] {
    ApplyProgress(progress);
    if (onComplete) onComplete();
  });
}

}  // namespace purlwick
