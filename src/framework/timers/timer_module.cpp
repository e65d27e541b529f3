/*
 * Keeps the running timers in one list and updates them from the back. A timer that ends or is
 * stopped has its slot emptied rather than erased, so callbacks may start and stop timers in the
 * middle of the loop.
 */
#include "framework/timers/timer_module.h"

#include <algorithm>

namespace purlwick {

std::shared_ptr<DelayTimer> TimerModule::SetDelay(Owner owner, float seconds, ITimer::Callback callback) {
  if (seconds <= 0) {
    if (callback && owner) callback();
    return nullptr;
  }
  auto timer = std::make_shared<DelayTimer>(owner, seconds, std::move(callback));
  StartTimer(timer);
  return timer;
}

TimerPtr TimerModule::SetUpdate(Owner owner, ITimer::Callback callback) {
  auto timer = std::make_shared<UpdateTimer>(owner, std::move(callback));
  StartTimer(timer);
  return timer;
}

void TimerModule::StartTimer(TimerPtr timer) {
  timer->OnStart();
  timers_.push_back(std::move(timer));
}

void TimerModule::StopTimer(TimerPtr timer) {
  if (!timer) return;
  if (const auto found = std::ranges::find(timers_, timer); found != timers_.end()) *found = nullptr;
  timer->OnStop();
}

size_t TimerModule::Count() const {
  return timers_.size() - static_cast<size_t>(std::ranges::count(timers_, nullptr));
}

void TimerModule::OnUpdate() {
  std::erase(timers_, nullptr);
  // The start index is fixed before the first callback: with five timers it runs from 4 to 0, and
  // one added at 5 waits for the next frame.
  for (size_t i = timers_.size(); i-- > 0;) {
    // This copy keeps the timer alive if its own callback stops it or makes the list reallocate.
    const TimerPtr timer = timers_[i];
    if (!timer) continue;
    if (!timer->IsActive()) {
      timers_[i] = nullptr;
      timer->OnStop();
    } else if (!timer->OnUpdate()) {
      timers_[i] = nullptr;
    }
  }
}

void TimerModule::OnRelease() {
  // The size is read again at each step, so a timer started by a stop callback is stopped too.
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (const TimerPtr timer = std::exchange(timers_[i], nullptr)) timer->OnStop();
  }
}

}  // namespace purlwick
