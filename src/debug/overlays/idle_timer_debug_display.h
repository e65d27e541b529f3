// Up to nine live lines on the debug panel while a level runs: the countdowns of the level's idle timers,
// the collect chips, the pinata counter and the halfway prompt. Each line has its own switch, set by the
// debug pages' toggles and never saved; the debug panel calls Tick from its update, so the lines live and
// die with that panel.
#pragma once

#include <string>

namespace purlwick {

class MvpLevelRuntime;

class PurlwickIdleTimerDebugDisplay {
 public:
  static constexpr float OverlayLeftOffset = 48;
  static constexpr float OverlayTopOffset = 12;
  static constexpr float LineLeftPadding = 8;
  static constexpr float OverlayHeight = 284;
  static constexpr int GoodFrequencySpecialPending = 1;

  static inline bool ShowMotivateCountdown = false;
  static inline bool ShowToolsGuideCountdown = false;
  static inline bool ShowMoveHintCountdown = false;
  static inline bool ShowCollectChipInfo = false;
  static inline bool ShowRVTime = false;
  static inline bool ShowPinataLevel = false;
  static inline bool ShowMapHoleTime = false;
  static inline bool ShowHalfwayPromptProgress = false;

  static void Tick();
  static void HideOverlay();
  // When the game goes: every switch off and the lines gone, as a new run starts.
  static void Forget();
  // The lines' texts as they show, top first; empty while hidden. For tests.
  static std::string ShownText();

  // The HUD calls this as it takes a level's data, and the collect event as a chip is collected.
  static void RefreshCollectChipInfo(const MvpLevelRuntime* runtime);
  static std::string BuildCollectChipMessage(const MvpLevelRuntime* runtime);
};

}  // namespace purlwick
