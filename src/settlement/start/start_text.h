// Chooses the line on the sign that opens a main-line level. Levels count from 1.
#pragma once

#include <string>

namespace purlwick::start_text {

inline constexpr char kLogTag[] = "StartTips";

// Whether players of this player's level group often get stuck on the level.
bool IsStuckDeathStartLevel(int level);
// Whether the table-driven style has something to say about this entry.
bool HasNewStyleText(int level, bool is_restart);
// Localised; drawn anew at each call. Empty when the table-driven style has nothing to say.
std::string Choose(int level, bool is_restart);

}  // namespace purlwick::start_text
