// What the start texts and the win texts both ask about a level, and how either draws a line from its table.
#pragma once

#include "config/game.h"

namespace purlwick::situation {

inline constexpr int kNoviceMaxLevel = 30;
// How many recent wins are searched for a restart.
inline constexpr int kLowSkillLookback = 2;

inline bool IsHard(int difficulty) { return difficulty == 1 || difficulty == 2; }
inline bool IsNovice(int level) { return level >= 1 && level <= kNoviceMaxLevel; }
inline bool IsHundred(int level) { return level >= 1 && level % 100 == 0; }
inline bool IsNearHundred(int level) { return level >= 1 && level % 100 >= 97; }
// Both are 0 on a hundredth level itself.
inline int LevelsToNextHundred(int level) { return level < 1 || IsHundred(level) ? 0 : 100 - level % 100; }
inline int NextHundred(int level) { return level < 1 || IsHundred(level) ? 0 : level / 100 * 100 + 100; }

// A row counts when it has a weight and a key.
bool HasRow(const cfg::Game::TbSituationText& table, int type);
// By weight; null when the type has no row.
const cfg::Game::SituationText* DrawRow(const cfg::Game::TbSituationText& table, int type);

}  // namespace purlwick::situation
