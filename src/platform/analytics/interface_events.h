// The analytics events of screens, dialogs and buttons. A source is what lay underneath.
#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/event.h"

namespace purlwick::analyze {

// A screen was entered.
struct ScrShow {
  static constexpr std::string_view Name = "scr_show";
  // Derived from a TextEnum of itself, so its Member type is its own. ScrNameGameScr and
  // SourceGameScr hold the same text, yet swapping the two in a call to ScrShow does not compile.
  struct ScrNameEnum : TextEnum<ScrNameEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ScrNameSplashScr{"splash_scr"};
    static constexpr Member ScrNameLoadingScr{"loading_scr"};
    static constexpr Member ScrNameHomepageScr{"homepage_scr"};
    static constexpr Member ScrNameGameScr{"game_scr"};
    static constexpr Member ScrNameGameEndScr{"game_end_scr"};
    static constexpr Member ScrNameStoreScr{"store_scr"};
    // Has no twin in SourceEnum below. Reporting this screen as a source takes a new member there
    // or the explicit string constructor.
    static constexpr Member ScrNameJourneyEndScr{"journey_end_scr"};
  };
  // When the home page is left for a level, the event reads scr_name "game_scr" and source
  // "homepage_scr".
  struct SourceEnum : TextEnum<SourceEnum> {
    using TextEnum::TextEnum;
    static constexpr Member SourceSplashScr{"splash_scr"};
    static constexpr Member SourceLoadingScr{"loading_scr"};
    static constexpr Member SourceHomepageScr{"homepage_scr"};
    static constexpr Member SourceGameScr{"game_scr"};
    static constexpr Member SourceGameEndScr{"game_end_scr"};
    static constexpr Member SourceStoreScr{"store_scr"};
  };

  ScrNameEnum ScrName{};
  // Left unset it is not sent, which suits a screen with nothing underneath.
  SourceEnum Source{};
  // The list decides what is sent and in which order, scr_name before source; a field that is
  // declared but not listed would not be reported.
  PURLWICK_FIELDS(ScrShow, ScrName, Source)
};

