// Design data of the main line: level difficulty, experiment tags, dialog texts and the pinata.
#pragma once

#include "config/table.h"

namespace purlwick::cfg::Game {

// One main-line level. Every level group has a table of these for each platform.
struct LevelDifficulty {
  int Level = 0;          // From 1.
  int Id = 0;             // The level file that it plays.
  int Difficulty = 0;     // 0 normal, 1 hard, 2 super hard.
  int TimeNoBooster = 0;  // Target seconds.
  int TimeBooster = 0;
  int Compare = 0;  // 1 counts the result towards dynamic difficulty.
  int Adjust = 0;   // Non-zero lets the level be eased.

  void Columns(ColumnVisitor& column) {
    column("level", Level);
    column("id", Id);
    column("difficulty", Difficulty);
    column("time_no_booster", TimeNoBooster);
    column("time_booster", TimeBooster);
    column("compare", Compare);
    column("adjust", Adjust);
  }
};
using TbLevelDifficulty = Table<LevelDifficulty, &LevelDifficulty::Level>;

// An experiment exposure tag, sent from a level on.
struct color_timing {
  int Id = 0;
  std::string Name;
  std::string ExpConfig;
  int ColorTime = 0;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("name", Name);
    column("exp_config", ExpConfig);
    column("color_time", ColorTime);
  }
};
using Tbcolor_timing = Table<color_timing, &color_timing::Id>;

// A second set of loading tips, not shown at present.
struct Loading_text2 {
  int Id = 0;
  int FirstLaunch = 0;
  int HighLow = 0;
  std::string LanguageKey;
  std::string NameKey;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("first_launch", FirstLaunch);
    column("high_low", HighLow);
    column("language_key", LanguageKey);
    column("name_key", NameKey);
  }
};
using TbLoading_text2 = Table<Loading_text2, &Loading_text2::Id>;

// Three distinct rows are drawn by weight for each pinata.
struct pinata_reward {
  int Id = 0;
  int Weight = 0;
  std::vector<AwardItem> Reward;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("weight", Weight);
    column("reward", Reward);
  }
};
using Tbpinata_reward = Table<pinata_reward, &pinata_reward::Id>;

// A line for the start or the end of a level, drawn by weight among those of one type.
struct SituationText {
  int Id = 0;
  int Type = 0;
  std::string Language;
  int Weight = 0;

  void Columns(ColumnVisitor& column) {
    column("id", Id);
    column("type", Type);
    column("language", Language);
    column("weight", Weight);
  }
};
using TbSituationText = Table<SituationText, &SituationText::Id>;

}  // namespace purlwick::cfg::Game
