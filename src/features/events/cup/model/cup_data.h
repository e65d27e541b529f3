// The cup: a 24-hour leaderboard of 40 rows, the player against 39 simulated opponents, fed by the cup
// cats eaten in won levels. FennowCupDataManager owns the save file "FennowCupData": unlock, the life of a
// list (created by the welcome, ended after a calendar day, settled by the reward task), ranking, rewards,
// leagues 1 to 5, and the opponents' starting scores, time growth and per-win steps. Everything else reaches
// the cup through FennowCupUILogic or this manager's operations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "config/columns.h"
#include "player/data_manager.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

namespace cfg::Activity {
struct RobotScore;
}

enum class FennowCupState : int { Lock = 0, UnLock = 1, Finish = 2 };
enum class FennowCupRankMode : int { Unknown = 0, Classic = 1, League = 2 };
enum class FennowCupRankConfigGroup : int { Unknown = 0, OldConfig = 1, NewConfig = 2 };

struct RankData {
  int rank = 0;
  int value = 0;
  int prevRank = 0;
  int botCfgID = 0;
  int botProfileID = 0;
  bool isSelf = false;
  // A placeholder row of the views; never stored.
  bool isEmpty = false;

  void Reset() { *this = {}; }
  void CopyFrom(const RankData& other) { *this = other; }
  // Higher score first; at equal score the player first; then the higher opponent id.
  bool SortsBefore(const RankData& other) const;
  bool operator==(const RankData&) const = default;

  PURLWICK_FIELDS(RankData, rank, value, prevRank, botCfgID, botProfileID, isSelf, isEmpty)
};

struct RankListData {
  std::vector<RankData> dataList;
  RankData myData;
  int64_t lastAddTime = 0;
  int64_t dayTime = 0;
  int64_t endTime = 0;
  bool hasDelivered = false;
  FennowCupRankMode rankMode = FennowCupRankMode::Unknown;
  FennowCupRankConfigGroup rankConfigGroup = FennowCupRankConfigGroup::Unknown;
  FennowCupType type = FennowCupType::None;

  bool IsValid() const { return !dataList.empty() && dayTime > 0; }
  bool NeedSettle() const;
  // Stable: rows of equal order cannot occur, every opponent id being distinct or zero.
  void Sort();
  void SetFennowCupType(FennowCupType last_type);
  const RankData* SelfRow() const;

  PURLWICK_FIELDS(RankListData, dataList, myData, lastAddTime, dayTime, endTime, hasDelivered, rankMode,
                  rankConfigGroup, type)
};

struct FennowCupData : BaseData {
  int season = 0;
  RankListData lastRankList;
  RankListData curRankList;
  FennowCupState State = FennowCupState::Lock;
  bool HasShowHelp = false;
  bool botLogSwitch = false;
  int curLeague = 0;
  int maxLeague = 0;
  bool hasEnterLeague = false;
  bool hasPendingLeagueTips = false;
  bool hasShownLeagueWelcome = false;
  bool hasShownLeagueTips = false;

  PURLWICK_FIELDS(FennowCupData, season, lastRankList, curRankList, State, HasShowHelp, botLogSwitch,
                  curLeague, maxLeague, hasEnterLeague, hasPendingLeagueTips, hasShownLeagueWelcome,
                  hasShownLeagueTips)
};

class FennowCupDataManager : public DataManagerSingleton<FennowCupDataManager, FennowCupData> {
 public:
  static constexpr char LogTag[] = "FennowCupData";
  static constexpr int RANK_LIST_DATA_COUNT = 40;
  static constexpr int LEAGUE_MIN = 1;
  static constexpr int LEAGUE_MAX = 5;

  // The weighted rows of one robot league, built for each use.
  struct BotConfigGroup {
    std::vector<const cfg::Activity::RobotScore*> configs;
    int totalWeight = 0;
    bool hasWeightOverflow = false;
  };
  using BotInitialConfigGroup = BotConfigGroup;
  using BotStepConfigGroup = BotConfigGroup;
  using BotStep250ConfigGroup = BotConfigGroup;

