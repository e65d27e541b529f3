// The analytics events of the meta-game. Features fill these and pass them to
// AnalyticsManager::Track512Commit.
#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/event.h"

namespace purlwick::analyze {

// A login reward was claimed. DateLocal counts days from 30 December 1899.
struct LoginClaim {
  static constexpr std::string_view Name = "login_claim";
  int DateLocal = 0;
  int RewardDay = 0;
  int Video = 0;
  PURLWICK_FIELDS(LoginClaim, DateLocal, RewardDay, Video)
};

// A round of the collect event opened or ended. The back end knows "compelete" in that spelling.
struct CollectStatus {
  static constexpr std::string_view Name = "collect_status";
  struct StatusEnum : TextEnum<StatusEnum> {
    using TextEnum::TextEnum;
    static constexpr Member StatusOpen{"open"};
    static constexpr Member StatusCompelete{"compelete"};
    static constexpr Member StatusTimeUp{"time_up"};
  };
  struct ThemeEnum : TextEnum<ThemeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ThemeCake{"cake"};
    static constexpr Member ThemePen{"pen"};
    static constexpr Member ThemeHat{"hat"};
    static constexpr Member ThemeJigsaw{"jigsaw"};
  };

  StatusEnum Status{};
  ThemeEnum Theme{};
  int CollectNum = 0;
  int Level = 0;
  int RewardLayer = 0;
  int Season = 0;
  PURLWICK_FIELDS(CollectStatus, Status, Theme, CollectNum, Level, RewardLayer, Season)
};

// One reward of the collect event: RewardType 1 for a stage, 2 for the grand prize.
struct CollectReward {
  static constexpr std::string_view Name = "collect_reward";
  int Level = 0;
  int RewardDouble = 0;
  int RewardId = 0;
  int RewardLayer = 0;
  int RewardNum = 0;
  int RewardType = 0;
  int Season = 0;
  PURLWICK_FIELDS(CollectReward, Level, RewardDouble, RewardId, RewardLayer, RewardNum, RewardType, Season)
};

// One item of a streak day's reward.
struct DailyStreakReward {
  static constexpr std::string_view Name = "daily_streak_reward";
  int Level = 0;
  int RewardId = 0;
  int RewardNum = 0;
  int StreakNum = 0;
  int StreakOrder = 0;
  PURLWICK_FIELDS(DailyStreakReward, Level, RewardId, RewardNum, StreakNum, StreakOrder)
};

// The daily streak grew, was at risk, was rescued or broke.
struct DailyStreakStatus {
  static constexpr std::string_view Name = "daily_streak_status";
  struct StreakStatusEnum : TextEnum<StreakStatusEnum> {
    using TextEnum::TextEnum;
    static constexpr Member StreakStatusStreakSuccess{"streak_success"};
    static constexpr Member StreakStatusProtectAppear{"protect_appear"};
    static constexpr Member StreakStatusProtectSuccess{"protect_success"};
    static constexpr Member StreakStatusStreakFail{"streak_fail"};
  };

  StreakStatusEnum StreakStatus{};
  int Level = 0;
  int StreakLostNum = 0;
  int StreakNum = 0;
  int StreakNumMax = 0;
  int StreakOrder = 0;
  int StreakProtectNum = 0;
  PURLWICK_FIELDS(DailyStreakStatus, StreakStatus, Level, StreakLostNum, StreakNum, StreakNumMax, StreakOrder,
                  StreakProtectNum)
};

// The win-streak tip appeared.
struct StreakShow {
  static constexpr std::string_view Name = "streak_show";
  struct ModeEnum : TextEnum<ModeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ModeMain{"main"};
    static constexpr Member ModeJourney{"journey"};
  };

  ModeEnum Mode{};
  int Level = 0;
  int StreakMax = 0;
  int StreakNum = 0;
  PURLWICK_FIELDS(StreakShow, Mode, Level, StreakMax, StreakNum)
};

// A cup list opened (LeagueStatus is left unset) or was settled.
struct RankStatus {
  static constexpr std::string_view Name = "rank_status";
  struct LeagueStatusEnum : TextEnum<LeagueStatusEnum> {
    using TextEnum::TextEnum;
    static constexpr Member LeagueStatusUp{"up"};
    static constexpr Member LeagueStatusStay{"stay"};
    static constexpr Member LeagueStatusDown{"down"};
  };
  struct StatusEnum : TextEnum<StatusEnum> {
    using TextEnum::TextEnum;
    static constexpr Member StatusOpen{"open"};
    static constexpr Member StatusEnd{"end"};
  };
  struct ThemeEnum : TextEnum<ThemeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ThemeOwl{"owl"};
  };

  LeagueStatusEnum LeagueStatus{};
  StatusEnum Status{};
  ThemeEnum Theme{};
  int CollectNum = 0;
  int League = 0;
  int Level = 0;
  int MaxLeague = 0;
  int Rank = 0;
  int Season = 0;
  PURLWICK_FIELDS(RankStatus, LeagueStatus, Status, Theme, CollectNum, League, Level, MaxLeague, Rank, Season)
};