// A dialog opened.
struct DlgShow {
  static constexpr std::string_view Name = "dlg_show";
  // The set is open: a dialog without a constant can still be reported by building a DlgNameEnum
  // from a std::string. That constructor is explicit, so a bare text passed by mistake does not
  // compile.
  struct DlgNameEnum : TextEnum<DlgNameEnum> {
    using TextEnum::TextEnum;
    static constexpr Member DlgNameDailyGiftDlg{"daily_gift_dlg"};
    static constexpr Member DlgNameSpinDlg{"spin_dlg"};
    static constexpr Member DlgNameSettingsDlg{"settings_dlg"};
    static constexpr Member DlgNameRateUsDlg{"rate_us_dlg"};
    static constexpr Member DlgNameWelcomeDlg{"welcome_dlg"};
    static constexpr Member DlgNameBrWelcomeDlg{"br_welcome_dlg"};
    static constexpr Member DlgNameQuitDlg{"quit_dlg"};
    // Not every dialog text ends in _dlg, so the ending cannot be used to pick dialogs out of a
    // mix of screens and dialogs.
    static constexpr Member DlgNameLogin{"login"};
    static constexpr Member DlgNameIdfavisitDlg{"idfavisit_dlg"};
    static constexpr Member DlgNameChallengeTimerDlg{"challenge_timer_dlg"};
    static constexpr Member DlgNameChallengeAgainDlg{"challenge_again_dlg"};
    static constexpr Member DlgNameAttpushDlg{"attpush_dlg"};
    static constexpr Member DlgNameNoAdsDlg{"no_ads_dlg"};
    static constexpr Member DlgNameBackGift{"back_gift"};
    static constexpr Member DlgNameFeedback{"feedback"};
    static constexpr Member DlgNameChallengeWelcome{"challenge_welcome"};
    static constexpr Member DlgNameCollectWelcome{"collect_welcome"};
    static constexpr Member DlgNameCollectMain{"collect_main"};
    static constexpr Member DlgNameCollectGrandPrize{"collect_grand_prize"};
    static constexpr Member DlgNameCollectReward{"collect_reward"};
    static constexpr Member DlgNameDailyStreakLostDlg{"daily_streak_lost_dlg"};
    static constexpr Member DlgNameDailyStreakRvDlg{"daily_streak_rv_dlg"};
    static constexpr Member DlgNameDailyStreakDlg{"daily_streak_dlg"};
    // BtnClick has the source "collect_stage_reward_dlg", with the ending, so the texts of the two
    // events do not match as they stand.
    static constexpr Member DlgNameCollectStageReward{"collect_stage_reward"};
    static constexpr Member DlgNameRankMain{"rank_main"};
    static constexpr Member DlgNameRankReward{"rank_reward"};
    static constexpr Member DlgNameRankWelcome{"rank_welcome"};
    static constexpr Member DlgNameProfileDlg{"profile_dlg"};
    static constexpr Member DlgNameRankHelp{"rank_help"};
    static constexpr Member DlgNameJourneyWelcome{"journey_welcome"};
    // The underscore before the digit is in the text alone: texts are written out by hand and
    // cannot be worked out from the constants.
    static constexpr Member DlgNameJourneyGuide1{"journey_guide_1"};
    static constexpr Member DlgNameJourneyGuide2{"journey_guide_2"};
    static constexpr Member DlgNameJourneyGuide3{"journey_guide_3"};
    static constexpr Member DlgNameJourneyMain{"journey_main"};
    static constexpr Member DlgNameNoteDlg{"note_dlg"};
    static constexpr Member DlgNameJourneyBox{"journey_box"};
    // An identifier may not begin with a digit, but the text may; the DlgName prefix is what makes
    // the constant legal.
    static constexpr Member DlgName3in1Dlg{"3in1_dlg"};
    static constexpr Member DlgNameMission{"mission"};
    static constexpr Member DlgNameNoTimerTips{"no_timer_tips"};
    static constexpr Member DlgNameHalfTips{"half_tips"};
    static constexpr Member DlgNamePinataReward{"pinata_reward"};
    static constexpr Member DlgNameRaceWelcome{"race_welcome"};
    static constexpr Member DlgNameRaceGuide{"race_guide"};
    static constexpr Member DlgNameRaceMain{"race_main"};
    static constexpr Member DlgNameRaceReward{"race_reward"};
    static constexpr Member DlgNameAchievement{"achievement"};
    static constexpr Member DlgNameStuckDeathToast{"stuck_death_toast"};
    // The four endings here are the theme texts of JourneyStart, so "journey_welcome_" followed by
    // the theme gives the dialog: "sea" leads to "journey_welcome_sea". A further theme would need
    // its constant in both places.
    static constexpr Member DlgNameJourneyWelcomeDessert{"journey_welcome_dessert"};
    static constexpr Member DlgNameJourneyWelcomeSea{"journey_welcome_sea"};
    static constexpr Member DlgNameJourneyWelcomeToy{"journey_welcome_toy"};
    static constexpr Member DlgNameJourneyWelcomeGrass{"journey_welcome_grass"};
    static constexpr Member DlgNameJourneyEnd{"journey_end"};
    static constexpr Member DlgNameAgeDlg{"age_dlg"};
    static constexpr Member DlgNamePiggyDlg{"piggy_dlg"};
    static constexpr Member DlgNameHintDlg{"hint_dlg"};
    static constexpr Member DlgNamePiggyComplete{"piggy_complete"};
  };
  // Holds dialogs as well as screens, since a dialog can open over another one: rank_main is a
  // name above and a source here.
  struct SourceEnum : TextEnum<SourceEnum> {
    using TextEnum::TextEnum;
    static constexpr Member SourceHomepageScr{"homepage_scr"};
    static constexpr Member SourceGameScr{"game_scr"};
    static constexpr Member SourceGameEndScr{"game_end_scr"};
    // Matches no screen or dialog named above; PropertyChange has a source with the same text.
    static constexpr Member SourceUninstall{"uninstall"};
    static constexpr Member SourceRankMain{"rank_main"};
    static constexpr Member SourceJourneyMain{"journey_main"};
    static constexpr Member SourceJourneyLevel{"journey_level"};
    static constexpr Member SourceJourneyEndScr{"journey_end_scr"};
    static constexpr Member SourceRaceMain{"race_main"};
  };

