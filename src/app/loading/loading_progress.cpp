/*
 * Turns elapsed seconds into a bar position and a percent text. The page binds the two widgets,
 * shows the start-up curve frame by frame, and at the end fills the bar from wherever it stands.
 * Both ways go through Show, which clamps the value and spares slow devices some of the updates.
 */
#include "app/loading/loading_progress.h"

#include "app/device/device_performance.h"
#include "base/time.h"
#include "engine/animation/tween.h"

namespace purlwick {
namespace {

constexpr float kCeiling = 0.99f;
constexpr float kFastSeconds = 0.7f;
constexpr float kSlowSeconds = 10;
// The share of the slow term at which the curve reads 0.9 after two seconds.
constexpr float kSlowWeight = 0.043972928f;
constexpr float kFineTextFrom = 0.9f;
constexpr double kLowDeviceInterval = 0.05;
constexpr int kLowDeviceTextStep = 5;

template <class T>
T* NamedOrFirst(Node& page, std::string_view name) {
  // A node of the right name without the wanted component falls back to the first such component
  // in the page.
  const Node* node = page.FindDeep(name);
  return node && node->GetComponent<T>() ? node->GetComponent<T>() : page.GetComponentInChildren<T>();
}

}  // namespace

float LoadingProgress::EvaluateStartupProgress(float seconds) {
  if (seconds <= 0) return 0;
  // At 2 seconds the fast term has about 0.055 left and the slow one 0.036, so the result is 0.99
  // * 0.909, or 0.9.
  return kCeiling * (1 - (1 - kSlowWeight) * std::exp(-seconds / kFastSeconds) -
                     kSlowWeight * std::exp(-seconds / kSlowSeconds));
}

int LoadingProgress::ToPercent(float progress, bool low_device) {
  const int percent = RoundToInt(progress * 100);
  // On a slow device 0.87 gives 87 - 2 = 85, while 0.93 stays 93.
  return low_device && progress < kFineTextFrom ? percent - percent % kLowDeviceTextStep : percent;
}

bool LoadingProgress::Bind(Node& page) {
  bar_ = NamedOrFirst<Slider>(page, "Progress");
  text_ = NamedOrFirst<Label>(page, "txtLoading");
  if (bar_) bar_->SetRange(0, 1);
  return bar_ && text_;
}

void LoadingProgress::Show(float progress) {
  if (!bar_ || !text_) return;
  progress = Clamp01(progress);
  const bool low_device = DevicePerformanceManager::CurrentLevel() == DevicePerformanceLevel::Low;
  // At most one update in 0.05 seconds on slow devices. The values 0 and 1 are let through, so the
  // start and the full bar are not lost.
  if (low_device && progress > 0 && progress < 1 && Time::Realtime() - shown_at_ < kLowDeviceInterval) return;
  shown_at_ = Time::Realtime();
  bar_->SetValue(progress);
  const int percent = ToPercent(progress, low_device);
  if (std::exchange(shown_percent_, percent) != percent) text_->SetText(Format("{0}%", percent));
}

Task<> LoadingProgress::Fill(float seconds) {
  if (bar_ && text_ && !Approximately(bar_->Value(), 1)) {
    co_await Tween::Value(this, bar_->Value(), 1.f, seconds, [this](float value) {
      Show(value);
    }).SetEase(Ease::Linear);
  }
  // Also covers a bar that was already full and skipped the tween.
  Show(1);
}

}  // namespace purlwick
