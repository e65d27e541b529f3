// The frame clock. The loop (or a test) advances it; everything else only reads it.
#pragma once

#include <cstdint>
#include <functional>

namespace purlwick {

class Time {
 public:
  // A hitch longer than this counts as this long for scaled time.
  static constexpr float kLongestFrame = 1.f / 3;

  // Seconds since the last frame, and since the start, both scaled by TimeScale.
  static float DeltaTime() { return delta_; }
  static double Now() { return now_; }
  // The same without the scale.
  static float UnscaledDeltaTime() { return unscaled_delta_; }
  static double UnscaledNow() { return unscaled_now_; }
  // Seconds since the start. With a real source it also moves within a frame; without, it is UnscaledNow.
  static double Realtime();
  static int64_t FrameCount() { return frame_; }

  static float TimeScale() { return scale_; }
  static void SetTimeScale(float scale) { scale_ = scale; }

  static void BeginFrame(double elapsedSeconds);
  static void SetRealtimeSource(std::function<double()> seconds);
  // False on a virtual clock.
  static bool HasRealtimeSource();
  // A copy of the real source, for a thread that times its own waits by it.
  static std::function<double()> RealtimeSource();
  static void Reset();

 private:
  static inline float delta_ = 0;
  static inline float unscaled_delta_ = 0;
  static inline float scale_ = 1;
  static inline double now_ = 0;
  static inline double unscaled_now_ = 0;
  static inline int64_t frame_ = 0;
};

// The machine's steady clock, in seconds from an arbitrary start. For the loop, and as the default of
// whatever measures its own work; safe on any thread.
double SteadySeconds();

}  // namespace purlwick