  DlgNameEnum DlgName{};
  SourceEnum Source{};
  PURLWICK_FIELDS(DlgShow, DlgName, Source)
};

// A button was pressed.
struct BtnClick {
  static constexpr std::string_view Name = "btn_click";
  // Often says nothing of where the button stood; that is left to Source, so the two have to be
  // read together.
  struct BtnNameEnum : TextEnum<BtnNameEnum> {
    using TextEnum::TextEnum;
    static constexpr Member BtnNameLevelBtn{"level_btn"};
    static constexpr Member BtnNameSettingsBtn{"settings_btn"};
    static constexpr Member BtnNameSpinStart{"spin_start"};
    // The _ad ending keeps this press apart from the plain spin_start, so the two are counted
    // separately. The daily gift pair below works the same way.
    static constexpr Member BtnNameSpinStartAd{"spin_start_ad"};
    static constexpr Member BtnNameDailyGiftOpen{"daily_gift_open"};
    static constexpr Member BtnNameDailyGiftOpenAd{"daily_gift_open_ad"};
    // Nine constants in a grid: mag, claw and shr, each with use, coin and ad. A further booster
    // would take three more, as hint does below.
    static constexpr Member BtnNameLevelMagUse{"level_mag_use"};
    static constexpr Member BtnNameLevelClawUse{"level_claw_use"};
    static constexpr Member BtnNameLevelShrUse{"level_shr_use"};
    static constexpr Member BtnNameLevelMagCoin{"level_mag_coin"};
    static constexpr Member BtnNameLevelClawCoin{"level_claw_coin"};
    static constexpr Member BtnNameLevelShrCoin{"level_shr_coin"};
    static constexpr Member BtnNameLevelMagAd{"level_mag_ad"};
    static constexpr Member BtnNameLevelClawAd{"level_claw_ad"};
    static constexpr Member BtnNameLevelShrAd{"level_shr_ad"};
    static constexpr Member BtnNameLevelRestart{"level_restart"};
    static constexpr Member BtnNameLevelQuit{"level_quit"};
    static constexpr Member BtnNameWelcomeDlgOk{"welcome_dlg_ok"};
    static constexpr Member BtnNameBrYesBtn{"br_yes_btn"};
    static constexpr Member BtnNameBrNoBtn{"br_no_btn"};
    static constexpr Member BtnNameQuitYes{"quit_yes"};
    static constexpr Member BtnNameQuitNo{"quit_no"};
    // Too general to tell which dialog it was; Source has to say so. Race and collect rewards have
    // buttons of their own.
    static constexpr Member BtnNameClaimDouble{"claim_double"};
    static constexpr Member BtnNameClaim{"claim"};
    static constexpr Member BtnNameAttyesBtn{"attyes_btn"};
    static constexpr Member BtnNameAttnoBtn{"attno_btn"};
    static constexpr Member BtnNameNoAdsBtn{"no_ads_btn"};
    static constexpr Member BtnNameChallengeWelcomeChallenge{"challenge_welcome_challenge"};
    static constexpr Member BtnNameCollectWelcomeGo{"collect_welcome_go"};
    static constexpr Member BtnNameCollectEnter{"collect_enter"};
    static constexpr Member BtnNameStoreEnter{"store_enter"};
    static constexpr Member BtnNameDailyStreakHomeButton{"daily_streak_home_button"};
    static constexpr Member BtnNameDailyStreakRv{"daily_streak_rv"};
    static constexpr Member BtnNameCollectStageRewardGet{"collect_stage_reward_get"};
    static constexpr Member BtnNameCollectStageRewardDouble{"collect_stage_reward_double"};
    static constexpr Member BtnNameCollectFinalRewardGet{"collect_final_reward_get"};
    static constexpr Member BtnNameCollectFinalRewardDouble{"collect_final_reward_double"};
    // BtnShow has the same text, so presses can be set against appearances: 10 shown and 4 pressed
    // is 40 percent. Changing one without the other would break that match.
    static constexpr Member BtnNameGameRvBubble{"game_rv_bubble"};
    static constexpr Member BtnNameRankIcon{"rank_icon"};
    static constexpr Member BtnNameRankRv{"rank_rv"};
    static constexpr Member BtnNameRankWelcomePlay{"rank_welcome_play"};
    static constexpr Member BtnNameRankWelcomeClose{"rank_welcome_close"};
    static constexpr Member BtnNameProfileBtn{"profile_btn"};
    static constexpr Member BtnNameJourneyWelcomeGo{"journey_welcome_go"};
    static constexpr Member BtnNameJourneyLevel{"journey_level"};
    // BtnClick has no field for a level, so this constant alone does not say which one was
    // pressed.
    static constexpr Member BtnNameJourneyMainLevelId{"journey_main_level_id"};
    static constexpr Member BtnNameJourneyBoxCollect{"journey_box_collect"};
    static constexpr Member BtnNameJourneyBoxDouble{"journey_box_double"};
    static constexpr Member BtnName3in1Icon{"3in1_icon"};
    static constexpr Member BtnName3in1Close{"3in1_close"};
    static constexpr Member BtnNameLevelHintUse{"level_hint_use"};
    static constexpr Member BtnNameLevelHintCoin{"level_hint_coin"};
    static constexpr Member BtnNameLevelHintAd{"level_hint_ad"};
    static constexpr Member BtnNameMission{"mission"};
    // With a text for each number, the three openings stay apart in the data; BtnClick has no
    // index field that could do it.
    static constexpr Member BtnNamePinataOpen1{"pinata_open_1"};
    static constexpr Member BtnNamePinataOpen2{"pinata_open_2"};
    static constexpr Member BtnNamePinataOpen3{"pinata_open_3"};
    static constexpr Member BtnNamePinataRvAll{"pinata_rv_all"};
    static constexpr Member BtnNamePinataContinue{"pinata_continue"};
    static constexpr Member BtnNameRaceWelcomeGo{"race_welcome_go"};
    static constexpr Member BtnNameRaceWelcomeClose{"race_welcome_close"};
    static constexpr Member BtnNameRaceClaim{"race_claim"};
    static constexpr Member BtnNameRaceRvClaim{"race_rv_claim"};
    static constexpr Member BtnNameRaceIcon{"race_icon"};
    static constexpr Member BtnNamePiggyIcon{"piggy_icon"};
    static constexpr Member BtnNamePiggyRvBtn{"piggy_rv_btn"};
  };
  // Far wider than the sources of DlgShow, because buttons sit on many dialogs. The Member types
  // differ, so DlgShow::SourceEnum::SourceGameScr does not fit here in spite of its equal text.
  struct SourceEnum : TextEnum<SourceEnum> {
    using TextEnum::TextEnum;
    static constexpr Member SourceHomepageScr{"homepage_scr"};
    static constexpr Member SourceGameScr{"game_scr"};
    static constexpr Member SourceGameEndScr{"game_end_scr"};
    static constexpr Member SourceWelcomeDlg{"welcome_dlg"};
    static constexpr Member SourceBrWelcomeDlg{"br_welcome_dlg"};
    static constexpr Member SourceQuitDlg{"quit_dlg"};
    static constexpr Member SourceWinChest{"win_chest"};
    static constexpr Member SourceChallengeWelcome{"challenge_welcome"};
    static constexpr Member SourceAttDlg{"att_dlg"};
    static constexpr Member SourceCollectWelcome{"collect_welcome"};
    static constexpr Member SourceChallengeTimerDlg{"challenge_timer_dlg"};
    static constexpr Member SourceDailyStreakRvDlg{"daily_streak_rv_dlg"};
    static constexpr Member SourceDailyStreakDlg{"daily_streak_dlg"};
    static constexpr Member SourceCollectStageRewardDlg{"collect_stage_reward_dlg"};
    static constexpr Member SourceCollectGrandPrize{"collect_grand_prize"};
    static constexpr Member SourceRankWelcome{"rank_welcome"};
    static constexpr Member SourceRankReward{"rank_reward"};
    static constexpr Member SourceJourneyWelcome{"journey_welcome"};
    static constexpr Member SourceJourneyMain{"journey_main"};
    static constexpr Member SourceJourneyEndScr{"journey_end_scr"};
    static constexpr Member SourceJourneyBox{"journey_box"};
    // Differs from the dialog text in DlgShow, which is "3in1_dlg".
    static constexpr Member Source3in1Bundle{"3in1_bundle"};
    static constexpr Member SourcePinataReward{"pinata_reward"};
    static constexpr Member SourceRaceWelcome{"race_welcome"};
    static constexpr Member SourceRaceReward{"race_reward"};
  };

