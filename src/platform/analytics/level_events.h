// The analytics events of a level in play.
#pragma once

#include <string>
#include <string_view>

#include "platform/analytics/event.h"

namespace purlwick::analyze {

// An attempt at a board began.
struct GameStart {
  static constexpr std::string_view Name = "game_start";
  // The inherited constructors let an enum be built from a text directly, so the members below are
  // the usual values and not a closed set. Text() gives the text back for the log lines.
  struct DifficultyEnum : TextEnum<DifficultyEnum> {
    using TextEnum::TextEnum;
    static constexpr Member DifficultyEasy{"easy"};
    // MapPurlwickDifficulty picks this for exactly 1; lower numbers become easy and higher ones
    // harder.
    static constexpr Member DifficultyHard{"hard"};
    static constexpr Member DifficultyHarder{"harder"};
  };
  struct GameModeEnum : TextEnum<GameModeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member GameModeMain{"main"};
    static constexpr Member GameModeDaily{"daily"};
    static constexpr Member GameModeJourney{"journey"};
  };
  struct StatusEnum : TextEnum<StatusEnum> {
    using TextEnum::TextEnum;
    static constexpr Member StatusNew{"new"};
    static constexpr Member StatusContinue{"continue"};
    static constexpr Member StatusRestart{"restart"};
  };

  DifficultyEnum Difficulty{};
  GameModeEnum GameMode{};
  StatusEnum Status{};
  // Balls and Holes belong to the event's fields but do not appear in the log line that
  // AnalyticsManager::GameStart writes.
  int Balls = 0;
  int ClawCnt = 0;
  int Coins = 0;
  int DailyCount = 0;
  std::string HardTagHistory{};
  int HavePinata = 0;
  int HintCnt = 0;
  int Holes = 0;
  // Overwritten by AnalyticsManager::GameStart with the id of the loaded JSON level, or 0 without
  // a level page. Setting it in the caller has no effect.
  int Id = 0;
  // Stays as the caller set it, so it can differ from Id, which is read from the level page.
  int Level = 0;
  int LevelHardTag = 0;
  int LevelStar = 0;
  int MagCnt = 0;
  int Replay = 0;
  int ShrCnt = 0;
  int StarTotal = 0;
  // Also overwritten on sending, from the player's record. LevelHardTag is a separate value and
  // remains the caller's.
  int UserLevelTag = 0;
  // The macro knows just the members named here, so a new field has to be added both above and in
  // this list. Name is static and stays out of it.
  PURLWICK_FIELDS(GameStart, Difficulty, GameMode, Status, Balls, ClawCnt, Coins, DailyCount, HardTagHistory,
                  HavePinata, HintCnt, Holes, Id, Level, LevelHardTag, LevelStar, MagCnt, Replay, ShrCnt,
                  StarTotal, UserLevelTag)
};

// An attempt ended, whichever way. Time is in seconds of play.
struct GameEnd {
  static constexpr std::string_view Name = "game_end";
  using DifficultyEnum = GameStart::DifficultyEnum;
  struct EndTypeEnum : TextEnum<EndTypeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member EndTypeWin{"win"};
    static constexpr Member EndTypeQuit{"quit"};
    static constexpr Member EndTypeRestart{"restart"};
    static constexpr Member EndTypeFailBomb{"fail_bomb"};
  };
  using GameModeEnum = GameStart::GameModeEnum;
  using StatusEnum = GameStart::StatusEnum;

  // Difficulty, GameMode and Status reuse GameStart's types, so the values given at the start of
  // an attempt can be passed on at its end without mapping.
  DifficultyEnum Difficulty{};
  EndTypeEnum EndType{};
  GameModeEnum GameMode{};
  StatusEnum Status{};
  // Recomputed by AnalyticsManager::GameEnd from MagUsed, ClawUsed, ShrUsed and HintUsed. Callers
  // fill those four and can leave this one at 0.
  int BoosterCount = 0;
  int ClawUsed = 0;
  int DailyCount = 0;
  int GoodCount = 0;
  std::string HardTagHistory{};
  int HavePinata = 0;
  int HintUsed = 0;
  // Filled on sending, as is UserLevelTag; values set by the caller are replaced.
  int Id = 0;
  int Level = 0;
  int LevelHardTag = 0;
  int LevelStar = 0;
  int MagUsed = 0;
  int MapHoleRv = 0;
  int Moves = 0;
  int Praise = 0;
  int Replay = 0;
  int ShrUsed = 0;
  int StarGain = 0;
  int StarTotal = 0;
  int TextId = 0;
  int Time = 0;
  // Not part of the BoosterCount sum and not shown in the log line, so it has to be read from the
  // event itself.
  int TimerUsed = 0;
  int UserLevelTag = 0;
  int WrongMoves = 0;
  PURLWICK_FIELDS(GameEnd, Difficulty, EndType, GameMode, Status, BoosterCount, ClawUsed, DailyCount,
                  GoodCount, HardTagHistory, HavePinata, HintUsed, Id, Level, LevelHardTag, LevelStar,
                  MagUsed, MapHoleRv, Moves, Praise, Replay, ShrUsed, StarGain, StarTotal, TextId, Time,
                  TimerUsed, UserLevelTag, WrongMoves)
};

