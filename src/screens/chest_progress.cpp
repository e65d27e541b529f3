/*
 * Finds the chest that a main-line level is heading for, by repeating the table's chest levels in
 * cycles without end. Resolve filters and sorts the rows, then walks the cycles; IsChestLevel asks
 * it whether the level itself holds a chest.
 */
#include "screens/chest_progress.h"

#include <algorithm>
#include <vector>

#include "config/tables.h"
#include "framework/config/config_load_manager.h"

namespace purlwick {

std::optional<LevelChestProgressInfo> LevelChestProgressResolver::Resolve(int completed_level_id) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (completed_level_id < 1 || !tables) return std::nullopt;

  std::vector<const cfg::Pack::LevelChest*> rows;
  for (const cfg::Pack::LevelChest& row : tables->TbLevelChest.DataList()) {
    if (row.LevelId > 0 && row.LevelInterval > 0) rows.push_back(&row);
  }
  if (rows.empty()) return std::nullopt;
  // Rows of one level keep their table order (the rows lie in one array): the first of them is the chest.
  std::ranges::sort(rows, [](const cfg::Pack::LevelChest* a, const cfg::Pack::LevelChest* b) {
    return a->LevelId != b->LevelId ? a->LevelId < b->LevelId : a < b;
  });

  // With chests at 5 and 10 a cycle is 11 levels long, so the next chests are 16 and 21.
  const int cycle_length = rows.back()->LevelId + 1;
  // Level 11 still starts at 0, passes both rows and gets 16 from the second cycle; a second pass
  // is enough for any level.
  for (int start = (completed_level_id - 1) / cycle_length * cycle_length;; start += cycle_length) {
    for (const cfg::Pack::LevelChest* row : rows) {
      const int next = start + row->LevelId;
      if (next < completed_level_id) continue;
      const int previous = next - row->LevelInterval;
      return {{.Config = row,
               .PreviousChestLevel = previous,
               .NextChestLevel = next,
               .ProgressNumerator = std::clamp(completed_level_id - previous, 0, row->LevelInterval),
               .ProgressDenominator = row->LevelInterval,
               .IsChestLevel = next == completed_level_id}};
    }
  }
}

bool LevelChestProgressResolver::IsChestLevel(int level) {
  const auto progress = Resolve(level);
  return progress && progress->IsChestLevel;
}

}  // namespace purlwick
