// Drives an image as a progress bar, by its width or its fill. The view that makes one holds it as a member.
// Any progress at all shows `startLength`, and full progress leaves `endLength` empty.
#pragma once

#include <functional>

#include "engine/animation/tween.h"

namespace purlwick {

class Image;

class ProgressBarCtrl : public Tracked {
 public:
  enum class ApplyType { Width, FillAmount };
  using OnUpdate = std::function<void(float progress)>;
  using OnComplete = std::function<void()>;

  ProgressBarCtrl() = default;
  explicit ProgressBarCtrl(Ref<Image> image, float startLength = 0, float endLength = 0,
                           ApplyType applyType = ApplyType::Width, float totalLength = 0) {
    Init(image, startLength, endLength, applyType, totalLength);
  }
  // Without a total length, the image's present width is taken.
  void Init(Ref<Image> image, float startLength = 0, float endLength = 0,
            ApplyType applyType = ApplyType::Width, float totalLength = 0);
  void Dispose();

  float Progress() const { return progress_; }
  float TotalLength() const { return total_length_; }
  float CurrentLength() const { return GetLengthByProgress(progress_); }
  float GetLengthByProgress(float progress) const;
  float GetProgressByLength(float length) const;

  // Only ApplyProgress leaves a running tween alone. One that is replaced never completes.
  void ApplyProgress(float progress);
  void SetProgress(float progress);
  void SetValue(float current, float max) { SetProgress(Share(current, max)); }
  void SetLength(float length) { SetProgress(GetProgressByLength(length)); }
  Tween TweenToProgress(float progress, float duration, OnUpdate onUpdate = nullptr,
                        OnComplete onComplete = nullptr);
  Tween TweenToValue(float current, float max, float duration, OnUpdate onUpdate = nullptr,
                     OnComplete onComplete = nullptr) {
    return TweenToProgress(Share(current, max), duration, std::move(onUpdate), std::move(onComplete));
  }
  Tween TweenToLength(float length, float duration, OnUpdate onUpdate = nullptr,
                      OnComplete onComplete = nullptr) {
    return TweenToProgress(GetProgressByLength(length), duration, std::move(onUpdate), std::move(onComplete));
  }
  void KillTween(bool complete = false) { std::exchange(tween_, {}).Kill(complete); }

 private:
  static float Share(float current, float max) { return max > 0 ? current / max : 0; }
  float Span() const { return std::max(total_length_ - start_length_ - end_length_, 0.f); }

  Ref<Image> image_;
  ApplyType apply_type_ = ApplyType::Width;
  Tween tween_;
  float total_length_ = 0;
  float start_length_ = 0;
  float end_length_ = 0;
  float bar_height_ = 0;
  float progress_ = 0;
};

}  // namespace purlwick
