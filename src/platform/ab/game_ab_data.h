// Every remotely tuned number and switch. A field's name is its remote key (misspellings included), and its
// initial value holds when the service has none. AbTestManager owns the current record.
#pragma once

#include <algorithm>
#include <string>

#include "base/record.h"
#include "platform/ab/fixed_switches.h"

namespace purlwick {

// A plain record of raw remote values, with accessors that make them fit for use. Numbers are
// clamped from below, switches compare with one exact value, and finished experiments ignore the
// record and answer from FixedSwitches. The fields stay as they were received, so ToString and the
// debug tools show the raw value where an accessor may answer with a corrected one.
struct GameAbData {
  // High enough that play does not reach it in practice, so banners stay away until the service
  // sends a lower level.
  static constexpr int DefaultBannerStartLevel = 999999999;

  int inter_start = 15;
  int inter_cd = 60;
  int ad_sound_mute = 0;
  // LevelGroup does not consult this one, and its default is 0 rather than -1.
  int level_group_3 = 0;
  // In this field and the next three, -1 stands for not being in the experiment. A default of 0
  // would count as membership and hide the older groups from LevelGroup.
  int level_group_4 = -1;
  int level_group_5 = -1;
  int level_group_6 = -1;
  int level_group_7 = -1;
  int banner_start = DefaultBannerStartLevel;
  int vibration_default_switch = 0;
  int inter_start_time = 900;
  // The unlock level, then the challenge level. DcUnlockLevel and DcChallengeLevel repeat 30 and
  // 51 as fallbacks, so a change here belongs there too.
  std::string challenge_level = "30,51";
  int daily_challenge_reward = 50;
  int challenge_add_time = 60;
  int daily_challenge_timer_cost = 70;
  int collect_open_level = 13;
  int collect_appear_level = 6;
  int collect_grand_prize = 300;
  int collect_item_min = 2;
  int collect_item_max = 4;
  int rank_league_ab_1 = 0;
  int race_switch = 0;
  int race_switch_1 = 0;
  int game_rv_bubble_swtich_1 = 0;
  int level_end_text = 0;
  int achievement_exp = 0;
  int piggy_switch_1 = 0;
  int low_device_opt = 0;
  // IsDailyMissions does not read this field but answers from FixedSwitches; IsDailyMissionsTest
  // reads the next one.
  int daily_missions = 0;
  int daily_missions_1 = 0;
  int user_age = 0;
  int level_hint_ab = 0;
  int hint_unlimited_ab = 0;
  int pinata_switch_1 = 0;
  int bgm_style = 0;
  int fennow_animation = 0;
  int booster_anim_switch = 0;
  int hard_level_show = 0;
  std::string level_replace;
  int level_adjust_easier = 3;
  int level_adjust_harder = 2;
  int level_adjust_start = 19;
  int journey_switch_1 = 0;
  // On by default, though IsOpenWinText takes its answer from FixedSwitches and not from here.
  int win_text = 1;
  int settlement_stats_switch = 0;
  int settle_anim_speed_ab = 0;
  int sound_game_start = 0;
  int sound_piece_remove = 0;
  int color_complete_switch = 0;
  int sound_drag = 0;
  int collect_switch_2 = 0;
  int colletc_switch_3 = 0;
  int move_hint_switch = 0;
  int good_frequency_iq_merge = 0;
  int game_play_info = 0;
  // The loops over the fields go by this list. A field declared above but left out here would keep
  // its default: it would not be fetched, overridden, listed for the debug tools or printed.
  PURLWICK_FIELDS(GameAbData, inter_start, inter_cd, ad_sound_mute, level_group_3, level_group_4,
                  level_group_5, level_group_6, level_group_7, banner_start, vibration_default_switch,
                  inter_start_time, challenge_level, daily_challenge_reward, challenge_add_time,
                  daily_challenge_timer_cost, collect_open_level, collect_appear_level, collect_grand_prize,
                  collect_item_min, collect_item_max, rank_league_ab_1, race_switch, race_switch_1,
                  game_rv_bubble_swtich_1, level_end_text, achievement_exp, piggy_switch_1, low_device_opt,
                  daily_missions, daily_missions_1, user_age, level_hint_ab, hint_unlimited_ab,
                  pinata_switch_1, bgm_style, fennow_animation, booster_anim_switch, hard_level_show,
                  level_replace, level_adjust_easier, level_adjust_harder, level_adjust_start,
                  journey_switch_1, win_text, settlement_stats_switch, settle_anim_speed_ab, sound_game_start,
                  sound_piece_remove, color_complete_switch, sound_drag, collect_switch_2, colletc_switch_3,
                  move_hint_switch, good_frequency_iq_merge, game_play_info)