// One item of a cup's reward.
struct RankReward {
  static constexpr std::string_view Name = "rank_reward";
  using ThemeEnum = RankStatus::ThemeEnum;

  ThemeEnum Theme{};
  int League = 0;
  int Level = 0;
  int Rank = 0;
  int RewardId = 0;
  int RewardNum = 0;
  int Season = 0;
  PURLWICK_FIELDS(RankReward, Theme, League, Level, Rank, RewardId, RewardNum, Season)
};

// A race period began.
struct RaceOpen {
  static constexpr std::string_view Name = "race_open";
  int Level = 0;
  int Season = 0;
  PURLWICK_FIELDS(RaceOpen, Level, Season)
};

// A race round began.
struct RaceNewRound {
  static constexpr std::string_view Name = "race_new_round";
  int Grade = 0;
  int Level = 0;
  int Round = 0;
  int Season = 0;
  int Target = 0;
  PURLWICK_FIELDS(RaceNewRound, Grade, Level, Round, Season, Target)
};

// A race round was settled after Time minutes.
struct RaceEndRound {
  static constexpr std::string_view Name = "race_end_round";
  int Grade = 0;
  int Level = 0;
  int LevelNum = 0;
  int Rank = 0;
  int Round = 0;
  int Season = 0;
  int Target = 0;
  int Time = 0;
  PURLWICK_FIELDS(RaceEndRound, Grade, Level, LevelNum, Rank, Round, Season, Target, Time)
};

// Follows RaceEndRound with the figures of the whole period.
struct RaceEnd {
  static constexpr std::string_view Name = "race_end";
  struct EndTypeEnum : TextEnum<EndTypeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member EndTypeTimeUp{"time_up"};
    static constexpr Member EndTypeHalfHour{"half_hour"};
  };

  EndTypeEnum EndType{};
  int Level = 0;
  int LevelNum = 0;
  int Rank = 0;
  int Round = 0;
  int Season = 0;
  PURLWICK_FIELDS(RaceEnd, EndType, Level, LevelNum, Rank, Round, Season)
};

// A themed journey began.
struct JourneyStart {
  static constexpr std::string_view Name = "journey_start";
  struct ThemeEnum : TextEnum<ThemeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ThemeDessert{"dessert"};
    static constexpr Member ThemeSea{"sea"};
    static constexpr Member ThemeToy{"toy"};
    static constexpr Member ThemeGrass{"grass"};
  };

  ThemeEnum Theme{};
  int LevelNum = 0;
  int Season = 0;
  PURLWICK_FIELDS(JourneyStart, Theme, LevelNum, Season)
};

// A journey's result was processed.
struct JourneyEnd {
  static constexpr std::string_view Name = "journey_end";
  using ThemeEnum = JourneyStart::ThemeEnum;

  ThemeEnum Theme{};
  int CompleteDays = 0;
  int LevelComplete = 0;
  int LevelNum = 0;
  int Season = 0;
  int StarGet = 0;
  PURLWICK_FIELDS(JourneyEnd, Theme, CompleteDays, LevelComplete, LevelNum, Season, StarGet)
};

// A story paper was granted.
struct JourneyNoteGain {
  static constexpr std::string_view Name = "journey_note_gain";
  int JourneyNoteId = 0;
  PURLWICK_FIELDS(JourneyNoteGain, JourneyNoteId)
};

// A star chest was opened.
struct JourneyBoxOpen {
  static constexpr std::string_view Name = "journey_box_open";
  int BoxId = 0;
  PURLWICK_FIELDS(JourneyBoxOpen, BoxId)
};

// A daily mission was confirmed.
struct MissionComplete {
  static constexpr std::string_view Name = "mission_complete";
  int DailyCount = 0;
  int MaxUnlock = 0;
  int MissionId = 0;
  PURLWICK_FIELDS(MissionComplete, DailyCount, MaxUnlock, MissionId)
};

// A points chest was claimed.
struct MissionRewardClaim {
  static constexpr std::string_view Name = "mission_reward_claim";
  int DailyCount = 0;
  PURLWICK_FIELDS(MissionRewardClaim, DailyCount)
};

// An achievement level-up was presented.
struct AchievementShow {
  static constexpr std::string_view Name = "achievement_show";
  std::string Id{};
  int Level = 0;
  int Target = 0;
  PURLWICK_FIELDS(AchievementShow, Id, Level, Target)
};

// A piggy-bank period began.
struct PiggyStart {
  static constexpr std::string_view Name = "piggy_start";
  int Level = 0;
  int Season = 0;
  PURLWICK_FIELDS(PiggyStart, Level, Season)
};

// A piggy-bank period ended.
struct PiggyEnd {
  static constexpr std::string_view Name = "piggy_end";
  int GoldNum = 0;
  int Level = 0;
  int Season = 0;
  int Type = 0;
  PURLWICK_FIELDS(PiggyEnd, GoldNum, Level, Season, Type)
};

}  // namespace purlwick::analyze
