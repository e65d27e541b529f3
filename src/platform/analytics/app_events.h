// The analytics events of the application: launch, background, notifications, stock and downloads.
#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/event.h"

namespace purlwick::analyze {

// Start-up finished.
struct AppStart {
  // IAnalyticsBundle asks for a constant of exactly this name that converts to string_view;
  // without it Track512Commit would not accept the record.
  static constexpr std::string_view Name = "app_start";
  // An int has no unset state, unlike a TextEnum, so a figure that the sender leaves out is
  // reported as 0 and cannot be told from a real zero.
  int AttState = 0;
  int BagClaw = 0;
  int BagCoin = 0;
  int BagHint = 0;
  int BagMagnet = 0;
  int BagShrinker = 0;
  int DailyCount = 0;
  int DaysInstall = 0;
  int DaysLogin = 0;
  int Level = 0;
  int Music = 0;
  int SoundEffect = 0;
  int UserLevelTag = 0;
  int Vibration = 0;
  // Gives the order in which the parameters travel, under names made from the fields: DaysInstall
  // = 30 goes out as days_install "30". A new field has to be added here as well as declared.
  PURLWICK_FIELDS(AppStart, AttState, BagClaw, BagCoin, BagHint, BagMagnet, BagShrinker, DailyCount,
                  DaysInstall, DaysLogin, Level, Music, SoundEffect, UserLevelTag, Vibration)
};

// The player left, after Duration minutes in the foreground.
struct BackgroundGame {
  static constexpr std::string_view Name = "background_game";
  // Naming itself as the template argument gives each set of texts a Member type of its own, so a
  // constant from another event's set does not convert to a PageEnum.
  struct PageEnum : TextEnum<PageEnum> {
    using TextEnum::TextEnum;
    static constexpr Member PageMainGame{"main_game"};
    static constexpr Member PageMainEnding{"main_ending"};
    static constexpr Member PageHome{"home"};
    static constexpr Member PageLoading{"loading"};
  };

  // Stays out of the event until it is given a text; the empty text counts as given and is sent.
  PageEnum Page{};
  int AdShowing = 0;
  // A double, so that part of a minute survives: 90 seconds are 1.5.
  double Duration = 0;
  int InvalidSteps = 0;
  int Level = 0;
  double Progress = 0;
  PURLWICK_FIELDS(BackgroundGame, Page, AdShowing, Duration, InvalidSteps, Level, Progress)
};

// A local notification was asked for.
struct PushSet {
  static constexpr std::string_view Name = "push_set";
  // Text here, though AnalyticsManager::PushSet takes the id as an int, so it has to be converted
  // before the record is filled.
  std::string PushId{};
  std::string ScheduledTime{};
  PURLWICK_FIELDS(PushSet, PushId, ScheduledTime)
};

// A local notification was scheduled.
struct PushSuccessful {
  static constexpr std::string_view Name = "push_successful";
  std::string PushId{};
  std::string PushName{};
  std::string ScheduledTime{};
  PURLWICK_FIELDS(PushSuccessful, PushId, PushName, ScheduledTime)
};

// The game was opened from a notification.
struct PushClickSuccessful {
  static constexpr std::string_view Name = "push_click_successful";
  std::string PushId{};
  PURLWICK_FIELDS(PushClickSuccessful, PushId)
};

// Notifications are not permitted.
struct PushFailed {
  static constexpr std::string_view Name = "push_failed";
  std::string NoPermissions{};
  PURLWICK_FIELDS(PushFailed, NoPermissions)
};

// An item's stock changed by Add.
struct PropertyChange {
  static constexpr std::string_view Name = "property_change";
  struct SourceEnum : TextEnum<SourceEnum> {
    using TextEnum::TextEnum;
    // Only the quoted text is reported. Renaming a constant changes nothing in the data, while
    // altering its text starts a new value beside the old one.
    static constexpr Member SourceFreeSpin{"free_spin"};
    static constexpr Member SourceVideoSpin{"video_spin"};
    static constexpr Member SourceFreeDaily{"free_daily"};
    static constexpr Member SourceVideoDaily{"video_daily"};
    static constexpr Member SourceFreeLogin{"free_login"};
    static constexpr Member SourceVideoLogin{"video_login"};
    static constexpr Member SourceFreeWin{"free_win"};
    static constexpr Member SourceVideoWin{"video_win"};
    static constexpr Member SourceVideoBooster{"video_booster"};
    static constexpr Member SourceCoinBooster{"coin_booster"};
    static constexpr Member SourceLevelChest{"level_chest"};
    static constexpr Member SourcePushGift{"push_gift"};
    static constexpr Member SourceNewUser{"new_user"};
    static constexpr Member SourceChallengeWin{"challenge_win"};
    static constexpr Member SourceUninstall{"uninstall"};
    static constexpr Member SourceLevelChestVideo{"level_chest_video"};
    static constexpr Member SourceAttDlg{"att_dlg"};
    static constexpr Member SourceDailyStreak{"daily_streak"};
    static constexpr Member SourceCollectActivity{"collect_activity"};
    static constexpr Member SourceGameRvBubble{"game_rv_bubble"};
    static constexpr Member SourceRankFree{"rank_free"};
    static constexpr Member SourceRankRv{"rank_rv"};
    static constexpr Member SourceJourneyBox{"journey_box"};
    static constexpr Member SourceDailyFirstAdBonus{"daily_first_ad_bonus"};
    static constexpr Member SourceRaceFree{"race_free"};
    static constexpr Member SourceRaceRv{"race_rv"};
    static constexpr Member SourcePinataFree{"pinata_free"};
    static constexpr Member SourcePinataRv{"pinata_rv"};
    static constexpr Member SourceDeadGame{"dead_game"};
  };

  SourceEnum Source{};
  int Add = 0;
  // The stock before Add was applied: with BagBefore 3 and Add 2 the item now stands at 5, a sum
  // the event leaves to its reader.
  int BagBefore = 0;
  int Id = 0;
  PURLWICK_FIELDS(PropertyChange, Source, Add, BagBefore, Id)
};

// A content download of Package kilobytes ended.
struct HotUpdateResult {
  static constexpr std::string_view Name = "hot_update_result";
  struct ReasonEnum : TextEnum<ReasonEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ReasonNoNet{"no_net"};
    static constexpr Member ReasonTimeOut{"time_out"};
  };
  struct ResultEnum : TextEnum<ResultEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ResultSuccess{"success"};
    static constexpr Member ResultFail{"fail"};
  };

  // Can be left unset, which drops the parameter, when a download succeeded and there is no reason
  // to give.
  ReasonEnum Reason{};
  ResultEnum Result{};
  int Package = 0;
  int Time = 0;
  PURLWICK_FIELDS(HotUpdateResult, Reason, Result, Package, Time)
};

}  // namespace purlwick::analyze