  // "{inter_start=15,inter_cd=60,...}"
  std::string ToString() const;

  // Ads.
  int GameplayEntryInterstitialStartLevel() const { return std::max(inter_start, 1); }
  // A negative cooldown counts as none. The remote number is in whole seconds, so 60 becomes 60.0.
  float GameplayEntryInterstitialCooldownSeconds() const { return static_cast<float>(std::max(inter_cd, 0)); }
  float GameplayEntryInterstitialStartTimeSeconds() const {
    return static_cast<float>(std::max(inter_start_time, 0));
  }
  // Levels count from 1, so a remote 0 or -5 means from the first level on.
  int BannerStartLevel() const { return std::max(banner_start, 1); }

  // Levels and difficulty. The newest level-group experiment that the player is in decides.
  int LevelGroup() const;
  bool IsDeadGameCheckEnabled() const;
  // This looks at its own experiment alone, whatever LevelGroup answers: with 7 at 3 and 6 at 10,
  // LevelGroup gives 3 and this is still true.
  bool IsOpenBombTimer() const { return level_group_6 == 10; }
  // A negative step counts as 0, so it cannot turn an easing into its opposite.
  int LevelAdjustEasier() const { return std::max(level_adjust_easier, 0); }
  int LevelAdjustHarder() const { return std::max(level_adjust_harder, 0); }
  int LevelAdjustStart() const { return std::max(level_adjust_start, 0); }

  // Daily challenge.
  int DcUnlockLevel() const;
  // Unlike its neighbours this is not clamped: a number that parses is passed on as it is, even a
  // negative one.
  int DcChallengeLevel() const;
  // Held at 0 or more, so that a bad remote value cannot turn a reward into a deduction.
  int DailyChallengeReward() const { return std::max(daily_challenge_reward, 0); }
  int ChallengeAddTime() const { return std::max(challenge_add_time, 0); }
  // A negative price becomes 0, which makes the purchase free instead of paying the player.
  int ChallengeTimerCost() const { return std::max(daily_challenge_timer_cost, 0); }

  // Collect event.
  int CollectTimerMode() const { return IsOpenCollect() ? colletc_switch_3 : 0; }
  // Only 1 and 2 open the event. A value of 3 leaves it closed, and CollectTimerMode then answers
  // 0 instead of passing on the 3.
  bool IsOpenCollect() const { return colletc_switch_3 == 1 || colletc_switch_3 == 2; }
  // The mode is nonzero exactly when the event is open, so this agrees with IsOpenCollect for
  // every value of the field.
  bool IsCollectTimedActivity() const { return CollectTimerMode() != 0; }
  int CollectUnlockLevel() const { return std::max(collect_open_level, 1); }
  // May be 0, unlike the unlock level, which is at least 1. By default the event appears at level
  // 6 and unlocks at 13.
  int CollectAppearLevel() const { return std::max(collect_appear_level, 0); }
  int CollectGrandPrize() const { return std::max(collect_grand_prize, 0); }
  int CollectItemMin() const { return std::max(collect_item_min, 0); }
  int CollectItemMax() const { return std::max(collect_item_max, 0); }

  // Features and presentation.
  bool IsVibrationDefaultOn() const { return vibration_default_switch == 1; }
  // As with the switches that follow, only the value 1 turns it on; 2 or -1 counts as off. The
  // older race_switch plays no part.
  bool IsOpenRace() const { return race_switch_1 == 1; }
  bool IsOpenAchievement() const { return achievement_exp == 1; }
  bool IsOpenPiggyBank() const { return piggy_switch_1 == 1; }
  bool IsOpenLowDeviceOpt() const { return low_device_opt == 1; }
  bool IsDailyMissionsTest() const { return daily_missions_1 == 1; }
  bool IsOpenAgeSurvey() const { return user_age == 1; }
  bool IsOpenLevelHint() const { return level_hint_ab == 1; }
  bool IsOpenBoosterAnim() const { return booster_anim_switch == 1; }
  bool HardLevelShow() const { return hard_level_show == 1; }
  bool IsJourneyNewExperiment() const { return journey_switch_1 == 1; }
  bool IsOpenSettlementStats() const { return settlement_stats_switch == 1; }
  bool IsOpenSettleAnimSpeedUp() const { return settle_anim_speed_ab == 1; }
  bool IsColorCompleteEnabled() const { return color_complete_switch == 1; }
  bool IsOpenMoveHint() const { return move_hint_switch == 1; }
  // A number and not a switch, so values above 1 reach the caller. IsGoodFrequency and
  // GoodFrequencyIqab are separate and come from FixedSwitches.
  int GoodFrequencyIqMerge() const { return std::max(good_frequency_iq_merge, 0); }

