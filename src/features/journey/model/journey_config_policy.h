// How journey level ids, chest counts and paper positions become table rows, whatever the tables' length.
// Pure rules on plain values; the managers apply them to the tables.
#pragma once

#include <algorithm>
#include <vector>

namespace purlwick {

class JourneyConfigPolicy {
 public:
  // The row of a classic level; ids past the largest loop over the rows from the loop start's row on.
  // -1 when there is none.
  static int ResolveLevelIndex(const std::vector<int>& levelIds, int journeyLevelId, int loopStartLevelId);
  // The row of the chest after `rewardTimes` granted ones; past the end the rows from `loopStartIndex`
  // repeat. -1 when there is none.
  static int ResolveRewardIndex(int rewardTimes, int configCount, int loopStartIndex);
  // A row in sequence, else the fallback when it is a row; -1 otherwise.
  static int ResolvePaperIndex(int paperIndex, int configCount, int randomFallbackIndex);
  // Hands out the position and advances it; once the sequence is used up, hands out `configCount`, which is
  // no row, and stays there.
  static int TakeNextPaperIndex(int& paperIndex, int configCount);
  // The further of two sequential positions, never past the table.
  static int MergePaperIndex(int legacyPaperIndex, int newJourneyPaperIndex, int configCount);

  // Older saves may carry blocks of prepended defaults: each block put `themeCount` zero cursors in front
  // of the cursor list and one zero in front of each progress list. Removes whole blocks; answers whether
  // it did.
  static bool RepairJourneyNewPrependedDefaults(std::vector<int>& themeLevelConsumedCounts, int themeCount,
                                                std::vector<uint8_t>& levelStars,
                                                std::vector<uint8_t>& levelEnterCounts);

  // Whether the first `count` entries are all zero; true for 0, false for a count out of range.
  template <class T>
  static bool HasLeadingZeros(const std::vector<T>& values, int count) {
    if (count < 0 || count > static_cast<int>(values.size())) return false;
    return std::all_of(values.begin(), values.begin() + count, [](const T& value) { return value == T{}; });
  }
  template <class T>
  static void RemoveLeadingZeros(std::vector<T>& values, int count) {
    if (HasLeadingZeros(values, count)) values.erase(values.begin(), values.begin() + count);
  }
};

}  // namespace purlwick