  BtnNameEnum BtnName{};
  SourceEnum Source{};
  PURLWICK_FIELDS(BtnClick, BtnName, Source)
};

// A rewarded-ad button appeared.
struct BtnShow {
  static constexpr std::string_view Name = "btn_show";
  // Repeats two names of BtnClick as a type of its own. A button whose appearances are to be
  // compared with its presses needs a constant in both, with the same text.
  struct BtnNameEnum : TextEnum<BtnNameEnum> {
    using TextEnum::TextEnum;
    static constexpr Member BtnNameGameRvBubble{"game_rv_bubble"};
    static constexpr Member BtnNamePinataRvAll{"pinata_rv_all"};
  };
  struct SourceEnum : TextEnum<SourceEnum> {
    using TextEnum::TextEnum;
    static constexpr Member SourceGameScr{"game_scr"};
    static constexpr Member SourcePinataReward{"pinata_reward"};
  };

  BtnNameEnum BtnName{};
  SourceEnum Source{};
  PURLWICK_FIELDS(BtnShow, BtnName, Source)
};

// A switch in the settings was flipped.
struct SwitchClick {
  static constexpr std::string_view Name = "switch_click";
  // The event tells which switch was touched and not its new position, for which the record has no
  // field.
  struct SwitchNameEnum : TextEnum<SwitchNameEnum> {
    using TextEnum::TextEnum;
    static constexpr Member SwitchNameLanguage{"language"};
    static constexpr Member SwitchNameMusic{"music"};
    static constexpr Member SwitchNameSound{"sound"};
    static constexpr Member SwitchNameVibration{"vibration"};
  };

