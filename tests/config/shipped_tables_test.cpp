// The shipped rows: that what they name exists, and that they agree with one another.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "base/files.h"
#include "base/format.h"
#include "config/reward_text.h"
#include "config/tables.h"
#include "engine/render/sprite.h"
#include "engine/text/localization.h"
#include "support/built_content.h"

namespace purlwick::cfg {
namespace {

namespace fs = std::filesystem;

// kStoryPaper is let through for journey chests without a catalogue row; the others are compared
// with, or looked up in, the item tables.
constexpr int kCoin = 1001, kMagnet = 1011, kClaw = 1012, kShrinker = 1013, kLight = 1016, kStoryPaper = 1402;

// The path is relative to the content folder. A file that cannot be read stops the test at value()
// instead of passing as an empty table.
Json ReadContent(const fs::path& path) {
  return Json::Parse(ReadFile(test::SourceRoot() / "content" / path).value());
}

// The test framework makes a new fixture for each test, so the shipped files are loaded again
// every time. The registry rejects malformed rows while it is built, so one bad row fails every
// test here, not just the one about its table.
class ShippedTablesTest : public ::testing::Test {
 protected:
  // The registry asks for a file by its bare name; the folder and the extension are added here.
  const Tables tables{[](const std::string& file) { return ReadContent("tables/" + file + ".json"); }};
};

// Only the number of entries is compared. Any entry in the folder counts, so a stray note or a
// subfolder fails this as surely as a table that nothing reads.
TEST_F(ShippedTablesTest, NoFileLiesUnread) {
  const fs::directory_iterator files(test::SourceRoot() / "content/tables");
  EXPECT_EQ(std::distance(files, {}), std::ssize(Tables::FileNames()));
}

TEST_F(ShippedTablesTest, EveryTextKeyIsTranslated) {
  const test::BuiltContent content;
  // Takes any number of pointers to string columns and expands them into one list per row. An
  // empty key passes, since a row may leave a text out.
  const auto check = [&](const auto& table, auto... columns) {
    for (const auto& row : table.DataList()) {
      for (const std::string& key : {row.*columns...})
        EXPECT_TRUE(key.empty() || Localization::HasTerm(key)) << key;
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

TEST_F(ShippedTablesTest, EveryItemHasItsIcons) {
  const test::BuiltContent content;
  const auto atlas =
      content.Assets().Load<SpriteAtlas>("UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas");
  for (const Pack::GameProp& item : tables.TbGameProp.DataList()) {
    // Both names of an item must be in this one atlas. Unlike the text keys above, an empty name
    // gets no exemption.
    for (const std::string& icon : {item.PicName, item.ShopPicName})
      EXPECT_TRUE(atlas->GetSprite(icon)) << icon;
  }
}

TEST_F(ShippedTablesTest, EveryLevelFileExists) {
  // The column is a parameter because each table names its level differently; Format turns its
  // value into the file's name.
  const auto check = [&](const auto& table, auto column) {
    for (const auto& row : table.DataList()) {
      EXPECT_TRUE(fs::exists(test::SourceRoot() / Format("content/levels/{0}.json", row.*column)))
          << ToString(row);
    }
  };
  // TbAndroid is a list of tables, so each group is checked as a table of its own.
  for (const auto& group : tables.TbAndroid) check(group, &Game::LevelDifficulty::Id);
  check(tables.TbDcObstacle, &Pack::DcObstacle::Level);
  check(tables.TbcollectJsonTime, &Activity::collect_json_time::LevelJson);
  for (const auto* journey :
       {&tables.TbJourneyLevel, &tables.TbjourneySeasonLevelBeach, &tables.TbjourneySeasonLevelDesert,
        &tables.TbjourneySeasonLevelGarden, &tables.TbjourneySeasonLevelWanju}) {
    check(*journey, &Activity::JourneyLevel::JsonId);
  }
}

TEST_F(ShippedTablesTest, EventRewardsAreCatalogueItems) {
  // Some tables may also name things that are not inventory items.
  const auto check = [&](const auto& row, const std::vector<AwardItem>& awards,
                         const std::set<int>& others = {}) {
    // A known item with a count of 0 fails as well as an unknown one. An empty list passes,
    // because there is nothing in it to check.
    for (const auto& [item, count] : awards) {
      EXPECT_TRUE(count > 0 && (tables.TbGameProp.GetOrDefault(item) || others.contains(item)))
          << ToString(row);
    }
  };
  // PairAwards stops at the shorter list, so three items with two counts would give two awards and
  // lose the third unseen. Comparing the sizes first brings that to light.
  const auto paired = [](const auto& lists) {
    EXPECT_EQ(lists.AwardList.size(), lists.CountList.size());
    return PairAwards(lists.AwardList, lists.CountList);
  };

  // Filled before the lucky spin is read, because a slot may give a whole gift box by its id. The
  // boxes themselves may hold only catalogue items.
  std::set<int> gift_boxes;
  for (const auto& box : tables.TbGiftBox.DataList()) {
    check(box, paired(box));
    gift_boxes.insert(box.Id);
  }
  for (const auto& slot : tables.TbLuckySpin.DataList()) {
    for (const auto& stage : slot.Rewards) check(slot, paired(stage), gift_boxes);
  }
  for (const auto* journey :
       {&tables.TbJourneyReward, &tables.TbjourneySeasonRewardBeach, &tables.TbjourneySeasonRewardDesert,
        &tables.TbjourneySeasonRewardGarden, &tables.TbjourneySeasonRewardWanju}) {
    for (const auto& chest : journey->DataList()) check(chest, chest.Reward, {kStoryPaper});
  }
  for (const auto* stages :
       {&tables.TbActivityCollect, &tables.TbActivityCollect2, &tables.TbActivityCollectNew,
        &tables.TbActivityCollect2New, &tables.TbcollectReward5, &tables.TbcollectReward6,
        &tables.TbcollectReward7, &tables.TbcollectReward8}) {
    // These tables keep a single reward in two columns, so it is wrapped as a list of one to go
    // through the same check.
    for (const auto& stage : stages->DataList()) check(stage, {{stage.RewardId, stage.RewardNum}});
  }
  for (const auto& chest : tables.TbcollectRewardEndless.DataList()) check(chest, chest.Reward);
  for (const auto& stage : tables.TbColorCollected.DataList()) check(stage, {{stage.Reward, stage.Num}});
  for (const auto& prize : tables.TbpinataReward.DataList()) check(prize, prize.Reward);
  // The most forgiving reader, which drops no unknown item.
  for (const auto& day : tables.TbDailyReward.DataList()) check(day, ParseLoginReward(day.Reward));
  // This reader turns a missing or unreadable count into 0: "1011,y" becomes item 1011 with count
  // 0, which then fails the check instead of vanishing.
  for (const auto& step : tables.TbDailyGift.DataList()) check(step, ParseLoginReward(step.Gift));
  for (const auto& bonus : tables.TbdailyFirstAdBonus.DataList()) check(bonus, ParseLoginReward(bonus.Item));
  for (const auto& rank : tables.TbRankReward.DataList()) {
    check(rank, rank.Awards);
    for (const auto& awards : rank.Leagues) check(rank, awards);
  }
  for (const auto& race : tables.TbraceReward.DataList()) {
    for (const auto& awards : {race.Reward1, race.Reward2, race.Reward3, race.Reward4}) check(race, awards);
  }
}

// The three-column booster bar has no Light button, so a Light granted could never be used. Every table is
// walked, not only those read above: whatever names an item (a member called for an item, a reward, an award
// or a gift, or a list of them) and every reward written as text ("1001,50;1016,1").
TEST_F(ShippedTablesTest, NoTableGrantsTheLightThatHasNoButton) {
  // Takes the name by value to lower it in place. Amounts are left out because a plain count could
  // happen to equal the Light's id: "itemID" is accepted, while "itemCnt" and "RewardNum" are not.
  const auto names_an_item = [](std::string name) {
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const auto has = [&](std::string_view part) { return name.find(part) != std::string::npos; };
    return (has("item") || has("reward") || has("award") || has("gift")) && !has("cnt") && !has("num") &&
           !has("count");
  };
  // The lambda is handed to itself as self, since it cannot name itself, and the recursion needs
  // the written return type. The item flag says whether the member that holds this value is called
  // for an item.
  const auto grants_light = [&](const auto& self, const Json& value, bool item) -> bool {
    // A bare number counts only under such a member; elsewhere 1016 may be a level or a price.
    if (value.IsInteger()) return item && value.AsInt() == kLight;
    // Text is read whatever its member is called. "1001,50;1016,1" splits into two awards, and the
    // second one matches.
    if (value.IsString()) {
      for (const AwardItem& award : ParseLoginReward(value.AsString()))
        if (award.ItemID == kLight) return true;
      return false;
    }
    // Elements inherit the flag, so a 1016 inside "AwardList" is found although it has no name of
    // its own.
    if (value.IsArray())
      return std::ranges::any_of(value.Items(), [&](const Json& each) { return self(self, each, item); });
    // Each member's own name replaces the inherited flag. In
    // {"reward":[{"itemID":1016,"itemCnt":1}]} the 1016 is caught through "itemID", and a number
    // under "itemCnt" would not be.
    if (value.IsObject()) {
      return std::ranges::any_of(value.Members(), [&](const JsonMember& member) {
        return self(self, member.value, names_an_item(member.name));
      });
    }
    return false;
  };
  int files = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(test::SourceRoot() / "content/tables")) {
    const Json rows = ReadContent("tables" / file.path().filename());
    // A file that holds one object instead of an array is treated as a single row. The flag starts
    // as false, so only a member's name can raise it.
    for (const Json& row : rows.IsArray() ? rows.Items() : std::vector<Json>{rows})
      EXPECT_FALSE(grants_light(grants_light, row, false)) << file.path().filename() << ": " << row.Dump();
    ++files;
  }
  // Ensures that the walk covered as many files as the registry names; an empty folder would
  // otherwise pass without a single check.
  EXPECT_EQ(files, std::ssize(Tables::FileNames()));
}

TEST_F(ShippedTablesTest, RewardsAreCatalogueItemsThatThePlayerHasMet) {
  // The level is the one at which the player gets the reward: an item that unlocks at level 10 may
  // be given at 10 but not at 9. A row that yields no award fails too.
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
    // The last interval in the table is the one used. For example, a start at level 21 with an
    // interval of 10 opens at 21 + 10 - 1 = 30. The interval table must not be empty, or back()
    // has nothing to return.
    const int opens_at = box.LevelStart + tables.TbLevelChestInterval.DataList().back().Interval - 1;
    // A box may have no item. If the column is filled but does not parse, value() throws and fails
    // the test.
    if (!box.Item.empty()) check({ParseChestItem(box.Item).value()}, opens_at);
  }
  for (const auto& chest : tables.TbMissionRewards.DataList()) {
    check(ParseMissionChest(chest.Reward), tables.Constant("daily_missions_start", 0));
  }
  // This reader drops unknown items, so here a row fails only when nothing is left of it or an
  // item unlocks after level 1. The unknown ids are caught in EventRewardsAreCatalogueItems.
  for (const auto& bonus : tables.TbdailyFirstAdBonus.DataList())
    check(ParseFirstAdBonus(bonus.Item, tables.TbGameProp), 1);
}

TEST_F(ShippedTablesTest, BoostersUnlockAtOneLevelInBothTables) {
  const std::pair<int, const char*> boosters[] = {{kMagnet, "booster_unlock_magnet"},
                                                  {kClaw, "booster_unlock_claw"},
                                                  {kShrinker, "booster_unlock_shrinker"},
                                                  {kLight, "hint_booster_level"}};
  // The fallback of -1 keeps a missing constant from agreeing with an item that unlocks at level
  // 0.
  for (const auto& [item, key] : boosters)
    EXPECT_EQ(tables.TbGameProp[item].UnLockLevel, tables.Constant(key, -1));
}

TEST_F(ShippedTablesTest, ASteadyPlayerEarnsABoosterEveryFourOrFiveLevels) {
  // Prices in coins. A chest that gives an item not listed here makes at() throw, so a new kind of
  // reward needs a price before this test can pass.
  const std::map<int, int> prices = {{kCoin, 1}, {kMagnet, 190}, {kClaw, 80}, {kShrinker, 110}};
  // (190 + 80 + 110) / 3.0 is about 126.7 coins; dividing by 3 as an integer would lose the
  // fraction.
  const double booster_price = (prices.at(kMagnet) + prices.at(kClaw) + prices.at(kShrinker)) / 3.0;
  // The chests' keys are taken to count from 0, so a largest key of 9 means a cycle of ten levels.
  const int cycle = tables.TbLevelChest.DataMap().rbegin()->first + 1;
  int earned = cycle * tables.Constant("level_coins", 0);
  for (const auto& chest : tables.TbLevelChest.DataList()) {
    for (const auto& [item, count] : PairAwards(chest.AwardList, chest.CountList))
      earned += prices.at(item) * count;
  }
  // Levels played per booster earned, accepted from 4 to 5. At 126.7 coins a booster, that is an
  // income of about 25 to 32 coins a level, chests included.
  EXPECT_NEAR(cycle * booster_price / earned, 4.5, 0.5);
}

TEST_F(ShippedTablesTest, TheLoadingPageHasATipForEveryOccasion) {
  // A set, so several tips may share an occasion. The comparison is exact: a pair outside these
  // four fails just as a missing one does.
  std::set<std::pair<int, int>> occasions;
  for (const auto& tip : tables.TbLoadingText.DataList()) occasions.emplace(tip.FirstLaunch, tip.DayNight);
  EXPECT_EQ(occasions, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

// A brand-new player's first loading is the first of a day too, so the tips of that loading greet a newcomer
// as well as a player who comes back: none of them says that the player is back, in any language written in
// Latin letters. The words are those that say nothing else as often: French "encore" and Italian "ancora" are
// also "yet", Indonesian and Malay "lagi" also "more" ("satu teka-teki lagi"), Dutch "weer" also the weather.
// The patterns match bytes, so a word is bounded only where it ends in a plain letter.
TEST_F(ShippedTablesTest, TheFirstTipsOfADayFitANewcomer) {
  // A closing \b makes the whole word count: English "back" does not match "background". German
  // "wieder" has none, so "wiederkommen" matches as well.
  const struct {
    const char *language, *returning;
  } languages[] = {
      {"en-US", R"(\b(back|again|return\w*|missed|remember\w*)\b)"},
      {"de", R"(\b(wieder|zurück))"},
      {"es", R"(\b(de nuevo|otra vez|volv\w*|vuelt\w*|regres\w*))"},
      {"fr", R"(\b(retour\w*|revoil|reviens|revenu\w*|de nouveau|encore une fois|encore toi))"},
      {"id", R"(\b(kembali|balik)\b)"},
      {"it", R"(\b(di nuovo|bentornat\w*|tornat\w*|ritorn\w*))"},
      {"ms", R"(\b(kembali|balik)\b)"},
      {"nl-NL", R"(\b(terug|opnieuw|alweer|er weer|weer (hier|daar))\b)"},
      {"pt", R"(\b(de volta|novamente|de novo|outra vez|volt\w*))"},
      {"tr", R"(\b(tekrar|yine|geri\b|döndü))"},
      {"vi", R"((trở lại|quay lại|trở về|quay về|về rồi|lần nữa))"},
  };
  std::set<int> occasions;
  for (const auto& [language, words] : languages) {
    const Json texts = ReadContent(Format("text/{0}/tables.json", language));
    // Ignoring case works on single bytes, so "Back" is found, but a letter of several bytes, such
    // as the ü in "zurück", must appear just as the pattern writes it.
    const std::regex returning(words, std::regex::icase);
    for (const auto& tip : tables.TbLoadingText.DataList()) {
      // Tips with another value are free to say that the player is back.
      if (tip.FirstLaunch != 0) continue;
      occasions.insert(tip.DayNight);
      const std::string& text = texts[tip.LanguageKey].AsString();
      EXPECT_FALSE(std::regex_search(text, returning)) << language << " " << tip.LanguageKey << ": " << text;
    }
  }
  // Proves that tips for both values of DayNight were really examined; a filter that let nothing
  // through would otherwise pass.
  EXPECT_EQ(occasions, (std::set<int>{0, 1}));
}

}  // namespace
}  // namespace purlwick::cfg
