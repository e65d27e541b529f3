// Haptic feedback. Everything ends in PlayVibrate, which does nothing while the player has vibration off.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/task.h"
#include "framework/core/module_manager.h"

namespace purlwick {

enum class EVibrationType { CONTINOUS_WEAK, LEVEL1, LEVEL2 };

class VibrateModule : public BaseModule {
 public:
  // Strength goes up to 255.
  void PlayVibrate(int64_t duration_ms, int strength);
  void PlayVibrate(EVibrationType preset);

  // A piece moved one cell; a piece ate. Both give true, felt or not.
  bool TryPlayDragDropVibrate() { return Play(drag_); }
  bool TryPlayConsumeDropVibrate() { return Play(consume_); }
  // False within `cooldown` real seconds of the last pulse played this way, by any caller.
  bool TryPlayVibrateWithCooldown(EVibrationType preset, float cooldown);
  // A train of pulses in game time. It cannot be stopped.
  void PlayContinuousVibrate(float duration, float interval);

  // Tuning, for this run only.
  void SetVibrateTimeAndInterval(float time, float interval);
  void SetDragDropVibrateForDebug(int64_t duration_ms, int strength) {
    drag_ = Pulse::Clamped(duration_ms, strength);
  }
  void SetConsumeDropVibrateForDebug(int64_t duration_ms, int strength) {
    consume_ = Pulse::Clamped(duration_ms, strength);
  }
  std::string GetDragDropVibrateDebugText() const { return drag_.ToString(); }
  std::string GetConsumeDropVibrateDebugText() const { return consume_.ToString(); }

  // The usual length and spacing of a train.
  float vibrateTime = 4;
  float vibrateInterval = 0.1f;

 private:
  struct Pulse {
    int64_t duration_ms;
    int strength;

    static Pulse Clamped(int64_t duration_ms, int strength);
    std::string ToString() const;
  };

  bool Play(Pulse pulse);
  Task<> PulseUntil(double end, float interval);

  Pulse consume_{15, 15};
  Pulse drag_{10, 10};
  double last_cooldown_pulse_ = std::numeric_limits<float>::lowest();
};

}  // namespace purlwick
