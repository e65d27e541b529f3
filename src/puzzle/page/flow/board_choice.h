// Which board an attempt is played on: the one saved in play, the initial one on a restart, or the level
// file's.
#pragma once

#include <optional>

#include "puzzle/rules/level_config.h"

namespace purlwick {

class SavedProgress;
struct LevelState;

struct BoardChoice {
  enum class From { LevelFile, SavedProgress, InitialSnapshot };

  // A stored board already has its shape and its event content.
  bool IsFresh() const { return from == From::LevelFile; }
  // The level as it began; null for a continued attempt whose initial board is lost.
  const MvpLevelConfig* Beginning() const { return initial ? &*initial : IsFresh() ? &board : nullptr; }

  From from = From::LevelFile;
  // A fresh journey board played without the events' bonus content: neither cup cats nor collect chips.
  bool holds_back_bonus = false;
  // Ready for the rules engine.
  MvpLevelConfig board;
  std::optional<MvpLevelConfig> initial;
};

// Also settles the page's file id and difficulty, which a stored board brings with it.
BoardChoice ChooseBoard(LevelState& page, SavedProgress& saves, const MvpLevelConfig& source,
                        bool allow_saved_progress, bool is_restart);

}  // namespace purlwick
