/*
 * Turns presets, tuned pulses and pulse trains into calls of the host's vibration hook. The public
 * ways of playing meet in PlayVibrate(duration_ms, strength), the one place where the player's
 * setting is checked, so a new kind of pulse should go through it too.
 */
#include "framework/device/vibrate_module.h"

#include <algorithm>

#include "base/format.h"
#include "base/scheduler.h"
#include "framework/core/hooks.h"

namespace purlwick {

VibrateModule::Pulse VibrateModule::Pulse::Clamped(int64_t duration_ms, int strength) {
  // A pulse lasts at least 1 ms and its strength stays within 0 to 255: (0, 300) becomes (1, 255).
  return {std::max<int64_t>(duration_ms, 1), std::clamp(strength, 0, 255)};
}

std::string VibrateModule::Pulse::ToString() const {
  return Format("{0}ms / 强度 {1}", duration_ms, strength);
}

void VibrateModule::PlayVibrate(int64_t duration_ms, int strength) {
  if (FrameworkHooks::Current().vibration.is_enabled())
    FrameworkHooks::Current().vibration.vibrate(duration_ms, strength);
}

void VibrateModule::PlayVibrate(EVibrationType preset) {
  switch (preset) {
    case EVibrationType::CONTINOUS_WEAK: return PlayVibrate(3, 100);
    case EVibrationType::LEVEL1: return PlayVibrate(1, 10);
    case EVibrationType::LEVEL2: return PlayVibrate(2, 99);
  }
}

bool VibrateModule::Play(Pulse pulse) {
  PlayVibrate(pulse.duration_ms, pulse.strength);
  return true;
}

bool VibrateModule::TryPlayVibrateWithCooldown(EVibrationType preset, float cooldown) {
  if (Time::UnscaledNow() - last_cooldown_pulse_ < cooldown) return false;
  // The time is taken even when vibration is off. With a cooldown of 0.5, a pulse at 10.0 blocks
  // one at 10.3 and allows one at 10.5.
  last_cooldown_pulse_ = Time::UnscaledNow();
  PlayVibrate(preset);
  return true;
}

void VibrateModule::PlayContinuousVibrate(float duration, float interval) {
  StartRoutine(this, PulseUntil(Time::Now() + duration, interval));
}

Task<> VibrateModule::PulseUntil(double end, float interval) {
  // The end is fixed at the start, and the first pulse comes at once. A duration of 1 with an
  // interval of 0.4 pulses at about 0, 0.4 and 0.8.
  while (Time::Now() < end) {
    PlayVibrate(EVibrationType::LEVEL2);
    co_await Delay(interval);
  }
}

void VibrateModule::SetVibrateTimeAndInterval(float time, float interval) {
  vibrateTime = time;
  vibrateInterval = interval;
}

}  // namespace purlwick
