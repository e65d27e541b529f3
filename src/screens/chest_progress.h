// Where a main-line level lies in the repeating cycle of level chests.
#pragma once

#include <optional>

namespace purlwick {

namespace cfg::Pack {
struct LevelChest;
}

struct LevelChestProgressInfo {
  // The row of the next chest; good for as long as the tables are.
  const cfg::Pack::LevelChest* Config = nullptr;
  int PreviousChestLevel = 0;
  int NextChestLevel = 0;
  int ProgressNumerator = 0;
  int ProgressDenominator = 0;
  bool IsChestLevel = false;
};

class LevelChestProgressResolver {
 public:
  // Nothing for a level below 1, or without a usable chest row.
  static std::optional<LevelChestProgressInfo> Resolve(int completed_level_id);
  static bool IsChestLevel(int level);
};

}  // namespace purlwick
