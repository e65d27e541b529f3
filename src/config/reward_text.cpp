/*
 * Turns the reward text of table cells into item ids with counts. The list readers cut the text at
 * semicolons through Entries and read each piece on its own, so one bad entry does not cost the
 * others, and results keep the order of the text. ParseDailyGift and ParseFirstAdBonus also look
 * each id up in the item table, which must be filled before they are called.
 */
#include "config/reward_text.h"

#include "base/debug_utility.h"
#include "base/strings.h"

namespace purlwick::cfg {
namespace {

// Blank pieces are dropped, so "1001,50; ;1011,1;" gives two entries.
std::vector<std::string> Entries(std::string_view text) {
  std::vector<std::string> entries;
  for (const std::string& entry : Split(text, ';')) {
    if (!IsBlank(entry)) entries.emplace_back(Trim(entry));
  }
  return entries;
}

std::optional<AwardItem> ParseAward(std::string_view id_text, std::string_view count_text) {
  const std::optional<int> id = ParseInt(id_text);
  const std::optional<int> count = ParseInt(count_text);
  if (!id || !count) return std::nullopt;
  return AwardItem{*id, *count};
}

std::optional<AwardItem> ParseEntry(std::string_view entry) {
  const std::vector<std::string> parts = Split(entry, ',');
  // Exactly two parts: "1001,50,3" gives nothing here, though ParseChestItem accepts it.
  return parts.size() == 2 ? ParseAward(parts[0], parts[1]) : std::nullopt;
}

// An empty optional gives false, so callers may dereference the award once this is true.
bool IsPositive(const std::optional<AwardItem>& award) {
  return award && award->ItemID > 0 && award->ItemCnt > 0;
}

}  // namespace

std::vector<AwardItem> PairAwards(std::span<const int> ids, std::span<const int> counts) {
  std::vector<AwardItem> awards;
  for (size_t i = 0; i < ids.size() && i < counts.size(); ++i) awards.push_back({ids[i], counts[i]});
  return awards;
}

std::vector<AwardItem> ParseLoginReward(std::string_view text) {
  std::vector<AwardItem> awards;
  for (const std::string& entry : Entries(text)) {
    const std::vector<std::string> parts = Split(entry, ',');
    if (const std::optional<int> id = ParseInt(parts[0])) {
      // Both "1001" and "1001,x" become {1001, 0}. Signs are not checked, so callers can receive
      // counts of 0 or below.
      awards.push_back({*id, parts.size() > 1 ? ParseInt(parts[1]).value_or(0) : 0});
    }
  }
  return awards;
}

std::optional<AwardItem> ParseChestItem(std::string_view text) {
  // Only the first two parts are read; a designer's trailing note after them does no harm.
  const std::vector<std::string> parts = Split(text, ',');
  const std::optional<AwardItem> award = parts.size() >= 2 ? ParseAward(parts[0], parts[1]) : std::nullopt;
  return IsPositive(award) ? award : std::nullopt;
}

std::vector<AwardItem> ParseDailyGift(std::string_view text, const Pack::TbGameProp& catalogue) {
  std::vector<AwardItem> awards;
  for (const std::string& entry : Entries(text)) {
    const std::optional<AwardItem> award = ParseEntry(entry);
    if (!award) {
      DebugUtility::LogWarning("[DailyGiftEvent] 无法解析奖励配置: " + entry);
    } else if (award->ItemCnt <= 0) {
      // This test comes before the catalogue lookup, so an unknown item with a count of 0 is
      // dropped without a warning.
      continue;
    } else if (!catalogue.GetOrDefault(award->ItemID)) {
      DebugUtility::LogWarning(Format("[DailyGiftEvent] 道具 {0} 不存在，跳过发奖。", award->ItemID));
    } else {
      awards.push_back(*award);
    }
  }
  return awards;
}

std::vector<AwardItem> ParseFirstAdBonus(std::string_view text, const Pack::TbGameProp& catalogue) {
  std::vector<AwardItem> awards;
  for (const std::string& entry : Entries(text)) {
    const std::optional<AwardItem> award = ParseEntry(entry);
    if (!IsPositive(award)) {
      DebugUtility::LogWarning("[DailyFirstAdBonus] 无法解析奖励配置: " + entry);
    } else if (!catalogue.GetOrDefault(award->ItemID)) {
      DebugUtility::LogWarning(Format("[DailyFirstAdBonus] 道具 {0} 不存在，跳过。", award->ItemID));
    } else {
      awards.push_back(*award);
    }
  }
  return awards;
}

std::vector<AwardItem> ParseMissionChest(std::string_view text) {
  constexpr size_t kIdDigits = 4;
  std::vector<AwardItem> awards;
  for (const std::string& entry : Entries(text)) {
    // "100150" is longer than four characters and has no comma, so it splits into id 1001 and
    // count 50. A bare "1001" is not longer, goes to ParseEntry and yields nothing.
    const bool joined = entry.size() > kIdDigits && !Contains(entry, ",");
    const auto award =
        joined ? ParseAward(entry.substr(0, kIdDigits), entry.substr(kIdDigits)) : ParseEntry(entry);
    if (IsPositive(award)) awards.push_back(*award);
  }
  return awards;
}

}  // namespace purlwick::cfg
