// The ad placements, as the ad manager and analytics know them.
#pragma once

namespace purlwick {

// Each constant pairs a C++ name with the text of one placement, and the text is what leaves the
// program as an id. The two often differ: ClearCache holds "space_out_clear_bar" and SUCCESS holds
// "inter_next_start", so neither can be worked out from the other. Renaming a constant touches
// code alone, while editing a string changes the id itself, and a lookup by the old text no longer
// matches. Case counts too, as in "Rewarded1" beside "reward_hint". The members are static
// constexpr arrays, so they are used without an object, need no definition elsewhere, and turn
// into std::string where a request's ad_id asks for one.
struct AdUnitIdConst {
  static constexpr char BANNER1[] = "banner_game";
  static constexpr char INTETSTITIAL1[] = "Interstitial1";
  static constexpr char REWARDED1[] = "Rewarded1";
  static constexpr char CONTINUEGAME[] = "continueGame";
  static constexpr char GETMAGIC[] = "getMagic";
  static constexpr char GETTIMER[] = "getTimer";
  static constexpr char GETUNDO[] = "getUndo";
  static constexpr char GetMoreLives[] = "GetMoreLives";
  static constexpr char ClearCache[] = "space_out_clear_bar";
  static constexpr char GameWIN[] = "success_double_coin";
  static constexpr char CollectReward1[] = "collect_stage_reward";
  static constexpr char CollectReward2[] = "collect_final_reward";
  static constexpr char DAILY_GIFT[] = "reward_daily_gift";
  static constexpr char LOGIN_7_REWARD[] = "login_double";
  static constexpr char LUCKY_SPIN[] = "reward_wheel_spin";
  static constexpr char REWARD_MAGENT[] = "reward_magent";
  static constexpr char REWARD_CLAW[] = "reward_claw";
  static constexpr char REWARD_SHRINKER[] = "reward_shrinker";
  static constexpr char REWARD_HINT[] = "reward_hint";
  static constexpr char LEVELCOMPLETE_DOUBLE_COIN[] = "win_double";
  static constexpr char LEVELCOMPLETE_CHEST_DOUBLE[] = "chest_double";
  static constexpr char DAILY_CHALLENGE_REWARD[] = "reward_daily_challenge_time";
  static constexpr char DAILY_STREAK[] = "daily_streak";
  static constexpr char GAME_RV_BUBBLE[] = "game_rv_bubble";
  static constexpr char FENNOW_REWARD[] = "reward_fennow";
  static constexpr char JOURNEY_BOX_REWARD[] = "reward_Journey_box";
  static constexpr char FENNOW_FLIGHT_REWARD[] = "reward_fennow_flight";
  static constexpr char PIGGY_BANK[] = "reward_piggy_bank";
  static constexpr char MAP_HOLE[] = "map_hole";
  static constexpr char DAILY_MISSIONS[] = "daily_missions";
  static constexpr char PINATA_REWARD[] = "pinata_reward";
  static constexpr char BOMB_CONTINUE[] = "bomb_continue";
  static constexpr char GAMESTART[] = "inter_home_start";
  static constexpr char GAMERESTART[] = "inter_restart";
  static constexpr char SUCCESS[] = "inter_next_start";
  static constexpr char LEVELBANNER[] = "levelBanner";
  static constexpr char DC_INTETSTITIAL_SUCCESS[] = "inter_challenge_next";
};

}  // namespace purlwick
