/*
 * Ties each record name to the member that holds its rows, and loads the design data from that one
 * list. The constructor walks the list from top to bottom, asks the loader for each file and lets
 * the table read the document. FileNames walks the same list for the names alone, so the two agree
 * on the files and their order. A new table needs both a member in the class and a line in the
 * list; a member without a line stays empty.
 */
#include "config/tables.h"

namespace purlwick::cfg {

// The entries refer to members of this very object, so the list must not be used after the object
// is gone.
std::vector<Tables::Entry> Tables::Entries() {
  // The spelling of a name matters twice: File lowers its case, but TypeId hashes it as written.
  // Changing "hot_Update_Res" to lower case would keep the file name and alter the type id. The
  // second text in some entries is the key suffix that Table::Read passes on to the row reader.
  return {
      {{"Pack.GameProp"}, TbGameProp},
      {{"Pack.ShopPack"}, TbShopPack},
      {{"Pack.PurchaseItem"}, TbPurchaseItem},
      {{"Pack.PurchaseItemAndroid"}, TbPurchaseItemAndroid},
      {{"PushConfig.PushConfigItem"}, TbPushConfigItem},
      {{"Activity.ActivityConfig"}, TbActivityConfig},
      {{"Activity.ColorCollected"}, TbColorCollected},
      {{"Activity.LuckySpin"}, TbLuckySpin},
      {{"Activity.DailyGift"}, TbDailyGift},
      {{"Pack.GiftBox"}, TbGiftBox},
      {{"Pack.LevelChest"}, TbLevelChest},
      {{"Pack.HardRank"}, TbHardRank},
      {{"Pack.Common"}, TbCommon},
      {{"Pack.ElementLevel"}, TbElementLevel},
      {{"Pack.DailyReward"}, TbDailyReward},
      {{"Pack.DcObstacle"}, TbDcObstacle},
      {{"Pack.ProductConfig"}, TbProductConfig},
      {{"Pack.LoadingText"}, TbLoadingText},
      {{"Activity.ActivityCollect"}, TbActivityCollect},
      {{"Activity.ActivityCollect2"}, TbActivityCollect2},
      {{"Activity.DailyStreak"}, TbDailyStreak},
      {{"Activity.ActivityCollect2New"}, TbActivityCollect2New},
      {{"Activity.ActivityCollectNew"}, TbActivityCollectNew},
      {{"Game.IOS0"}, TbIOS[0]},
      {{"Game.Android0"}, TbAndroid[0]},
      {{"Game.IOS1"}, TbIOS[1]},
      {{"Game.Android1"}, TbAndroid[1]},
      {{"Activity.RobotName"}, TbRobotName},
      {{"Activity.RankReward"}, TbRankReward},
      {{"Activity.RobotInitial"}, TbRobotInitial},
      {{"Activity.RobotStep"}, TbRobotStep},
      {{"Activity.RobotStep250"}, TbRobotStep250},
      {{"Pack.LevelChest3"}, TbLevelChest3},
      {{"Pack.LevelChestInterval"}, TbLevelChestInterval},
      {{"Activity.MissionData"}, TbMissionData},
      {{"Pack.WinText"}, TbWinText},
      {{"Activity.MissionRewards"}, TbMissionRewards},
      {{"Activity.MissionNote"}, TbMissionNote},
      {{"Activity.JourneyLevel"}, TbJourneyLevel},
      {{"Activity.JourneyPaper"}, TbJourneyPaper},
      {{"Activity.JourneyReward"}, TbJourneyReward},
      {{"Game.color_timing"}, TbcolorTiming},
      {{"Activity.collect_reward_endless"}, TbcollectRewardEndless},
      {{"Activity.daily_first_ad_bonus"}, TbdailyFirstAdBonus},
      {{"Game.pinata_reward"}, TbpinataReward},
      {{"Activity.race_reward"}, TbraceReward},
      {{"Activity.race_rebot_time"}, TbraceRebotTime},
      {{"Game.IOS2"}, TbIOS[2]},
      {{"Game.Android2"}, TbAndroid[2]},
      {{"Game.IOS3"}, TbIOS[3]},
      {{"Game.Android3"}, TbAndroid[3]},
      {{"Game.Loading_text2"}, TbLoadingText2},
      {{"Activity.rank_robot_auto"}, TbrankRobotAuto},
      {{"Activity.rank_league"}, TbrankLeague},
      {{"Game.start_text"}, TbstartText},
      {{"Game.win_text2"}, TbwinText2},
      {{"Activity.achi_target"}, TbachiTarget},
      {{"Activity.mission_order"}, TbmissionOrder},
      {{"Activity.collect_reward_5"}, TbcollectReward5},
      {{"Activity.collect_reward_6"}, TbcollectReward6},
      {{"Game.IOS4"}, TbIOS[4]},
      {{"Game.Android4"}, TbAndroid[4]},
      {{"Game.IOS5"}, TbIOS[5]},
      {{"Game.Android5"}, TbAndroid[5]},
      {{"Game.IOS6"}, TbIOS[6]},
      {{"Game.Android6"}, TbAndroid[6]},
      {{"Game.IOS7"}, TbIOS[7]},
      {{"Game.Android7"}, TbAndroid[7]},
      {{"Activity.journey_season_level_beach", "_4"}, TbjourneySeasonLevelBeach},
      {{"Activity.journey_season_level_desert", "_1"}, TbjourneySeasonLevelDesert},
      {{"Activity.journey_season_level_garden", "_3"}, TbjourneySeasonLevelGarden},
      {{"Activity.journey_season_level_wanju", "_2"}, TbjourneySeasonLevelWanju},
      {{"Activity.journey_season_reward_beach", "_4"}, TbjourneySeasonRewardBeach},
      {{"Activity.journey_season_reward_desert", "_1"}, TbjourneySeasonRewardDesert},
      {{"Activity.journey_season_reward_garden", "_3"}, TbjourneySeasonRewardGarden},
      {{"Activity.journey_season_reward_wanju", "_2"}, TbjourneySeasonRewardWanju},
      {{"Game.IOS8"}, TbIOS[8]},
      {{"Game.Android8"}, TbAndroid[8]},
      {{"Game.IOS9"}, TbIOS[9]},
      {{"Game.Android9"}, TbAndroid[9]},
      {{"Game.IOS10"}, TbIOS[10]},
      {{"Game.Android10"}, TbAndroid[10]},
      {{"Game.IOS11"}, TbIOS[11]},
      {{"Game.Android11"}, TbAndroid[11]},
      {{"Game.IOS12"}, TbIOS[12]},
      {{"Game.Android12"}, TbAndroid[12]},
      {{"Game.Android13"}, TbAndroid[13]},
      {{"Game.IOS13"}, TbIOS[13]},
      {{"Game.Android14"}, TbAndroid[14]},
      {{"Game.IOS14"}, TbIOS[14]},
      {{"Game.Android15"}, TbAndroid[15]},
      {{"Game.IOS15"}, TbIOS[15]},
      {{"Activity.hot_Update_Res"}, TbhotUpdateRes},
      {{"Activity.collect_json_time"}, TbcollectJsonTime},
      {{"Activity.collect_reward_7"}, TbcollectReward7},
      {{"Activity.collect_reward_8"}, TbcollectReward8},
  };
}

// An exception from here means that no Tables object comes into being, so no caller can see a
// half-filled set.
Tables::Tables(const Loader& loader) {
  // The binding is const, but `table` is a reference, so Read can still change the member behind
  // it.
  for (const auto& [name, table] : Entries()) {
    const std::optional<Json> document = loader(name.File());
    // Only an empty optional counts as missing. A document that is an empty array loads as a table
    // without rows.
    if (!document) throw SerializationError(name.File() + ": the file is missing");
    table.Read(name, *document);
  }
}

const std::vector<std::string>& Tables::FileNames() {
  // Built once, on the first call; later calls return the same list, so callers may keep the
  // reference.
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names;
    // Entries needs an object to refer to, so this makes one with empty tables through the private
    // constructor. No loader is involved, and the object can go once the names are copied out.
    Tables tables;
    for (const Entry& entry : tables.Entries()) names.push_back(entry.name.File());
    return names;
  }();
  return files;
}

int Tables::Constant(std::string_view key, int fallback) const {
  const Pack::Common* row = TbCommon.GetOrDefault(key);
  // The fallback stands in for a missing row only: a row whose AndroidDefault is 0 gives 0.
  return row ? row->AndroidDefault : fallback;
}

}  // namespace purlwick::cfg
