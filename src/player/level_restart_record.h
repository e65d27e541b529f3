// Which main-line levels the player restarted, and how the last wins went: what the win screen and the
// start tips choose their texts by. It works on the level record; levels count from 1. Without a bound
// record nothing happens and every answer is false or 0.
#pragma once

namespace purlwick {

class LevelRestartRecord {
 public:
  static constexpr int MaxWinHistory = 10;

  static void MarkMainLevelRestarted(int level);
  static bool HasRestarted(int level);
  static void ClearMainLevelRestarted(int level);
  // Also forgets the main line's start counts.
  static void ClearAll();

  static void RecordMainLineWin(int level);
  // Wins in a row without a restart.
  static int GetCleanPassStreak();
  // How many of the last `lookback` wins, other than those of one level, followed a restart.
  static int GetRecentRestartCount(int lookback, int exclude_level);
  static bool HasRecentRestart(int current_level, int lookback, int min_restart_levels, bool include_current);
  // False while fewer than `lookback` wins are known.
  static bool AreRecentLevelsNeverRestarted(int current_level, int lookback, bool include_current);
};

}  // namespace purlwick
