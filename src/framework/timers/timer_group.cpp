/*
 * Starts delays on the timer module under one shared lifetime, so that resetting it disowns them
 * all at once.
 */
#include "framework/timers/timer_group.h"

#include <algorithm>

#include "framework/timers/timer_module.h"

namespace purlwick {

TimerPtr TimerGroup::Delay(float seconds, ITimer::Callback callback) {
  TimerModule* module = ModuleManager::FindModule<TimerModule>();
  if (destroyed_ || !module) return nullptr;
  // Drops the fired and cancelled ones first, so the list does not grow with every delay.
  std::erase_if(timers_, [](const auto& timer) { return !timer->IsPending(); });

  // Without a timer the callback has run, and may have destroyed this group.
  std::shared_ptr<DelayTimer> timer = module->SetDelay(lifetime_, seconds, std::move(callback));
  if (timer) timers_.push_back(timer);
  return timer;
}

void TimerGroup::Remove(const TimerPtr& timer) {
  // Null is never in the list, so the search also guards the call.
  if (std::find(timers_.begin(), timers_.end(), timer) != timers_.end()) timer->Cancel();
}

void TimerGroup::RemoveAll() {
  lifetime_.Reset();
  timers_.clear();
}

void TimerGroup::Init() {
  RemoveAll();
  destroyed_ = false;
}

void TimerGroup::Destroy() {
  RemoveAll();
  destroyed_ = true;
}

}  // namespace purlwick
