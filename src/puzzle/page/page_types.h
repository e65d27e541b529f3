// The small values that other screens pass to the level page or read from it.
#pragma once

#include <cstdint>
#include <string>

#include "puzzle/hud/boosters/tool_target_kind.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

// World units to a board cell.
inline constexpr float kCellSize = 1;

// How the player came to a level, which picks the placement of its entry interstitial.
enum class GameplayEntryInterstitialSource { None, HomeStart, NextLevelStart, Restart };

// The piece under the finger, and the cell on which it now stands.
struct DragPrediction {
  int piece_id = 0;
  Cell land{};

  bool operator==(const DragPrediction&) const = default;
};

// For the debug overlays.
struct LevelDebugState {
  int LevelOneBased = 0;
  int ElapsedSeconds = 0;
  int Moves = 0;
  bool IsFrozen = false;  // The level has been won, and these are its final figures.
  bool HasLevel = false;
};

struct MoveHintCountdownDebug {
  bool TimerStarted = false;
  bool Finished = false;
  bool Showing = false;
  bool Operable = false;
  float ElapsedSeconds = 0;
  float RemainingSeconds = 0;
  std::string SkipReason;
  std::string PauseReason;
};

}  // namespace purlwick
