// The shipped rows: that what they name exists, and that they agree with one another.
#include <gtest/gtest.h>

#include <set>

#include "base/files.h"
#include "config/reward_text.h"
#include "config/tables.h"
#include "support/paths.h"

namespace purlwick::cfg {
namespace {

namespace fs = std::filesystem;

constexpr int kCoin = 1001, kMagnet = 1011, kClaw = 1012, kShrinker = 1013, kLight = 1016;

Json ReadContent(const fs::path& path) {
  return Json::Parse(ReadFile(test::SourceRoot() / "content" / path).value());
}

class ShippedTablesTest : public ::testing::Test {
 protected:
  const Tables tables{[](const std::string& file) { return ReadContent("tables/" + file + ".json"); }};
};

TEST_F(ShippedTablesTest, NoFileLiesUnread) {
  const fs::directory_iterator files(test::SourceRoot() / "content/tables");
  EXPECT_EQ(std::distance(files, {}), std::ssize(Tables::FileNames()));
}

TEST_F(ShippedTablesTest, EveryTextKeyIsTranslated) {
  Json terms = Json::Object();
  for (const auto& file : fs::directory_iterator(test::SourceRoot() / "content/text/en-US")) {
    terms.Merge(ReadContent(file.path()));
  }
  const auto check = [&](const auto& table, auto... columns) {
    for (const auto& row : table.DataList()) {
      for (const std::string& key : {row.*columns...}) EXPECT_TRUE(key.empty() || terms.Find(key)) << key;
    }
  };
  check(tables.TbLoadingText, &Pack::LoadingText::LanguageKey, &Pack::LoadingText::NameKey);
  check(tables.TbWinText, &Pack::WinText::Language);
  check(tables.TbProductConfig, &Pack::ProductConfig::ShopLanguageKey);
  check(tables.TbPushConfigItem, &PushConfig::PushConfigItem::TitleKey, &PushConfig::PushConfigItem::BodyKey);
  check(tables.TbstartText, &Game::SituationText::Language);
  check(tables.TbwinText2, &Game::SituationText::Language);
  check(tables.TbachiTarget, &Activity::achi_target::TitleKey, &Activity::achi_target::MessageKey);
  check(tables.TbMissionData, &Activity::MissionData::Language);
  check(tables.TbMissionNote, &Activity::MissionNote::Language);
  check(tables.TbJourneyPaper, &Activity::JourneyPaper::Content);
}

TEST_F(ShippedTablesTest, RewardsAreCatalogueItemsThatThePlayerHasMet) {
  const auto check = [&](const std::vector<AwardItem>& awards, int level) {
    EXPECT_FALSE(awards.empty());
    for (const AwardItem& award : awards)
      EXPECT_LE(tables.TbGameProp[award.ItemID].UnLockLevel, level) << award.ItemID;
  };
  for (const auto& chest : tables.TbLevelChest.DataList()) {
    EXPECT_EQ(chest.AwardList.size(), chest.CountList.size());
    check(PairAwards(chest.AwardList, chest.CountList), chest.LevelId);
  }
  for (const auto& box : tables.TbLevelChest3.DataList()) {
    const int opens_at = box.LevelStart + tables.TbLevelChestInterval.DataList().back().Interval - 1;
    if (!box.Item.empty()) check({ParseChestItem(box.Item).value()}, opens_at);
  }
  for (const auto& chest : tables.TbMissionRewards.DataList()) {
    check(ParseMissionChest(chest.Reward), tables.Constant("daily_missions_start", 0));
  }
  for (const auto& bonus : tables.TbdailyFirstAdBonus.DataList())
    check(ParseFirstAdBonus(bonus.Item, tables.TbGameProp), 1);
}

TEST_F(ShippedTablesTest, BoostersUnlockAtOneLevelInBothTables) {
  const std::pair<int, const char*> boosters[] = {{kMagnet, "booster_unlock_magnet"},
                                                  {kClaw, "booster_unlock_claw"},
                                                  {kShrinker, "booster_unlock_shrinker"},
                                                  {kLight, "hint_booster_level"}};
  for (const auto& [item, key] : boosters)
    EXPECT_EQ(tables.TbGameProp[item].UnLockLevel, tables.Constant(key, -1));
}

TEST_F(ShippedTablesTest, ASteadyPlayerEarnsABoosterEveryFourOrFiveLevels) {
  const std::map<int, int> prices = {{kCoin, 1}, {kMagnet, 190}, {kClaw, 80}, {kShrinker, 110}};
  const double booster_price = (prices.at(kMagnet) + prices.at(kClaw) + prices.at(kShrinker)) / 3.0;
  const int cycle = tables.TbLevelChest.DataMap().rbegin()->first + 1;
  int earned = cycle * tables.Constant("level_coins", 0);
  for (const auto& chest : tables.TbLevelChest.DataList()) {
    for (const auto& [item, count] : PairAwards(chest.AwardList, chest.CountList))
      earned += prices.at(item) * count;
  }
  EXPECT_NEAR(cycle * booster_price / earned, 4.5, 0.5);
}

TEST_F(ShippedTablesTest, TheLoadingPageHasATipForEveryOccasion) {
  std::set<std::pair<int, int>> occasions;
  for (const auto& tip : tables.TbLoadingText.DataList()) occasions.emplace(tip.FirstLaunch, tip.DayNight);
  EXPECT_EQ(occasions, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

}  // namespace
}  // namespace purlwick::cfg