  FennowCupData& Data() { return *m_Data; }
  const FennowCupData& Data() const { return *m_Data; }
  void Save() { SaveData(true); }

  bool HasShowHelp() const { return m_Data->HasShowHelp; }
  void SetHasShowHelp(bool shown);
  bool BotLogSwitch() const { return m_Data->botLogSwitch; }
  void SetBotLogSwitch(bool on);
  RankListData& CurRankList() { return m_Data->curRankList; }
  const RankListData& CurRankList() const { return m_Data->curRankList; }
  int MyRank() const { return m_Data->curRankList.myData.rank; }
  FennowCupType ChipType() const { return m_Data->curRankList.type; }
  int CurLeague() const { return m_Data->curLeague; }
  int MaxLeague() const { return m_Data->maxLeague; }

  // ---- Unlock and the life of a list

  void CheckActive();
  void ResetData();
  bool IsUnlock() const { return m_Data && m_Data->State != FennowCupState::Lock; }
  static bool IsValidRankList(const RankListData& list) { return list.IsValid(); }
  bool HasCurRankList() const { return IsValidRankList(m_Data->curRankList); }
  static bool CanSettle(const RankListData& list) { return list.NeedSettle(); }
  bool CanSettleRank() const;
  RankListData& GetSettlementRankList();
  void TrySettleRank();
  RankListData& GetRankList();
  void NewRankList(int my_value);
  void UpdateRankList(int add_value, bool after_game, bool add_bot_value);
  void SyncMyPrevRank();

  // ---- Modes and leagues

  FennowCupRankMode GetRankMode(RankListData& list);
  bool IsLeagueRank(RankListData& list) { return GetRankMode(list) == FennowCupRankMode::League; }
  FennowCupRankConfigGroup GetRankConfigGroup(RankListData& list);
  static bool IsLeagueOpen();
  void MarkEnteredLeague();
  void RefreshMaxLeague();
  // (promote rank, demote rank): the last rank that moves up and the first that moves down.
  static std::pair<int, int> GetLeagueRule(int league);
  int MapLeagueConfigId(int league, RankListData& list);
  std::vector<cfg::AwardItem> GetRewards(int rank, int league, RankListData& list);
  std::vector<cfg::AwardItem> GetRewards(int rank) {
    return GetRewards(rank, m_Data->curLeague, m_Data->curRankList);
  }
  void TrackReward(int reward_id, int reward_cnt, int league);
  std::string GetRankListDebugText(const RankListData& list);

  // ---- The opponents

  int GetCurrentRobotLeague();
  static std::vector<int> GetAvailableBotCfgIds();
  std::optional<BotConfigGroup> GetBotInitCfgGroup(int robot_league);
  std::optional<BotConfigGroup> GetBotStepCfgGroup();
  std::optional<BotConfigGroup> GetBotStep250CfgGroup();
  void GenBotData(RankData& bot, int auto_add_value, std::vector<int>& available_ids,
                  const std::optional<BotConfigGroup>& group);
  void RefreshBotProfileIds(std::vector<RankData>& rows);
  int CalAutoAddValue(int64_t last_add_stamp, int64_t rank_end_time);
  void UpdateBotData(RankData& bot, int auto_add_value, bool after_game,
                     const std::optional<BotConfigGroup>& step, const std::optional<BotConfigGroup>& step250);
  static int BotRandomInitCnt(const std::optional<BotConfigGroup>& group);
  int BotRandomStepCnt(const std::optional<BotConfigGroup>& group, bool up_to_250);
  // The opponent's name, or empty for an id the table lacks.
  static std::string BotName(int bot_cfg_id);

  // ---- Developer operations

  // A level's chip count replaced once by the next won level, when above 0. Not saved.
  int DebugTempAddValue = 0;
  bool DebugRegenerateCurrentRankList(int league);
  void DebugClearEnteredLeague();

 private:
  void FillRows(RankListData& list, const std::optional<BotConfigGroup>& group);
  void DoSettleRank();
  void GrantRankReward(int rank, int league, RankListData& list);
  const char* SettleLeague(int final_rank);
  void TrackStatus(const char* status, const char* league_status);
};

}  // namespace purlwick