// Progress is the last milestone reached, in percent; CurrentProgress runs from 0 to 1.
struct GameProgress {
  static constexpr std::string_view Name = "game_progress";
  // A type of its own, separate from GameStart's, and without a daily member.
  struct GameModeEnum : TextEnum<GameModeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member GameModeMain{"main"};
    static constexpr Member GameModeJourney{"journey"};
  };

  GameModeEnum GameMode{};
  // Sent exactly as the caller set it. The event has no per-booster fields from which it could be
  // derived.
  int BoosterCount = 0;
  std::string ContainerCompleteOrder{};
  // The exact share at the time of the event, on another scale than Progress. If 50 percent is the
  // last milestone passed and the board stands at 0.63, Progress is 50 and this is 0.63.
  double CurrentProgress = 0;
  int Id = 0;
  int Level = 0;
  int Moves = 0;
  int Progress = 0;
  // Part of the event but absent from its log line.
  int Time = 0;
  int WrongMoves = 0;
  PURLWICK_FIELDS(GameProgress, GameMode, BoosterCount, ContainerCompleteOrder, CurrentProgress, Id, Level,
                  Moves, Progress, Time, WrongMoves)
};

// A stretch without an elimination ended. Journey levels pass GameModeEnum("journey").
struct GameStuck {
  static constexpr std::string_view Name = "game_stuck";
  // Journey has no member here; the inherited constructors are what allow its text to be passed.
  struct GameModeEnum : TextEnum<GameModeEnum> {
    using TextEnum::TextEnum;
    static constexpr Member GameModeMain{"main"};
    static constexpr Member GameModeDaily{"daily"};
  };
  struct StuckAfterEnum : TextEnum<StuckAfterEnum> {
    using TextEnum::TextEnum;
    static constexpr Member StuckAfterMove{"move"};
    static constexpr Member StuckAfterBooster{"booster"};
    static constexpr Member StuckAfterWin{"win"};
    static constexpr Member StuckAfterRestart{"restart"};
    static constexpr Member StuckAfterQuit{"quit"};
  };
  struct StuckResultEnum : TextEnum<StuckResultEnum> {
    using TextEnum::TextEnum;
    static constexpr Member StuckResultResolved{"resolved"};
    static constexpr Member StuckResultLevelEnd{"level_end"};
  };

  GameModeEnum GameMode{};
  StuckAfterEnum StuckAfter{};
  // Missing from the log line, which shows StuckAfter but not how the stretch was resolved.
  StuckResultEnum StuckResult{};
  int Id = 0;
  int Level = 0;
  // A double, unlike the whole percent in GameProgress. AnalyticsManager::GameStuck sends it
  // without rounding, so any rounding is up to the caller.
  double Progress = 0;
  int StuckTime = 0;
  int WrongMoves = 0;
  PURLWICK_FIELDS(GameStuck, GameMode, StuckAfter, StuckResult, Id, Level, Progress, StuckTime, WrongMoves)
};

