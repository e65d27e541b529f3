// A period's time left in a text, as the event screens show it: looked at every half second of unscaled
// time, written only when the whole seconds change, zero once the period has ended. The screen that owns the
// text owns this and ticks it from its update.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/ref.h"

namespace purlwick {

class Label;

class ActivityCountdown {
 public:
  static constexpr float RefreshInterval = 0.5f;
  // The period's end in local Unix seconds; none leaves the text as it stands.
  using EndTime = std::function<std::optional<int64_t>()>;

  void Bind(Ref<Label> text, EndTime end_time);
  // From nothing shown, at once.
  void Restart();
  void Tick();
  // Now, when the seconds changed.
  void Refresh();

 private:
  Ref<Label> text_;
  EndTime end_time_;
  int64_t last_remain_seconds_ = -1;
  float elapsed_ = 0;
};

}  // namespace purlwick