  SwitchNameEnum SwitchName{};
  PURLWICK_FIELDS(SwitchClick, SwitchName)
};

// The game was entered through a launcher shortcut.
struct AppOptionClick {
  static constexpr std::string_view Name = "app_option_click";
  struct OptionNameEnum : TextEnum<OptionNameEnum> {
    using TextEnum::TextEnum;
    // The prefix matters here: a constant called plain Value would hide the member Value in which
    // TextEnum stores its text.
    static constexpr Member OptionNameValue{"value"};
    static constexpr Member OptionNameFeedback{"feedback"};
  };

  OptionNameEnum OptionName{};
  PURLWICK_FIELDS(AppOptionClick, OptionName)
};

// The feedback form was sent.
struct UserFeedbackSubmit {
  static constexpr std::string_view Name = "user_feedback_submit";
  // Free text, so a plain string and not a TextEnum; it has no unset state and starts out empty.
  std::string Content{};
  // AnalyticsManager::FeedBack takes the content alone, so its callers do not supply this.
  int Level = 0;
  PURLWICK_FIELDS(UserFeedbackSubmit, Content, Level)
};

// The age survey was answered (1 to 3) or dismissed (0).
struct AgeClick {
  static constexpr std::string_view Name = "age_click";
  // The default equals a dismissal, so an answer must be filled in: AgeClick{.AgeGroup = 2} sends
  // age_group "2", AgeClick{} sends "0". Such initializers need an aggregate; giving the struct a
  // constructor would break them.
  int AgeGroup = 0;
  PURLWICK_FIELDS(AgeClick, AgeGroup)
};

// A level-hint bubble appeared.
struct HintShow {
  static constexpr std::string_view Name = "hint_show";
  // All three are ints, and TrackHintShow takes them in the reverse order, so a swap compiles
  // unnoticed. TrackHintShow(12, 1, 3) stands for Level 12, HintType 1 and HintTimes 3.
  int HintTimes = 0;
  int HintType = 0;
  int Level = 0;
  PURLWICK_FIELDS(HintShow, HintTimes, HintType, Level)
};

}  // namespace purlwick::analyze
