// The save files, by their names in the "SaveData" folder.
#pragma once

namespace purlwick {

// A save is looked up by the text, not by the constant's name, so the constants may be renamed but
// a changed text would no longer find the player's old record. The texts all differ; two equal
// ones would make two records share a file.
struct ModelStringConfig {
  static constexpr char USER_MODEL[] = "UserModel";
  static constexpr char USER_SETTING[] = "UserSetting";
  static constexpr char PROP_MODEL[] = "PropModel";
  static constexpr char LEVEL_MODEL[] = "LevelModel";
  static constexpr char ACTIVITY_DATA[] = "ActivityData";
  static constexpr char AD_DATA[] = "AdData";
  static constexpr char GRT_EVENT_DATA[] = "GrtEventData";
  // This text repeats the constant's name in capitals while others, such as DailyStreakData, do
  // not. Making the style uniform would change the file names.
  static constexpr char DAILY_REWARD[] = "DAILY_REWARD";
  static constexpr char DAILY_CHALLENGE[] = "DAILY_CHALLENGE";
  static constexpr char DAILY_STREAK[] = "DailyStreakData";
  static constexpr char FENNOW_CUP[] = "FennowCupData";
  static constexpr char FENNOW_FLIGHT[] = "FennowFlightData";
  static constexpr char REWARD_CACHE[] = "RewardCache";
  static constexpr char SHOP_DATA[] = "ShopData";
  static constexpr char UNINSTALL_RETENTION[] = "UNINSTALL_RETENTION";
  static constexpr char ATTGUIDE_CACHE_DATA[] = "ATTGUIDE_CACHE_DATA";
  static constexpr char COLLECT_ACT_DATA[] = "COLLECT_ACT_DATA";
  static constexpr char BUBBLE_ITEM_DATA[] = "BUBBLE_ITEM_DATA";
  static constexpr char DAILY_MISSION_DATA[] = "DAILY_MISSION_DATA";
  static constexpr char JOURNEY_DATA[] = "JOURNEY_DATA";
  // A separate name from JOURNEY_DATA, so the two records do not overwrite each other.
  static constexpr char JOURNEY_NEW_DATA[] = "JOURNEY_NEW_DATA";
  static constexpr char PINATA_DATA[] = "PINATA_DATA";
  static constexpr char DAILY_FIRST_AD_BONUS[] = "DAILY_FIRST_AD_BONUS";
  static constexpr char ACHIEVEMENT_DATA[] = "ACHIEVEMENT_DATA";
  static constexpr char AGE_SURVEY_DATA[] = "AGE_SURVEY_DATA";
  static constexpr char LEVEL_HINT_DATA[] = "LEVEL_HINT_DATA";
};

}  // namespace purlwick
