#include "framework/timers/timer.h"

#include <utility>

#include "base/time.h"

namespace purlwick {

bool DelayTimer::OnUpdate() {
  if (killed_) return false;
  if (elapsed_ < target_) {
    elapsed_ += Time::DeltaTime();
    return true;
  }
  // Spent before the call, so that a callback that throws is not called again.
  killed_ = true;
  if (const Callback on_complete = std::exchange(on_complete_, nullptr)) on_complete();
  return false;
}

bool SecondTimer::OnUpdate() {
  if (elapsed_ >= interval_) {
    elapsed_ = 0;
    if (on_tick_) on_tick_();
  }
  elapsed_ += Time::DeltaTime();
  return true;
}

bool UpdateTimer::OnUpdate() {
  if (on_frame_) on_frame_();
  return true;
}

}  // namespace purlwick
