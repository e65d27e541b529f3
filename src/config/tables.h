// The registry of all design data. ConfigLoadManager builds and owns the game's, and hands it out
// read-only: `ConfigLoadManager::Instance().m_Tables().TbGameProp.GetOrDefault(id)`.
#pragma once

#include <optional>

#include "base/json.h"
#include "config/activity.h"
#include "config/competitions.h"
#include "config/game.h"
#include "config/journey.h"
#include "config/missions.h"
#include "config/pack.h"
#include "config/push_config.h"

namespace purlwick::cfg {

// One member for each table, loaded together by the constructor and then read by member name. A
// member's name may differ from its record's: Entries links them, as it does TbcolorTiming and
// "Game.color_timing". The object can't be copied, because Table allows moves only.
class Tables {
 public:
  // From a file's name, without extension, to its document.
  using Loader = std::function<std::optional<Json>(const std::string& file)>;

  // Asks for each of `FileNames` once, in order. Throws SerializationError, naming the file, at the
  // first one that is missing or malformed.
  explicit Tables(const Loader& loader);

  // Needs no loaded tables, so the files can be listed before the first one is fetched.
  static const std::vector<std::string>& FileNames();

  // A value of the constants table.
  int Constant(std::string_view key, int fallback) const;

  Pack::TbGameProp TbGameProp;
  // These three share one row type. They are still in the load list, so a missing file for one of
  // them stops the load like that of another table.
  Pack::TbUnused TbShopPack;
  Pack::TbUnused TbPurchaseItem;
  Pack::TbUnused TbPurchaseItemAndroid;
  Pack::TbGiftBox TbGiftBox;
  Pack::TbLevelChest TbLevelChest;
  Pack::TbHardRank TbHardRank;
  // Keyed by text; Constant looks its values up here.
  Pack::TbCommon TbCommon;
  Pack::TbElementLevel TbElementLevel;
  Pack::TbDailyReward TbDailyReward;
  Pack::TbDcObstacle TbDcObstacle;
  Pack::TbProductConfig TbProductConfig;
  Pack::TbLoadingText TbLoadingText;
  Pack::TbLevelChest3 TbLevelChest3;
  Pack::TbLevelChestInterval TbLevelChestInterval;
  Pack::TbWinText TbWinText;

  PushConfig::TbPushConfigItem TbPushConfigItem;

  // By level group. Only the Android tables are consulted.
  std::array<Game::TbLevelDifficulty, kLevelGroupCount> TbAndroid, TbIOS;
  Game::Tbcolor_timing TbcolorTiming;
  Game::Tbpinata_reward TbpinataReward;
  Game::TbLoading_text2 TbLoadingText2;
  // One row type serves both situation texts, but each table has a file of its own:
  // game_tbstart_text and game_tbwin_text2.
  Game::TbSituationText TbstartText;
  Game::TbSituationText TbwinText2;

  Activity::TbActivityConfig TbActivityConfig;
  Activity::TbColorCollected TbColorCollected;
  Activity::TbLuckySpin TbLuckySpin;
  Activity::TbDailyGift TbDailyGift;
  // Several collect tables share this type, so the compiler can't notice two of them swapped in
  // Entries. The name given there decides which rows end up in which member.
  Activity::TbCollectStage TbActivityCollect;
  Activity::TbCollectStage TbActivityCollect2;
  Activity::TbDailyStreak TbDailyStreak;
  Activity::TbCollectStage TbActivityCollect2New;
  Activity::TbCollectStage TbActivityCollectNew;
  Activity::TbRobotName TbRobotName;
  Activity::TbRankReward TbRankReward;
  Activity::TbRobotScore TbRobotInitial;
  Activity::TbRobotScore TbRobotStep;
  Activity::TbRobotScore TbRobotStep250;
  Activity::TbMissionData TbMissionData;
  Activity::TbMissionRewards TbMissionRewards;
  Activity::TbMissionNote TbMissionNote;
  Activity::TbJourneyLevel TbJourneyLevel;
  Activity::TbJourneyPaper TbJourneyPaper;
  Activity::TbJourneyReward TbJourneyReward;
  Activity::Tbcollect_reward_endless TbcollectRewardEndless;
  Activity::Tbdaily_first_ad_bonus TbdailyFirstAdBonus;
  Activity::Tbrace_reward TbraceReward;
  Activity::Tbrace_rebot_time TbraceRebotTime;
  Activity::Tbrank_robot_auto TbrankRobotAuto;
  Activity::Tbrank_league TbrankLeague;
  Activity::Tbachi_target TbachiTarget;
  Activity::Tbmission_order TbmissionOrder;
  Activity::TbCollectStage TbcollectReward5;
  Activity::TbCollectStage TbcollectReward6;
  // The season tables reuse the row types of the plain journey tables. Entries gives each a key
  // suffix, the same for a season's levels and rewards: "_4" for beach, "_1" for desert, "_3" for
  // garden and "_2" for wanju.
  Activity::TbJourneyLevel TbjourneySeasonLevelBeach;
  Activity::TbJourneyLevel TbjourneySeasonLevelDesert;
  Activity::TbJourneyLevel TbjourneySeasonLevelGarden;
  Activity::TbJourneyLevel TbjourneySeasonLevelWanju;
  Activity::TbJourneyReward TbjourneySeasonRewardBeach;
  Activity::TbJourneyReward TbjourneySeasonRewardDesert;
  Activity::TbJourneyReward TbjourneySeasonRewardGarden;
  Activity::TbJourneyReward TbjourneySeasonRewardWanju;
  Activity::Tbhot_Update_Res TbhotUpdateRes;
  Activity::Tbcollect_json_time TbcollectJsonTime;
  Activity::TbCollectStage TbcollectReward7;
  Activity::TbCollectStage TbcollectReward8;

 private:
  // Tables with different rows are different types, and the common base lets one list hold them
  // all. The reference points into the Tables object that made the entry.
  struct Entry {
    TableName name;
    TableBase& table;
  };

  // Leaves the tables empty. It is private, so outside code has to go through the loader;
  // FileNames uses it.
  Tables() = default;
  // Not const, because the constructor fills the tables through these references.
  std::vector<Entry> Entries();
};

}  // namespace purlwick::cfg
