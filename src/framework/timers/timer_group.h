// The delays of one owner, which holds the group as a member. They can be cancelled together, and
// never fire once the group is gone.
#pragma once

#include <vector>

#include "framework/timers/timer.h"

namespace purlwick {

class TimerGroup {
 public:
  TimerGroup() = default;
  TimerGroup(const TimerGroup&) = delete;
  TimerGroup& operator=(const TimerGroup&) = delete;

  // With 0 seconds or less the callback runs inside this call, which then gives null. After Destroy,
  // or without the timer module, it does not run at all.
  TimerPtr Delay(float seconds, ITimer::Callback callback);
  // Ignores null and the timers of others.
  void Remove(const TimerPtr& timer);
  void RemoveAll();

  // Both cancel everything. Destroy refuses further delays until the next Init.
  void Init();
  void Destroy();

 private:
  Lifetime lifetime_;
  std::vector<std::shared_ptr<DelayTimer>> timers_;
  bool destroyed_ = false;
};

}  // namespace purlwick
