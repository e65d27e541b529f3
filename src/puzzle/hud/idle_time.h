// Nothing in a level counts time while the player cannot act. These two say when that is.
#pragma once

#include <string_view>

namespace purlwick {

// The real time that idle countdowns leave out: in the background, or under a mask, popup or ad. A countdown
// keeps Time::Realtime() and a baseline from its start. Every operation brings the books up to date first.
class PurlwickAdIdleTimerExclude {
 public:
  static void Refresh();
  static bool IsExcluding() { return !GetExcludeReason().empty(); }
  // Empty while time counts.
  static std::string_view GetExcludeReason();

  static double MarkExcludeBaseline();
  // An exclusion that was running at the origin is left out whole. Never negative.
  static float GetIdleElapsedSeconds(double origin_realtime, double exclude_baseline);

  static void SetApplicationPaused(bool paused);
  // These nest. An end without a beginning is ignored.
  static void BeginLevelStartPresentation();
  static void EndLevelStartPresentation();

  // As in a fresh process.
  static void Reset();
};

// When a level's countdowns (bombs, event timers) stand still.
struct MvpCountdownPauseRules {
  // Without focus, or IsUiPaused.
  static bool IsPaused();
  // A popup is open, or the HUD shows a booster's hint bar.
  static bool IsUiPaused();
};

}  // namespace purlwick
