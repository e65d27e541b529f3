/*
 * Feeds small JSON texts to the table registry, and short reward strings to their parsers, and
 * checks what is kept, refused or dropped. The table cases go through With, which fills one file
 * and leaves the others empty. Rows are read while the registry is built, so a bad one shows as an
 * exception from construction, before any lookup. The reward parsers instead skip what they cannot
 * use, each by its own rules.
 */
#include <gmock/gmock.h>

#include "config/reward_text.h"
#include "config/tables.h"

namespace purlwick::cfg {
namespace {

using ::testing::ThrowsMessage;
using Awards = std::vector<AwardItem>;

// A registry whose other files are all empty.
Tables With(const std::string& name, const std::string& json) {
  // The lambda refers to the arguments of With, so the registry must finish its reading inside the
  // constructor.
  return Tables([&](const std::string& file) { return file == name ? Json::Parse(json) : Json::Array(); });
}

TEST(TableTest, KeepsFileOrderAndFindsRowsByKey) {
  // The keys run 5, then 2, to tell file order from key order. The star of 4.9 is cut to 4, and
  // the unknown "comment" column is ignored.
  const Tables tables = With("activity_tbjourney_season_reward_wanju", R"([
      {"id_2":5,"star_2":3,"reward_2":[{"itemID":1001,"itemCnt":50}],"comment":"ignored"},
      {"id_2":2,"star_2":4.9,"reward_2":[]}])");
  const auto& chests = tables.TbjourneySeasonRewardWanju;
  EXPECT_EQ(chests.DataList().front().Id, 5);
  EXPECT_EQ(chests[2].Star, 4);
  EXPECT_EQ(ToString(chests[5]), "{ id:5,star:3,reward:[{ itemID:1001,itemCnt:50,}],}");
  EXPECT_EQ(chests.GetOrDefault(3), nullptr);
  EXPECT_THROW(chests.Get(3), std::out_of_range);
  EXPECT_EQ(tables.Constant("win_page_after", 4), 4);
  EXPECT_EQ(tables.TbCommon.GetTypeId(), -756866208);
  EXPECT_EQ(tables.TbIOS[0].GetTypeId(), -1336404417);
}

TEST(TableTest, ABadFileFailsNamingFileRowAndKey) {
  // Rows are counted from 1, and a repeated key is blamed on the later row. 2147483648 is one past
  // the 32-bit range, while 1e30 already fails the 64-bit check.
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", ": expected an array of rows"},
      {R"([3])", ", row 1: expected an object"},
      {R"([{"Id":1,"weight":1,"reward":[]}])", R"(, row 1: "id" is missing)"},
      {R"([{"id":"1","weight":1,"reward":[]}])", R"(, row 1: "id": expected a number)"},
      {R"([{"id":1,"weight":true,"reward":[]}])", R"(, row 1: "weight": expected a number)"},
      {R"([{"id":2147483648,"weight":1,"reward":[]}])",
       R"(, row 1: "id": expected a number that fits 32 bits)"},
      {R"([{"id":1e30,"weight":1,"reward":[]}])", R"(, row 1: "id": expected a number that fits 64 bits)"},
      {R"([{"id":1,"weight":1,"reward":null}])", R"(, row 1: "reward": expected an array)"},
      {R"([{"id":1,"weight":1,"reward":[{"itemID":1}]}])", R"(, row 1: "reward": "itemCnt" is missing)"},
      {R"([{"id":3,"weight":1,"reward":[]},{"id":3,"weight":2,"reward":[]}])",
       ", row 2: the key 3 is repeated"},
  };
  const std::string file = "game_tbpinata_reward";
  for (const auto& [json, problem] : cases) {
    EXPECT_THAT([&] { With(file, json); }, ThrowsMessage<SerializationError>(file + problem));
  }
}

TEST(TableTest, LongColumnsKeepTheirRangeAndFlagsAreNotNumbers) {
  // Left open at the flag, so that the two endings differ only in true and 1.
  const std::string row = R"([{"Id":1,"Name":"","Level":0,"StartTime":4102444800,"EndTime":0,"IsLoop":)";
  EXPECT_EQ(With("activity_tbactivityconfig", row + "true}]").TbActivityConfig[1].StartTime, 4102444800);
  EXPECT_THROW(With("activity_tbactivityconfig", row + "1}]"), SerializationError);
}

TEST(RewardTextTest, EachColumnForgivesItsOwnMistakes) {
  const Tables tables = With("pack_tbgameprop", R"([
      {"Id":1001,"Name":"","PropType":1,"PicName":"","UnLockLevel":0,"ShopPicName":""},
      {"Id":1011,"Name":"","PropType":1,"PicName":"","UnLockLevel":0,"ShopPicName":""}])");
  // Dropped in turn: a zero count, no number, an unknown item, and three parts.
  EXPECT_EQ(ParseDailyGift("1001,0;x;9999,1;1001,2,3;1011,2", tables.TbGameProp), (Awards{{1011, 2}}));
  EXPECT_EQ(ParseFirstAdBonus("1001,50 ;;1001,50,1;9999,1;1011,1", tables.TbGameProp),
            (Awards{{1001, 50}, {1011, 1}}));
  EXPECT_EQ(ParseLoginReward("x,1;1001;1011,y;1012,3"), (Awards{{1001, 0}, {1011, 0}, {1012, 3}}));
  // Without a comma, the first four digits are the item and the rest its count: "100150" gives 50
  // of 1001.
  EXPECT_EQ(ParseMissionChest("100150;1001;1001,0;1011,1"), (Awards{{1001, 50}, {1011, 1}}));
  EXPECT_EQ(ParseChestItem("1011,0"), std::nullopt);
  EXPECT_EQ(ParseChestItem("1012"), std::nullopt);
  EXPECT_EQ(ParseChestItem("x,2,3"), std::nullopt);
  // A third part is ignored here, where ParseDailyGift drops the whole entry.
  EXPECT_EQ(ParseChestItem("1012,2,5"), (AwardItem{1012, 2}));
  EXPECT_EQ(PairAwards(std::vector{1001, 1011, 1012}, std::vector{100, 2}), (Awards{{1001, 100}, {1011, 2}}));
}

}  // namespace
}  // namespace purlwick::cfg
