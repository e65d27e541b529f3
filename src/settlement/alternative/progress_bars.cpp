/*
 * Works out how far the two bars have come by replaying the level tables up to a given level, so
 * no progress is kept between calls. The box bar takes its contents from one table and its length
 * from another, and `Contents` turns the row that was found into awards. The element bar spans the
 * levels between two element starts. Without tables the box bar falls back to a fixed length, and
 * the element functions report nothing to come.
 */
#include "settlement/alternative/progress_bars.h"

#include <algorithm>

#include "config/reward_text.h"
#include "config/tables.h"
#include "framework/config/config_load_manager.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {
namespace {

constexpr int kDefaultBoxProgressMax = 3;
// An element that starts here or later is switched off.
constexpr int kNeverLevel = 999999;

}  // namespace

std::vector<cfg::AwardItem> BoxContents::All() const {
  std::vector<cfg::AwardItem> all;
  if (coins) all.push_back(*coins);
  if (item) all.push_back(*item);
  return all;
}

std::vector<cfg::AwardItem> BoxContents::Amounts() const {
  std::vector<cfg::AwardItem> amounts;
  for (const cfg::AwardItem& award : All()) {
    // Coins of 100 plus an item that is 50 coins become one entry of 150, while `All` keeps them
    // as two.
    const auto same = std::ranges::find(amounts, award.ItemID, &cfg::AwardItem::ItemID);
    if (same == amounts.end()) {
      amounts.push_back(award);
    } else {
      same->ItemCnt += award.ItemCnt;
    }
  }
  return amounts;
}

int BoxContents::AmountOf(int item_id) const {
  const std::vector<cfg::AwardItem> amounts = Amounts();
  const auto found = std::ranges::find(amounts, item_id, &cfg::AwardItem::ItemID);
  return found == amounts.end() ? 0 : found->ItemCnt;
}

BoxContents BoxProgressData::Contents() const {
  if (!Config) return {};
  BoxContents contents{.item = cfg::ParseChestItem(Config->Item)};
  if (Config->Coins > 0) contents.coins = {ResourceIdConfig::Coin, Config->Coins};
  return contents;
}

BoxProgressData ResolveBoxProgress(int play_level) {
  BoxProgressData box;
  std::vector<const cfg::Pack::LevelChestInterval*> intervals;  // Ascending.
  if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull()) {
    for (const auto& [start, row] : tables->TbLevelChest3.DataMap()) {
      // Later rows overwrite earlier ones, so the row with the highest start not above the level
      // stays.
      if (start <= play_level) box.Config = row;
    }
    for (const auto& [start, row] : tables->TbLevelChestInterval.DataMap()) {
      // An interval of 0 would keep the walk below from ever advancing.
      if (start > 0 && row->Interval > 0) intervals.push_back(row);
    }
  }
  if (intervals.empty()) {
    box.ProgressMax = kDefaultBoxProgressMax;
    // With a maximum of 3, level 7 stands at 1 and level 9 at 3, a full bar rather than an empty
    // one.
    box.ProgressLevel = play_level % kDefaultBoxProgressMax == 0
                            ? kDefaultBoxProgressMax
                            : std::max(play_level % kDefaultBoxProgressMax, 1);
    return box;
  }

  // Walk from box to box. Each fills over the newest interval that had started by its first level.
  size_t newest = 0;
  // With intervals of 3 from level 1 and 5 from level 5, the boxes cover levels 1 to 3, 4 to 6 and
  // 7 to 11: the second began before level 5 and keeps its length. Level 8 is then 2 of 5.
  for (int first = intervals.front()->LevelStart;; first += box.ProgressMax) {
    while (newest + 1 < intervals.size() && intervals[newest + 1]->LevelStart <= first) ++newest;
    box.ProgressMax = intervals[newest]->Interval;
    box.ProgressLevel = std::max(play_level - first + 1, 1);
    if (box.ProgressLevel <= box.ProgressMax) return box;
  }
}

std::optional<ElementProgress> GetLastElementLevel(int level) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return std::nullopt;
  int last_start = 1;
  int next_start = 0;
  const cfg::Pack::ElementLevel* next = nullptr;
  for (const cfg::Pack::ElementLevel& row : tables->TbElementLevel.DataList()) {
    const int start = PurlwickAssetUtility::GetElementLevelStart(&row);
    if (start <= level) {
      last_start = std::max(last_start, start);
    } else if (!next || start < next_start) {
      next = &row;
      next_start = start;
    }
  }
  if (!next) return std::nullopt;
  // With starts at 10 and 20, level 12 gives 3 of 10 and level 19 gives 10 of 10.
  return ElementProgress{level - last_start + 1, next_start - last_start, next->Elements};
}

int GetNextElementLevel() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return 0;
  int next = kNeverLevel;
  for (const cfg::Pack::ElementLevel& row : tables->TbElementLevel.DataList()) {
    const int start = PurlwickAssetUtility::GetElementLevelStart(&row);
    if (start >= UserLevelDataModelManager::Instance().GetLevelId()) next = std::min(next, start);
  }
  // An element that is switched off leaves `next` where it began, so it counts as none.
  return next == kNeverLevel ? 0 : next;
}

}  // namespace purlwick
