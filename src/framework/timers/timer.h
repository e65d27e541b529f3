// The kinds of timer that TimerModule runs. All count scaled frame time.
#pragma once

#include <functional>
#include <memory>

#include "base/ref.h"

namespace purlwick {

class ITimer {
 public:
  using Callback = std::function<void()>;

  explicit ITimer(Owner owner, Callback on_stop = nullptr) : owner_(owner), on_stop_(std::move(on_stop)) {}
  virtual ~ITimer() = default;

  virtual void OnStart() {}
  // False drops the timer.
  virtual bool OnUpdate() = 0;
  // When it is stopped or cancelled, not when it ends by itself.
  virtual void OnStop() {
    if (on_stop_ && owner_) on_stop_();
  }

  // The module drops a timer that is not active instead of updating it.
  bool IsActive() const { return owner_ && (!ActiveChecker || ActiveChecker()); }
  void Cancel() {
    ActiveChecker = [] { return false; };
  }

  std::function<bool()> ActiveChecker;

 private:
  Owner owner_;
  Callback on_stop_;
};

using TimerPtr = std::shared_ptr<ITimer>;

// Fires once, in the update after the one in which its time was reached.
class DelayTimer : public ITimer {
 public:
  DelayTimer(Owner owner, float seconds, Callback on_complete, Callback on_stop = nullptr)
      : ITimer(owner, std::move(on_stop)), target_(seconds), on_complete_(std::move(on_complete)) {}

  void Kill() { killed_ = true; }
  bool IsPending() const { return !killed_ && IsActive(); }

  void OnStart() override { elapsed_ = 0; }
  bool OnUpdate() override;

 private:
  float target_;
  Callback on_complete_;
  float elapsed_ = 0;
  bool killed_ = false;
};

// Fires at an interval. What exceeds the interval is discarded at each tick.
class SecondTimer : public ITimer {
 public:
  SecondTimer(Owner owner, float interval, Callback on_tick, Callback on_stop = nullptr)
      : ITimer(owner, std::move(on_stop)), interval_(interval), on_tick_(std::move(on_tick)) {}

  void OnStart() override { elapsed_ = 0; }
  bool OnUpdate() override;

 private:
  float interval_;
  Callback on_tick_;
  float elapsed_ = 0;
};

// Fires every frame.
class UpdateTimer : public ITimer {
 public:
  UpdateTimer(Owner owner, Callback on_frame, Callback on_stop = nullptr)
      : ITimer(owner, std::move(on_stop)), on_frame_(std::move(on_frame)) {}

  bool OnUpdate() override;

 private:
  Callback on_frame_;
};

}  // namespace purlwick
