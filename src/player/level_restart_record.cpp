/*
 * Keeps the recent wins as two parallel lists, level and restart flag, oldest first, beside a
 * streak of wins without a restart. Recording a win and asking about wins both even out or rebuild
 * the lists first; the questions do so in memory without saving. A win copies the level's restart
 * mark into its flag, so the mark must still be there when the win is recorded.
 */
#include "player/level_restart_record.h"

#include <set>

#include "base/strings.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

using Manager = UserLevelDataModelManager;

// 0 for a journey key or anything else that names no main-line level.
int MainLineLevel(const std::string& key) { return std::max(ParseInt(key).value_or(0), 0); }

// A repeated win of the newest level updates its flag in place, so wins of 4, 5 and 5 take two
// entries.
void AppendWin(LevelData& data, int level) {
  auto& levels = data.PurlwickMainLineRecentWinLevels;
  auto& flags = data.PurlwickMainLineRecentWinHadRestart;
  if (levels.empty() || levels.back() != level) {
    levels.push_back(level);
    flags.push_back(0);
  }
  flags.back() = LevelRestartRecord::HasRestarted(level);
  while (levels.size() > LevelRestartRecord::MaxWinHistory) {
    levels.erase(levels.begin());
    flags.erase(flags.begin());
  }
}

// Evens out the two lists, and gives a save from before the history existed the levels it had started.
void PrepareHistory(LevelData& data, int before_level) {
  auto& levels = data.PurlwickMainLineRecentWinLevels;
  auto& flags = data.PurlwickMainLineRecentWinHadRestart;
  // Both lists are cut to the shorter length, since later code uses one index for both.
  levels.resize(std::min(levels.size(), flags.size()));
  flags.resize(levels.size());
  if (!levels.empty()) return;

  // The set makes the levels distinct and ascending, so they enter the history as if won in order.
  // Those at or above `before_level` are left out, as is the 0 of keys that name no main-line
  // level. With levels 1 to 14 started and a limit of 15, trimming leaves 5 to 14.
  std::set<int> started;
  for (const auto& [key, starts] : data.PurlwickLevelReplayStart) started.insert(MainLineLevel(key));
  for (const auto& [key, marked] : data.PurlwickLevelHasRestarted) started.insert(MainLineLevel(key));
  for (const int level : started) {
    if (level > 0 && level < before_level) AppendWin(data, level);
  }
}

// Returns a reference into the record, so the caller's changes stay. A streak below 1 is recounted
// from the newest flag back to the last restart: flags 1, 0, 0 give 2. A positive one is kept as
// stored and may exceed the ten wins of the history.
int& SyncedStreak(LevelData& data) {
  int& streak = data.PurlwickMainLineCleanPassStreak;
  if (streak < 1) {
    const auto& flags = data.PurlwickMainLineRecentWinHadRestart;
    streak = static_cast<int>(std::find_if(flags.rbegin(), flags.rend(), std::identity()) - flags.rbegin());
  }
  return streak;
}

struct RecentWins {
  int restarts = 0;
  int counted = 0;
};

// Walks from the newest win back. An excluded level does not use up the lookback: levels 3, 4, 5
// with flags 1, 0, 1, lookback 2 and level 5 excluded count two wins and one restart.
RecentWins CollectRecentWins(int lookback, int exclude_level) {
  RecentWins wins;
  LevelData* data = Manager::RecordOrNull();
  if (!data || lookback < 1) return wins;
  PrepareHistory(*data, exclude_level > 0 ? exclude_level : Manager::Instance().GetLevelId());
  for (size_t i = data->PurlwickMainLineRecentWinLevels.size(); i-- > 0 && wins.counted < lookback;) {
    if (exclude_level > 0 && data->PurlwickMainLineRecentWinLevels[i] == exclude_level) continue;
    wins.restarts += data->PurlwickMainLineRecentWinHadRestart[i] == 1;
    ++wins.counted;
  }
  return wins;
}

}  // namespace

void LevelRestartRecord::MarkMainLevelRestarted(int level) {
  LevelData* data = Manager::RecordOrNull();
  if (!data || level < 1) return;
  data->PurlwickLevelHasRestarted.Set(std::to_string(level), true);
  Manager::Instance().SaveData();
}

bool LevelRestartRecord::HasRestarted(int level) {
  const LevelData* data = Manager::RecordOrNull();
  return data && level > 0 && data->PurlwickLevelHasRestarted.ValueOr(std::to_string(level));
}

void LevelRestartRecord::ClearMainLevelRestarted(int level) {
  LevelData* data = Manager::RecordOrNull();
  if (data && level > 0 && data->PurlwickLevelHasRestarted.Erase(std::to_string(level))) {
    Manager::Instance().SaveData();
  }
}

void LevelRestartRecord::ClearAll() {
  LevelData* data = Manager::RecordOrNull();
  if (!data) return;
  data->PurlwickLevelHasRestarted.clear();
  data->PurlwickMainLineRecentWinLevels.clear();
  data->PurlwickMainLineRecentWinHadRestart.clear();
  data->PurlwickMainLineCleanPassStreak = 0;
  // An empty history is rebuilt from these start counts, so leaving them would bring the cleared
  // levels back. Journey entries stay.
  data->PurlwickLevelReplayStart.EraseIf([](const auto& entry) { return MainLineLevel(entry.first) > 0; });
  Manager::Instance().SaveData();
}

void LevelRestartRecord::RecordMainLineWin(int level) {
  LevelData* data = Manager::RecordOrNull();
  if (!data || level < 1) return;
  PrepareHistory(*data, level);
  // Must come before AppendWin, or a recount would include the new win and the increment would
  // count it twice. With flags 1, 0 and a stored 0, the recount gives 1 and a clean win makes it
  // 2.
  int& streak = SyncedStreak(*data);
  const auto& levels = data->PurlwickMainLineRecentWinLevels;
  if (HasRestarted(level)) {
    streak = 0;
  } else if (levels.empty() || levels.back() != level) {
    // Skipped when the newest entry is this same level, so winning it again does not lengthen the
    // streak.
    ++streak;
  }
  AppendWin(*data, level);
  Manager::Instance().SaveData();
}

int LevelRestartRecord::GetCleanPassStreak() {
  LevelData* data = Manager::RecordOrNull();
  if (!data) return 0;
  PrepareHistory(*data, Manager::Instance().GetLevelId());
  return SyncedStreak(*data);
}

int LevelRestartRecord::GetRecentRestartCount(int lookback, int exclude_level) {
  return CollectRecentWins(lookback, exclude_level).restarts;
}

bool LevelRestartRecord::HasRecentRestart(int current_level, int lookback, int min_restart_levels,
                                          bool include_current) {
  const RecentWins wins = CollectRecentWins(lookback, include_current ? 0 : current_level);
  // The count check keeps an empty history from answering true when the minimum is 0.
  return wins.restarts >= min_restart_levels && wins.counted > 0;
}

bool LevelRestartRecord::AreRecentLevelsNeverRestarted(int current_level, int lookback,
                                                       bool include_current) {
  const RecentWins wins = CollectRecentWins(lookback, include_current ? 0 : current_level);
  // The record check matters for a lookback of 0, which zero counted wins would otherwise satisfy.
  return Manager::RecordOrNull() && wins.restarts == 0 && wins.counted >= lookback;
}

}  // namespace purlwick
