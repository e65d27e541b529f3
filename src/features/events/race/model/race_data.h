// The race: a four-hour period, started from its welcome, in which the player and four simulated racers
// fly toward a goal. Each won level is one step for the player; each bot steps once per interval of its
// own. A round ends when somebody reaches the goal or the period runs out; the player's place picks the
// reward of the round's grade, and a new round follows at once while half an hour is left. Winning a round
// raises the grade. FennowFlightDataManager owns the save file "FennowFlightData" and every race rule.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "config/columns.h"
#include "player/data_manager.h"

namespace purlwick {

namespace cfg::Activity {
struct race_reward;
struct race_rebot_time;
}  // namespace cfg::Activity

enum class FennowFlightState : int { Lock = 0, UnLock = 1, WaitSettle = 2, Finish = 3 };

struct PlayerData {
  int rank = 0;
  int prevRank = 0;
  int progress = 0;
  // The progress at which the race screen last showed this racer's plane.
  int prevProgress = 0;
  // The progress last shown on the level-complete strip.
  int settlementShownProgress = 0;
  int botCfgID = 0;
  int botProfileID = 0;
  int botAutoAddSeconds = 0;
  // From when the bot's next interval counts; 0 until the bot is armed.
  int64_t botLastAddTime = 0;
  bool isSelf = false;

  void Reset() { *this = {}; }
  void CopyFrom(const PlayerData& other) { *this = other; }
  // Higher progress first; at equal progress the player first; bots of equal progress keep their order.
  bool SortsBefore(const PlayerData& other) const {
    if (progress != other.progress) return progress > other.progress;
    return isSelf && !other.isSelf;
  }
  bool operator==(const PlayerData&) const = default;

  PURLWICK_FIELDS(PlayerData, rank, prevRank, progress, prevProgress, settlementShownProgress, botCfgID,
                  botProfileID, botAutoAddSeconds, botLastAddTime, isSelf)
};

struct RaceData {
  std::vector<PlayerData> dataList;
  // The player's own record. The player's row of dataList is kept equal to it: every change of the
  // player's progress is made here and copied to the row, and every sort copies the row back.
  PlayerData myData;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int grade = 0;
  int64_t roundStartTime = 0;
  int roundLevelNum = 0;
  int periodLevelNum = 0;
  int round = 0;
  int goalProgress = 0;
  bool hasDelivered = false;
  bool hasShowWelcome = false;
  // Rounds saved before the correction existed lack the field, and so never correct.
  bool botCorrectionEnabled = false;
  bool pendingBotCorrection = false;

  bool IsValid() const { return !dataList.empty() && startTime > 0 && startTime < endTime; }
  bool IsExpired() const;
  bool HasReachedGoal() const;
  bool NeedSettle() const { return !hasDelivered && IsValid() && (IsExpired() || HasReachedGoal()); }
  void Sort();
  void FinalSort();
  RaceData Clone() const;
  void UpdatePrevProgress(const std::map<int, int>& animated_progress_by_bot_id,
                          std::optional<int> animated_self);
  void MarkSettlementShownProgress();
  void SyncSelfToList();
  PlayerData* SelfRow();
  // The bots ordered by id, as the views number them.
  std::vector<PlayerData*> BotsById();

  PURLWICK_FIELDS(RaceData, dataList, myData, startTime, endTime, grade, roundStartTime, roundLevelNum,
                  periodLevelNum, round, goalProgress, hasDelivered, hasShowWelcome, botCorrectionEnabled,
                  pendingBotCorrection)

 private:
  void SortRows(bool renew_prev_rank);
};

struct FennowFlightData : BaseData {
  int season = 0;
  RaceData curRace;
  FennowFlightState state = FennowFlightState::Lock;
  bool hasShowGuide = false;
  int64_t lastPeriodStartTime = 0;

  PURLWICK_FIELDS(FennowFlightData, season, curRace, state, hasShowGuide, lastPeriodStartTime)
};

class FennowFlightDataManager : public DataManagerSingleton<FennowFlightDataManager, FennowFlightData> {
 public:
  static constexpr int PlayerSlotCount = 5;
  static constexpr int DefaultUnlockLevel = 25;
  static constexpr int DefaultGoalProgress = 5;
  static constexpr int DurationHours = 4;
  static constexpr int StartHour = 5;
  static constexpr int EndHour = 23;
  static constexpr int NextRoundMinRemainSeconds = 1800;
  static constexpr char LogTag[] = "FennowFlightData";