// A booster was used, refused or put back. BoosterId is its item id.
struct BoosterUse {
  static constexpr std::string_view Name = "booster_use";
  using GameModeEnum = GameStart::GameModeEnum;
  struct ResultEnum : TextEnum<ResultEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ResultSuccess{"success"};
    static constexpr Member ResultFail{"fail"};
    static constexpr Member ResultCancel{"cancel"};
  };
  struct SourceEnum : TextEnum<SourceEnum> {
    using TextEnum::TextEnum;
    static constexpr Member SourceStock{"stock"};
    static constexpr Member SourceCoin{"coin"};
    static constexpr Member SourceVideo{"video"};
  };
  struct TargetEnum : TextEnum<TargetEnum> {
    using TextEnum::TextEnum;
    static constexpr Member TargetBall{"ball"};
    static constexpr Member TargetHole{"hole"};
    static constexpr Member TargetObstacle{"obstacle"};
  };

  GameModeEnum GameMode{};
  ResultEnum Result{};
  SourceEnum Source{};
  TargetEnum Target{};
  int Area = 0;
  int BoosterId = 0;
  int GuideState = 0;
  int HavePinata = 0;
  // Replaced on sending with the loaded JSON level's id. Level, GameMode, Area and InvalidSteps
  // come from the caller, and none of these five is in the log line.
  int Id = 0;
  int InvalidSteps = 0;
  int Level = 0;
  // Rounded to three decimals on sending: 0.98765 goes out as 0.988.
  double Progress = 0;
  PURLWICK_FIELDS(BoosterUse, GameMode, Result, Source, Target, Area, BoosterId, GuideState, HavePinata, Id,
                  InvalidSteps, Level, Progress)
};

// A light-hint search ended after SearchTime milliseconds.
struct HintUse {
  static constexpr std::string_view Name = "hint_use";
  struct ResultEnum : TextEnum<ResultEnum> {
    using TextEnum::TextEnum;
    static constexpr Member ResultSuccess{"success"};
    static constexpr Member ResultFail{"fail"};
    static constexpr Member ResultOvertime{"overtime"};
  };

  ResultEnum Result{};
  // AnalyticsManager::HintUse raises negative durations to 0, so events sent through it hold 0 or
  // more.
  int SearchTime = 0;
  PURLWICK_FIELDS(HintUse, Result, SearchTime)
};

// The move hint appeared.
struct MoveHintShow {
  static constexpr std::string_view Name = "move_hint_show";
  int Level = 0;
  // A text supplied by the caller, unlike the integer Id of the attempt events, which is looked up
  // on sending.
  std::string LevelId{};
  PURLWICK_FIELDS(MoveHintShow, Level, LevelId)
};

// A locked region offered itself for a rewarded ad.
struct MapRvShow {
  static constexpr std::string_view Name = "map_rv_show";
  // MapRvShow{level} sets this by position, so a field added ahead of it would receive the level
  // instead.
  int Level = 0;
  PURLWICK_FIELDS(MapRvShow, Level)
};

// A timed level that carried collect chips was won.
struct CollectAll {
  static constexpr std::string_view Name = "collect_all";
  int CollectNum = 0;
  // Holds 0 or 1. The event is also sent when chips were missed, so this field, not the event's
  // name, tells whether the set was complete.
  int IsAll = 0;
  int ItemNum = 0;
  PURLWICK_FIELDS(CollectAll, CollectNum, IsAll, ItemNum)
};

// A sampled attempt, with its session replay in Step.
struct StepsVideo {
  static constexpr std::string_view Name = "steps_video";
  // Chosen by the caller and sent untouched; no level id is filled in for this event.
  std::string Id{};
  int Level = 0;
  int LevelAdjust = 0;
  int MapHole = 0;
  int Replay = 0;
  // Written in full to the log as well as sent, so a long replay makes an equally long log line.
  std::string Step{};
  PURLWICK_FIELDS(StepsVideo, Id, Level, LevelAdjust, MapHole, Replay, Step)
};

// The first level started fresh.
struct TutorialShow {
  static constexpr std::string_view Name = "tutorial_show";
  // With no fields, the event's name is all that it reports.
  PURLWICK_FIELDS(TutorialShow)
};

// The first cat of the first level was eaten.
struct TutorialFinished {
  static constexpr std::string_view Name = "tutorial_finished";
  PURLWICK_FIELDS(TutorialFinished)
};

// The player's difficulty tag moved by one step.
struct UserTagChange {
  static constexpr std::string_view Name = "user_tag_change";
  // Both fields hold difficulty tags, not level numbers. Initializers that name them must put
  // LevelAfter first, as declared here.
  int LevelAfter = 0;
  int LevelBefore = 0;
  PURLWICK_FIELDS(UserTagChange, LevelAfter, LevelBefore)
};

}  // namespace purlwick::analyze
