/*
 * Counts starts and wins in the level record, changing it inside EditLevelRecord. A daily count is
 * stored beside the day it belongs to and returns to zero when another day is found, which must
 * happen before it is raised. Counts per level and the tag history take no notice of the day.
 */
#include "puzzle/page/tracking/start_counts.h"

#include <algorithm>

#include "base/date_time.h"
#include "base/format.h"
#include "puzzle/page/level_record.h"

namespace purlwick {
namespace {

constexpr size_t kHardTagHistoryLength = 10;

void ResetOnNewDay(std::string& day, int& count) {
  std::string today = WallClock::Now().ToString("yyyyMMdd");
  if (day == today) return;
  day = std::move(today);
  count = 0;
}

}  // namespace

int ReadFreshStartCount(const std::string& key) {
  return LevelRecord() ? std::max(LevelRecord()->PurlwickLevelReplayStart.ValueOr(key), 0) : 0;
}

GameStartCounts AccumulateGameStartCounts(const std::string& key, bool continued_from_save) {
  GameStartCounts counts;
  EditLevelRecord([&](LevelData& record) {
    ResetOnNewDay(record.PurlwickAnalyticsDay, record.PurlwickDailyGameStartCount);
    if (!continued_from_save) {
      ++record.PurlwickDailyGameStartCount;
      record.PurlwickLevelReplayStart.Set(key, ReadFreshStartCount(key) + 1);
    }
    // The stored count includes the start in play, so one is taken off: the third fresh start
    // stores 3 and gives a replay of 2, and continuing it gives 2 again. A key never counted gives
    // 0, not -1.
    counts = {std::max(ReadFreshStartCount(key) - 1, 0), std::max(record.PurlwickDailyGameStartCount, 1)};
  });
  return counts;
}

std::string AccumulateHardTagHistory(int tag, int level_one_based) {
  const LevelData* stored = LevelRecord();
  // Only the level entered last is compared, so repeated starts in a row add nothing.
  if (stored && stored->PurlwickHardTagHistoryLastLevel != level_one_based) {
    EditLevelRecord([&](LevelData& record) {
      std::vector<int>& history = record.PurlwickHardTagHistory;
      history.push_back(tag);
      // Drops from the front, so the oldest tags go first.
      if (history.size() > kHardTagHistoryLength)
        history.erase(history.begin(), history.end() - kHardTagHistoryLength);
      record.PurlwickHardTagHistoryLastLevel = level_one_based;
    });
  }
  if (!stored || stored->PurlwickHardTagHistory.empty()) return ToText(tag);
  return JoinText(stored->PurlwickHardTagHistory, "_");
}

int AccumulateTodayCompletedLevelCount() {
  int count = 1;
  EditLevelRecord([&](LevelData& record) {
    ResetOnNewDay(record.PurlwickWinTextCompletionDay, record.PurlwickDailyCompletedLevelCount);
    count = std::max(++record.PurlwickDailyCompletedLevelCount, 1);
  });
  return count;
}

}  // namespace purlwick
