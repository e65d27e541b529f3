/*
 * Turns growing player progress into bounded row indexes by modulo loops and clamps, and strips
 * stray zero blocks from saved lists. Nothing here keeps state: the data managers pass in their
 * counts and saved values, and -1 from a Resolve method tells them that no row fits.
 * TakeNextPaperIndex and the repair change their arguments in place, so saving is up to the
 * caller.
 */
#include "features/journey/model/journey_config_policy.h"

#include <cstdint>

namespace purlwick {

int JourneyConfigPolicy::ResolveLevelIndex(const std::vector<int>& levelIds, int journeyLevelId,
                                           int loopStartLevelId) {
  if (levelIds.empty() || journeyLevelId < 1) return -1;
  const auto exact = std::ranges::find(levelIds, journeyLevelId);
  if (exact != levelIds.end()) return static_cast<int>(exact - levelIds.begin());

  // With ids 1 to 50 and loop start 31, loopRow is 30 and the loop has 20 rows: level 51 gets row
  // 30, level 70 row 49, level 71 row 30 again. An id missing from inside the range gets -1, not a
  // looped row.
  const int maxId = *std::ranges::max_element(levelIds);
  int loopRow = -1;
  for (int row = 0; row < static_cast<int>(levelIds.size()); ++row) {
    if (levelIds[row] == loopStartLevelId) loopRow = row;
  }
  if (journeyLevelId <= maxId || loopRow < 0) return -1;
  const int loopLength = static_cast<int>(levelIds.size()) - loopRow;
  return loopRow + static_cast<int>((static_cast<int64_t>(journeyLevelId) - maxId - 1) % loopLength);
}

int JourneyConfigPolicy::ResolveRewardIndex(int rewardTimes, int configCount, int loopStartIndex) {
  if (rewardTimes < 0 || configCount < 1) return -1;
  if (rewardTimes < configCount) return rewardTimes;
  if (loopStartIndex < 0 || loopStartIndex >= configCount) return -1;
  // With 10 rows and loop start 6, counts 10 to 13 give rows 6 to 9 and 14 gives 6.
  return loopStartIndex + (rewardTimes - configCount) % (configCount - loopStartIndex);
}

int JourneyConfigPolicy::ResolvePaperIndex(int paperIndex, int configCount, int randomFallbackIndex) {
  if (paperIndex < 0 || configCount < 1) return -1;
  if (paperIndex < configCount) return paperIndex;
  return randomFallbackIndex >= 0 && randomFallbackIndex < configCount ? randomFallbackIndex : -1;
}

int JourneyConfigPolicy::TakeNextPaperIndex(int& paperIndex, int configCount) {
  const int count = std::max(0, configCount);
  const int position = std::max(0, paperIndex);
  if (position < count) {
    paperIndex = position + 1;
    return position;
  }
  paperIndex = count;
  return count;
}

int JourneyConfigPolicy::MergePaperIndex(int legacyPaperIndex, int newJourneyPaperIndex, int configCount) {
  return std::min(std::max({0, legacyPaperIndex, newJourneyPaperIndex}), std::max(0, configCount));
}

bool JourneyConfigPolicy::RepairJourneyNewPrependedDefaults(std::vector<int>& themeLevelConsumedCounts,
                                                            int themeCount, std::vector<uint8_t>& levelStars,
                                                            std::vector<uint8_t>& levelEnterCounts) {
  if (themeCount < 1) return false;
  const int surplus = static_cast<int>(themeLevelConsumedCounts.size()) - themeCount;
  // With 4 themes, 12 cursors mean two blocks, but only if the first 8 are zero; a non-zero one is
  // real progress and stops the repair.
  if (surplus <= 0 || surplus % themeCount != 0 || !HasLeadingZeros(themeLevelConsumedCounts, surplus)) {
    return false;
  }
  themeLevelConsumedCounts.erase(themeLevelConsumedCounts.begin(),
                                 themeLevelConsumedCounts.begin() + surplus);
  const int blocks = surplus / themeCount;
  RemoveLeadingZeros(levelStars, blocks);
  RemoveLeadingZeros(levelEnterCounts, blocks);
  return true;
}

}  // namespace purlwick
