// The service that updates all timers once a frame, newest first. A timer goes with its owner.
#pragma once

#include <vector>

#include "framework/core/module_manager.h"
#include "framework/timers/timer.h"

namespace purlwick {

class TimerModule : public BaseModule {
 public:
  // With 0 seconds or less the callback runs inside this call, which then gives null.
  std::shared_ptr<DelayTimer> SetDelay(Owner owner, float seconds, ITimer::Callback callback);
  TimerPtr SetUpdate(Owner owner, ITimer::Callback callback);

  // A timer started during the update is first updated in the next frame.
  void StartTimer(TimerPtr timer);
  // Null is accepted.
  void StopTimer(TimerPtr timer);
  // The timers still running.
  size_t Count() const;

  bool NeedUpdate() const override { return true; }
  void OnUpdate() override;
  void OnRelease() override;

 private:
  // A dropped timer leaves a null until the next update, so that positions hold while callbacks run.
  std::vector<TimerPtr> timers_;
};

}  // namespace purlwick