  FennowFlightData& Data() { return *m_Data; }
  const FennowFlightData& Data() const { return *m_Data; }
  void Save() { SaveData(true); }

  FennowFlightState State() const { return m_Data->state; }
  // The debug page's; does not save.
  void SetState(FennowFlightState state) { m_Data->state = state; }
  RaceData& CurRace() { return m_Data->curRace; }
  const std::optional<RaceData>& SnapshotData() const { return snapshot_; }
  const std::optional<RaceData>& SettlementTipsData() const { return settlement_tips_; }
  int MyRank() const { return m_Data->curRace.myData.rank; }
  int MyProgress() const { return m_Data->curRace.myData.progress; }
  bool HasShowGuide() const { return m_Data->hasShowGuide; }
  void SetHasShowGuide(bool shown);
  bool HasShowWelcome() const { return m_Data->curRace.hasShowWelcome; }
  void SetHasShowWelcome(bool shown);

  void CheckActive();
  void ResetData();
  static int GetUnlockLevel();
  bool IsUnlock() const;
  bool HasCurRace() const { return m_Data->curRace.IsValid(); }
  bool CanSettleRace() const;
  bool CanNextRound() const;
  bool ShouldShowSettlementTips() const;
  bool CanShowEntrance() const;
  // The round to show, or null.
  RaceData* GetRace();
  bool NeedShowWelcome();
  bool CanStartNewPeriod();
  bool StartNewPeriodFromWelcome();
  void StartRaceIfArmed();
  void SkipGuide();
  bool UpdateRace();
  bool RefreshRaceProgress();
  bool TryPrepareSettlement(const std::string& source);
  void SettleRace();
  void NextRound();
  bool TryConsumeBotCorrection(const std::string& source);
  void CreateSnapshotData();
  void ClearSnapshotData() { snapshot_.reset(); }
  void ClearSettlementTipsData() { settlement_tips_.reset(); }

  std::vector<cfg::AwardItem> GetRewards(int rank) const;
  std::vector<cfg::AwardItem> GetRewards(int rank, int round) const;
  static std::vector<cfg::AwardItem> GetRewardsByGrade(int rank, int grade);
  static const cfg::Activity::race_reward* GetGradeRewardConfig(int grade);
  static int GetGoalOfGrade(int grade);
  static int GetMaxConfiguredGrade();
  int64_t GetRemainingSeconds() const;
  bool HasReachedGoal() const { return HasCurRace() && m_Data->curRace.HasReachedGoal(); }
  std::string GetRaceDebugText(const RaceData* race) const;
  static int GetUiBotIndex(const RaceData& race, const PlayerData& bot);
  static std::string BotName(int bot_cfg_id);

  // ---- Developer operations
  bool DebugRandomizeProgress();
  bool DebugDisableBotCorrection();
  bool DebugSetMyRank(int target_rank);
  bool DebugSetMyProgressOneBeforeGoal();
  bool DebugPrepareSettlementAtCurrentRank();
  bool DebugPrepareSettlementAtRank(int target_rank);
  bool DebugAddBotProgress(int bot_index, int add_progress);
  bool DebugSetProgress(int index, int progress);
  std::string DebugBuildStateAndRewardText() const;

  // ---- Steps of the rules, open to tests
  void CreateNewPeriod(bool has_show_welcome);
  void RematchPlayers(RaceData& race);
  void GenBotData(PlayerData& bot, std::vector<int>& ids);
  int RandomBotAutoAddSeconds();
  const cfg::Activity::race_rebot_time* GetBotTimeConfigRow() const;
  void AnchorBotsTo(bool only_if_unset);
  bool AddBotProgress(PlayerData& bot);
  bool UpdateBotProgress();
  bool TryApplyBotProgressCorrection();

 private:
  void RecoverRaceCreatedBeforeWelcome();
  void ReconcileRaceLifecycle();
  bool DiscardExpiredRaceIfNotJoined();
  void EnterWaitSettle();
  void GrantRewards(int rank, int grade);
  void TrackNewRound();

  std::optional<RaceData> snapshot_;
  std::optional<RaceData> settlement_tips_;
};

}  // namespace purlwick
