// Tells when a player who has made a move has then sat still long enough to be offered more room. It fires
// once for each board. The lock controller owns it.
#pragma once

#include <algorithm>

#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class BoardModeTrigger {
 public:
  static constexpr float DelayedTriggerIdleSeconds = 10;

  // What the level page reports every frame.
  struct Gameplay {
    bool blocked = false;
    bool paused = false;
    bool input_in_progress = false;
    PurlwickToolKind active_tool = PurlwickToolKind::None;
  };

  void Restart(bool spent) {
    spent_ = spent;
    started_ = false;
    ResetIdle();
  }
  void MarkUserOperation() {
    started_ = true;
    ResetIdle();
  }
  void ResetIdle() { idle_seconds_ = 0; }

  bool CanRun() const { return !spent_ && !gameplay.blocked; }
  bool HasStarted() const { return started_; }
  float RemainingSeconds() const { return std::max(0.f, DelayedTriggerIdleSeconds - idle_seconds_); }

  // True in the frame in which it fires.
  bool Advance(float seconds) {
    const bool idle =
        started_ && !gameplay.input_in_progress && gameplay.active_tool == PurlwickToolKind::None;
    idle_seconds_ = idle ? idle_seconds_ + seconds : 0;
    spent_ = idle_seconds_ >= DelayedTriggerIdleSeconds;
    return spent_;
  }

  Gameplay gameplay;

 private:
  float idle_seconds_ = 0;
  bool started_ = false;
  bool spent_ = false;
};

}  // namespace purlwick
