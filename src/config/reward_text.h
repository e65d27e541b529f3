// Rewards written as text in a table cell: "1001,50;1011,1" is 50 coins and a magnet. Each column
// that holds one forgives different mistakes, so each has its own reader.
#pragma once

#include <optional>
#include <span>

#include "config/pack.h"

namespace purlwick::cfg {

// Pairs ids with counts by position; the shorter list decides.
std::vector<AwardItem> PairAwards(std::span<const int> ids, std::span<const int> counts);

// An entry without an id is skipped; a missing or unreadable count is 0.
std::vector<AwardItem> ParseLoginReward(std::string_view text);

// "id,count", whose id and count must both be above 0; parts after the second are ignored.
std::optional<AwardItem> ParseChestItem(std::string_view text);

// Skips counts of 0 or below, and with a warning malformed entries and items not in the catalogue.
std::vector<AwardItem> ParseDailyGift(std::string_view text, const Pack::TbGameProp& catalogue);

// Skips with a warning every entry that is not a positive count of an item in the catalogue.
std::vector<AwardItem> ParseFirstAdBonus(std::string_view text, const Pack::TbGameProp& catalogue);

// Also reads an entry without its comma, as a four-digit id and then the count: "100150".
std::vector<AwardItem> ParseMissionChest(std::string_view text);

}  // namespace purlwick::cfg