  // Finished experiments.
  static bool IsFirstSessionNoAd() { return Fixed().IsFirstSessionNoAd; }
  // The accessors from here on are static and need no record. They read the shared switches at
  // each call, so a value changed by a test shows at once, without a rebuild and without
  // AbUpdated.
  static int AdTip() { return Fixed().AdTip; }
  // The remote ad_sound_mute has no influence on this answer.
  static bool ShouldMuteGameAudioForAd() { return Fixed().ShouldMuteGameAudioForAd; }
  static bool IsGameplayEntryInterstitialTimeStartType() {
    return Fixed().IsGameplayEntryInterstitialTimeStartType;
  }
  static int AdSessionFirstAd() { return Fixed().AdSessionFirstAd; }
  static bool IsTestInterCdRv() { return Fixed().IsTestInterCdRv; }
  // Fixed as well, whatever arrives in fennow_animation.
  static bool IsOpenFennowAnimation() { return Fixed().IsOpenFennowAnimation; }
  static bool IsOpenBallFighlight() { return Fixed().IsOpenBallFighlight; }
  static bool IsOpenPinata() { return Fixed().IsOpenPinata; }
  static bool IsOpenLevel5NoTimerFennow() { return Fixed().IsOpenLevel5NoTimerFennow; }
  static bool IsOpenRVBublle() { return Fixed().IsOpenRVBublle; }
  static bool IsRvBubbleWatchThreshold() { return Fixed().IsRvBubbleWatchThreshold; }
  static bool IsOpenRank() { return Fixed().IsOpenRank; }
  static bool IsOpenRankLeague() { return Fixed().IsOpenRankLeague; }
  // A number in spite of its name, and independent of the remote rank_league_ab_1.
  static int GetRankLeageAb() { return Fixed().GetRankLeageAb; }
  static bool IsOpenDailyStreak() { return Fixed().IsOpenDailyStreak; }
  // The remote collect_switch_2 is not read here; the collect event goes by colletc_switch_3.
  static bool IsCollectSwitch2() { return Fixed().IsCollectSwitch2; }
  static bool IsTestDropAudio() { return Fixed().IsTestDropAudio; }
  static bool IsOpenJourney() { return Fixed().IsOpenJourney; }
  static bool IsOpenLoadingTextTest() { return Fixed().IsOpenLoadingTextTest; }
  static bool IsOpenLoadingTextStress() { return Fixed().IsOpenLoadingTextStress; }
  static bool IsOpenNoAds() { return Fixed().IsOpenNoAds; }
  static bool IsOpenDc() { return Fixed().IsOpenDc; }
  static bool IsGoodFrequency() { return Fixed().IsGoodFrequency; }
  static bool IsOpenHalfwayPrompt() { return Fixed().IsOpenHalfwayPrompt; }
  static bool IsOpenLevelStartText() { return Fixed().IsOpenLevelStartText; }
  static bool IsOpenLevelStartText2() { return Fixed().IsOpenLevelStartText2; }
  static bool IsOpenStreakTips() { return Fixed().IsOpenStreakTips; }
  static bool IsOpenMiniLevelMap() { return Fixed().IsOpenMiniLevelMap; }
  static bool IsDailyMissions() { return Fixed().IsDailyMissions; }
  static bool IsFourColumnBoosterHud() { return Fixed().IsFourColumnBoosterHud; }
  static bool IsDailyFirstAdBonus() { return Fixed().IsDailyFirstAdBonus; }
  static bool IsOpenWinText() { return Fixed().IsOpenWinText; }
  // A remote level_end_text of 1 does not switch this on.
  static bool IsOpenLevelEndText() { return Fixed().IsOpenLevelEndText; }
  static bool CanShowCompleteWinText() { return Fixed().CanShowCompleteWinText; }
  static int WinPage() { return Fixed().WinPage; }
  static bool IsGameplayEntryInterstitialSettlementPosition() {
    return Fixed().IsGameplayEntryInterstitialSettlementPosition;
  }
  static bool IsOpenDifficulty() { return Fixed().IsOpenDifficulty; }
  static int MapHole() { return Fixed().MapHole; }
  // Neither this nor IsOpenPinata reads the remote pinata_switch_1.
  static int PinataSwitch1() { return Fixed().PinataSwitch1; }
  static int GoodFrequencyIqab() { return Fixed().GoodFrequencyIqab; }
  static bool IsAndroid() { return Fixed().IsAndroid; }

 private:
  // Const, so the accessors can only read; a test changes the switches through
  // FixedSwitches::Current(). What it changes stays changed for the rest of the process unless it
  // is put back.
  static const FixedSwitches& Fixed() { return FixedSwitches::Current(); }
};

}  // namespace purlwick
