// Ties levels to the difficulty table of the player's level group, and eases levels for a player who
// keeps missing their target times. Its only lasting state is a tag and two streaks in the level save.
#pragma once

#include "puzzle/rules/level_config.h"

namespace purlwick {

// A row of a difficulty table. One travels with each loaded level, and is saved with it.
struct LevelDifficultySnapshot {
  int Level = 0;       // The config level; 0 for no row.
  int Id = 0;          // The level file.
  int Difficulty = 0;  // 1 and above are hard.
  int TimeNoBooster = 0;
  int TimeBooster = 0;
  int Compare = 0;  // 1 when results count towards the streaks.
  int Adjust = 0;   // Not 0 when the level may be eased.

  bool IsValid() const { return Level > 0; }
  bool operator==(const LevelDifficultySnapshot&) const = default;
};
using DifficultyCfgData = LevelDifficultySnapshot;

class DifficultyController {
 public:
  using LevelDifficultySnapshot = purlwick::LevelDifficultySnapshot;

  // The tag is minus the area of the piece that an eased level loses.
  static constexpr int MinUserLevelTag = -5;
  static constexpr int MaxUserLevelTag = 0;

  // Tables. What the player's group lacks is taken from group 0; without a row the record is empty.
  static DifficultyCfgData GetDifficultyCfg(int level);
  static LevelDifficultySnapshot GetLevelDifficultySnapshot(int level) { return GetDifficultyCfg(level); }
  static int GetLevelDifficulty(int level);
  static int GetJsonLevelId(int level);
  // For a level whose file has been replaced: the file's id is looked up as a level of the same table.
  static LevelDifficultySnapshot CreateSnapshotForLoadedJson(int slot_level, int json_level_id);
  static int GetLevelGroupMaxLevel(int level_group);
  static int GetCurrentLevelGroupMaxLevel();

  // A freshly read level, graded and perhaps eased. An invalid snapshot leaves it as it is.
  static MvpLevelConfig GetLevelConfig(MvpLevelConfig config, const LevelDifficultySnapshot& snapshot);
  static MvpLevelConfig GetLevelConfig(MvpLevelConfig config, int level);
  static void ApplyDifficultyConfig(MvpLevelConfig& config, const LevelDifficultySnapshot& snapshot);
  static bool CanUseLevelOverride();
  // The area of the piece removed, or 0.
  static int ApplyLevelContentAdjust(MvpLevelConfig& config);

  // After a won main-line level. The light hint does not count as a booster.
  static void RecordDifficultyLevelResult(int level, int elapsed_seconds, bool used_booster,
                                          bool is_looped_level);
  static void RecordDifficultyLevelResult(const LevelDifficultySnapshot& snapshot, int elapsed_seconds,
                                          bool used_booster, bool is_looped_level);
  static void ApplyDifficultyLevelResult(bool reached_standard);
};

}  // namespace purlwick
