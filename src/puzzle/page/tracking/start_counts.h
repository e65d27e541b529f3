// What the level record remembers of starts and wins for analytics and the win screen. Each Accumulate counts
// and saves.
#pragma once

#include <string>

namespace purlwick {

struct GameStartCounts {
  int replay = 0;       // Fresh starts of this level before this one.
  int daily_count = 1;  // Fresh starts of any level today, this one included.
};

// `key` names the level. A continued attempt reads the counts without adding to them.
GameStartCounts AccumulateGameStartCounts(const std::string& key, bool continued_from_save);
// Fresh starts of the level so far.
int ReadFreshStartCount(const std::string& key);

// The hard tags of the last ten main-line levels started, joined by "_". A level is entered once, however
// often it starts.
std::string AccumulateHardTagHistory(int tag, int level_one_based);

// Main-line wins today, this one included.
int AccumulateTodayCompletedLevelCount();

}  // namespace purlwick
