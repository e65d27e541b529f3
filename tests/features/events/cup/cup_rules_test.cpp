/*
 * Takes ranking lists through creation, scoring, growth over time, settlement and the upgrade of
 * old records. The player's score is held twice, in myData and in the self row of dataList, so a
 * helper that writes it must update both and sort to refresh the ranks. Replacement tables are set
 * before the launch that reads them; a change in mid-run needs LoadTables. Settlement moves the
 * current list to lastRankList, where later checks look for it.
 */
#include <set>

#include "config/tables.h"
#include "cup_fixture.h"
#include "framework/config/config_load_manager.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

class CupRulesTest : public test::CupFixture {
 protected:
  // Sets every opponent's score, leaving the player's.
  static void SetBots(int value) {
    // Only scores change here; the rows keep their old ranks and order until the list is next
    // sorted.
    for (RankData& row : List().dataList)
      if (!row.isSelf) row.value = value;
  }
  // Puts the player at `rank` by scoring above the rows below.
  static void PlaceAt(int rank) {
    // Opponents get 1000, 999, 998 and so on in list order. For rank 10 the player gets 1000 - 10
    // + 1 = 991, level with the tenth opponent, and wins the tie, leaving nine above. For rank 40
    // the player's 961 is below the last opponent's 962.
    int value = 1000;
    for (RankData& row : List().dataList) {
      if (row.isSelf) continue;
      row.value = value--;
    }
    // Level with the opponent at `rank`, whom the player then precedes.
    List().myData.value = 1000 - rank + 1;
    for (RankData& row : List().dataList)
      if (row.isSelf) row.value = List().myData.value;
    List().Sort();
  }
};

TEST_F(CupRulesTest, UnlockAtLevel14AndTheFirstListHas40RowsWithDistinctOpponents) {
  Launch();
  SetLevel(13);
  Cup().CheckActive();
  EXPECT_FALSE(Cup().IsUnlock());
  SetLevel(14);
  Cup().CheckActive();
  ASSERT_TRUE(Cup().IsUnlock());
  EXPECT_FALSE(Cup().HasCurRankList()) << "unlocking creates no list";

  // Read before the list is made; the exact match with endTime below relies on the injected clock
  // standing still in between.
  const int64_t now = TimeUtility::LocalTimeStamp();
  Cup().NewRankList(0);
  const RankListData& list = List();
  EXPECT_EQ(Record().season, 1);
  EXPECT_EQ(Record().curLeague, 1);
  EXPECT_TRUE(Record().hasEnterLeague);
  EXPECT_EQ(list.rankMode, FennowCupRankMode::League);
  EXPECT_EQ(list.rankConfigGroup, FennowCupRankConfigGroup::OldConfig);
  EXPECT_EQ(list.type, FennowCupType::Owl);
  ASSERT_EQ(list.dataList.size(), 40u);
  EXPECT_EQ(list.endTime, now + 86400);
  EXPECT_EQ(list.dayTime, TimeUtility::DateTimeToTimeStamp(WallClock::Now().Date()));
  std::set<int> ids, names;
  int self_rows = 0;
  for (const RankData& row : list.dataList) {
    if (row.isSelf) {
      ++self_rows;
      continue;
    }
    // The set drops repeats, so a size of 39 proves that all opponents differ. Id 0 is excluded
    // because it marks an opponent that got no name row.
    ids.insert(row.botCfgID);
    EXPECT_FALSE(FennowCupDataManager::BotName(row.botCfgID).empty());
  }
  EXPECT_EQ(self_rows, 1);
  EXPECT_EQ(ids.size(), 39u);
  EXPECT_FALSE(ids.contains(0));
  for (size_t i = 1; i < list.dataList.size(); ++i) {
    EXPECT_NE(list.dataList[i].botProfileID, list.dataList[i - 1].botProfileID) << "neighbours differ";
    EXPECT_GE(list.dataList[i - 1].value, list.dataList[i].value);
  }
  // The player at 0 sits above every opponent at 0.
  for (const RankData& row : list.dataList)
    if (!row.isSelf && row.value == 0) EXPECT_GT(row.rank, list.myData.rank);
  EXPECT_EQ(Sent("rank_status", {{"status", "open"}, {"season", "1"}, {"league", "1"}, {"theme", "owl"}}),
            1u);

  // The record survives a kill.
  const RankListData before = list;
  // Launching again ends the run, so the rows must come back from the save. `before` is a copy
  // because `list` refers to the live record.
  Launch();
  EXPECT_EQ(List().dataList, before.dataList);
  EXPECT_EQ(List().myData, before.myData);
  EXPECT_EQ(Record().season, 1);
}

TEST_F(CupRulesTest, RowsSortByScoreThenThePlayerThenTheHigherOpponentId) {
  RankListData list;
  // The rows start out of order on purpose. The score of 7 goes first, then the three on 5: the
  // player, opponent 9 and opponent 3. Sorting also copies each old rank to prevRank, so opponent
  // 1 goes from rank 4 to rank 1 with prevRank 4.
  list.dataList = {{.rank = 1, .value = 5, .botCfgID = 3},
                   {.rank = 2, .value = 5, .botCfgID = 9},
                   {.rank = 3, .value = 5, .isSelf = true},
                   {.rank = 4, .value = 7, .botCfgID = 1}};
  list.myData = {.rank = 3, .value = 5, .isSelf = true};
  list.Sort();
  std::vector<std::tuple<int, bool, int, int>> got;
  for (const RankData& row : list.dataList)
    got.emplace_back(row.botCfgID, row.isSelf, row.rank, row.prevRank);
  EXPECT_EQ(got, (std::vector<std::tuple<int, bool, int, int>>{
                     {1, false, 1, 4}, {0, true, 2, 3}, {9, false, 3, 2}, {3, false, 4, 1}}));
  EXPECT_EQ(list.myData.rank, 2);
  EXPECT_EQ(list.myData.prevRank, 3);
}

TEST_F(CupRulesTest, AWinAddsChipsAndStepsTheOpponentsEvenAfterTheEndButTimeStopsThere) {
  StartList();
  SetBots(0);
  const int64_t end = List().endTime;
  // The list lasts 24 hours, so this is 6 hours past its end. It is due for settlement but not yet
  // settled, and a win must still count.
  Advance(TimeSpan::FromHours(30));
  ASSERT_TRUE(List().NeedSettle());
  Cup().UpdateRankList(7, true, true);
  EXPECT_EQ(List().myData.value, 7);
  EXPECT_EQ(List().SelfRow()->value, 7);
  // League 1 grows 1 chip every 3 hours: 8 for the 24 hours, none for the 6 past the end.
  int stepped = 0;
  for (const RankData& row : List().dataList) {
    if (row.isSelf) continue;
    EXPECT_GE(row.value, 8);
    // Time alone gives exactly 8, so anything above it came from the step drawn for this win. A
    // single draw may add nothing, hence the check that at least one opponent moved.
    stepped += row.value > 8;
  }
  EXPECT_GT(stepped, 0) << "the opponents drew their steps";
  // The stamp moves to the present rather than stopping at the list's end, although growth was
  // counted only up to the end.
  EXPECT_EQ(List().lastAddTime, TimeUtility::LocalTimeStamp());
  EXPECT_GT(TimeUtility::LocalTimeStamp(), end);
}

TEST_F(CupRulesTest, AWinThatHoldsTheOpponentsBackChangesOnlyThePlayer) {
  StartList();
  const std::vector<RankData> before = List().dataList;
  const int64_t last_add = List().lastAddTime;
  // Five hours at 1 chip per 3 hours would be worth a chip to each opponent, so unchanged scores
  // show that growth over time is held back too. The untouched stamp keeps those hours for a later
  // update.
  Advance(TimeSpan::FromHours(5));
  Cup().UpdateRankList(3, true, false);
  EXPECT_EQ(List().lastAddTime, last_add);
  for (const RankData& row : List().dataList) {
    if (row.isSelf) continue;
    // Rows are matched by opponent id, not by position, because the player's 3 chips can reorder
    // the list.
    const auto old = std::ranges::find(before, row.botCfgID, &RankData::botCfgID);
    EXPECT_EQ(row.value, old->value);
  }
  EXPECT_EQ(List().myData.value, 3);
}

TEST_F(CupRulesTest, TimeGrowthFollowsItsTableInSinglePrecision) {
  // Three chips every 2 hours. After 40 minutes that is 3 * 40 / 120, exactly 1, where the
  // slightest rounding down would floor to 0.
  SetTable("activity_tbrank_robot_auto", R"([{"league": 1, "addTime": 2, "addCnt": 3}])");
  StartList();
  const int64_t start = List().lastAddTime;
  Advance(TimeSpan::FromMinutes(40));
  EXPECT_EQ(Cup().CalAutoAddValue(start, List().endTime), 1) << "floor(3 * 40 / 120)";
  // An end only 600 seconds after the start limits the growth to 10 minutes: 3 * 10 / 120 = 0.25,
  // which floors to 0.
  EXPECT_EQ(Cup().CalAutoAddValue(start, start + 600), 0) << "never past the end";
  SetTable("activity_tbrank_robot_auto", R"([{"league": 1, "addTime": 0, "addCnt": 0}])");
  LoadTables();
  // Starting 7200 seconds earlier makes 120 + 40 = 160 minutes. With both zeros read as 1, that is
  // one chip an hour: 160 / 60 = 2.67, which floors to 2.
  EXPECT_EQ(Cup().CalAutoAddValue(start - 7200, List().endTime), 2) << "0 counts as 1: 160 minutes";
}

TEST_F(CupRulesTest, TheStepTableFollowsThePlayersLevel) {
  // A single row per table makes the draw certain, and the steps of 100 and 1 reveal which table
  // was used. Level 250 still reads the 250 table; 251 is the first to read the other.
  SetTable("activity_tbrobotstep", R"([{"id": 1, "league": 1, "weight": 1, "collection_num": 100}])");
  SetTable("activity_tbrobotstep250", R"([{"id": 1, "league": 1, "weight": 1, "collection_num": 1}])");
  StartList();
  for (auto [level, step] : {std::pair{250, 1}, {251, 100}}) {
    SetLevel(level);
    // Scores are reset for each level, and no time passes, so each opponent's score is exactly one
    // step.
    SetBots(0);
    Cup().UpdateRankList(0, true, true);
    for (const RankData& row : List().dataList)
      if (!row.isSelf) EXPECT_EQ(row.value, step) << "level " << level;
  }
}

TEST_F(CupRulesTest, WeightlessOrMissingRowsDrawNothingAndTooFewNamesLeaveZeroedOpponents) {
  // The list needs 39 opponents and only 38 names are supplied, so exactly one row is left with id
  // 0.
  std::string names = "[";
  for (int id = 1; id <= 38; ++id)
    names += (id > 1 ? "," : "") + Format(R"({{"id": {0}, "name": "N{0}"}})", id);
  SetTable("activity_tbrobotname", names + "]");
  // There is no row for league 1, so the draw falls back to league 0. Its weights add up to 0 +
  // 2147483647 + 1, one more than an int can hold, so nothing is drawn and the scores stay 0.
  SetTable("activity_tbrobotinitial", R"([{"id": 1, "league": 0, "weight": 0, "collection_num": 9},
                                          {"id": 2, "league": 0, "weight": 2147483647, "collection_num": 5},
                                          {"id": 3, "league": 0, "weight": 1, "collection_num": 7}])");
  StartList();
  int zeroed = 0;
  for (const RankData& row : List().dataList) {
    if (row.isSelf) continue;
    EXPECT_EQ(row.value, 0) << "league 1 falls back to 0, whose weights overflow";
    zeroed += row.botCfgID == 0;
  }
  EXPECT_EQ(zeroed, 1);
  const std::string errors = TakeErrors();
  // The three messages expected here report the fallback from league 1 to league 0, the
  // overflowing weight total and the shortage of names.
  EXPECT_NE(errors.find("机器人初始收集物缺少当前段位配置：league=1，回退到 league=0"), std::string::npos);
  EXPECT_NE(errors.find("机器人初始收集物配置权重总和溢出：league=0"), std::string::npos);
  EXPECT_NE(errors.find("机器人名称配置数量不足"), std::string::npos);
}

TEST_F(CupRulesTest, SettlementGrantsOnceAndMovesLeaguesByTheRules) {
  // League 3: ranks 1-10 go up, 31-40 go down.
  struct Case {
    int league, rank, next;
    const char* status;
  };
  // The cases sit on both sides of each boundary: 10 and 11 for going up, 30 and 31 for going
  // down. The last two show the ends of the ladder, where first place in league 5 and last place
  // in league 1 both stay.
  for (const Case& c : {Case{3, 10, 4, "up"},
                        {3, 11, 3, "stay"},
                        {3, 30, 3, "stay"},
                        {3, 31, 2, "down"},
                        {3, 40, 2, "down"},
                        {5, 1, 5, "stay"},
                        {1, 40, 1, "stay"}}) {
    StartList();
    Record().curLeague = c.league;
    PlaceAt(c.rank);
    ASSERT_EQ(List().myData.rank, c.rank);
    // Coins and sent events are compared with counts taken just before settlement, so what earlier
    // cases left behind doesn't matter.
    const int coins = Stock(ResourceIdConfig::Coin);
    const size_t ends = Sent("rank_status", {{"status", "end"}, {"league_status", c.status}});
    Advance(TimeSpan::FromDays(1));
    ASSERT_TRUE(Cup().CanSettleRank());
    Cup().TrySettleRank();
    // The repeated call must change nothing: a second grant would double the coins, a second event
    // would make the difference 2, and a second move would shift the league again.
    Cup().TrySettleRank();
    EXPECT_EQ(Record().curLeague, c.next) << c.league << "/" << c.rank;
    EXPECT_TRUE(Record().lastRankList.hasDelivered);
    EXPECT_FALSE(Cup().HasCurRankList());
    EXPECT_EQ(Sent("rank_status", {{"status", "end"}, {"league_status", c.status}}) - ends, 1u) << c.rank;
    // Rewards are looked up with the league the list was played in, not the one the player has
    // just moved to.
    const auto rewards = FennowCupDataManager::Instance().GetRewards(c.rank, c.league, Record().lastRankList);
    int expected = 0;
    for (const auto& item : rewards)
      if (item.ItemID == ResourceIdConfig::Coin) expected += item.ItemCnt;
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, expected) << "granted once, rank " << c.rank;
  }
}

TEST_F(CupRulesTest, AClassicListTakesTheAwardsColumnAndNewConfigShiftsTheLeagueColumn) {
  StartList();
  PlaceAt(1);
  const cfg::Activity::RankReward& row = ConfigLoadManager::TablesOrNull()->TbRankReward.Get(1);
  List().rankConfigGroup = FennowCupRankConfigGroup::NewConfig;
  // Index 6 is the seventh column, so the new group reads league 2 five columns further on.
  EXPECT_EQ(Cup().GetRewards(1, 2, List()), row.Leagues[6]) << "league 2 under the new group is column 7";
  List().rankMode = FennowCupRankMode::Classic;
  EXPECT_EQ(Cup().GetRewards(1, 2, List()), row.Awards);
  // Ranks 0 and 99 have no reward row, and the answer is an empty list rather than an error.
  EXPECT_TRUE(Cup().GetRewards(0, 2, List()).empty());
  EXPECT_TRUE(Cup().GetRewards(99, 2, List()).empty());

  Record().curLeague = 2;
  Advance(TimeSpan::FromDays(1));
  Cup().TrySettleRank();
  EXPECT_EQ(Record().curLeague, 2) << "a classic list moves no league";
  EXPECT_EQ(Sent("rank_status", {{"status", "end"}, {"league_status", "stay"}}), 1u);
  EXPECT_EQ(Sent("rank_reward", {{"reward_id", "1001"}, {"rank", "1"}}), 1u);
}

TEST_F(CupRulesTest, OldListsMigrateTheirModeAndGroupOnFirstUse) {
  StartList();
  List().rankMode = FennowCupRankMode::Unknown;
  List().rankConfigGroup = FennowCupRankConfigGroup::Unknown;
  Record().hasEnterLeague = false;
  EXPECT_EQ(Cup().GetRankMode(List()), FennowCupRankMode::Classic);
  // The mode is reset because the call above stores what it worked out. Left at Classic, the list
  // would not be judged again after hasEnterLeague changes.
  List().rankMode = FennowCupRankMode::Unknown;
  Record().hasEnterLeague = true;
  EXPECT_EQ(Cup().GetRankMode(List()), FennowCupRankMode::League);
  EXPECT_EQ(Cup().GetRankConfigGroup(List()), FennowCupRankConfigGroup::OldConfig);
  EXPECT_EQ(List().rankConfigGroup, FennowCupRankConfigGroup::OldConfig) << "stored";
  // The record says the player has entered the leagues, yet a list that was never created still
  // counts as classic and is left unwritten.
  RankListData never_made;
  EXPECT_EQ(Cup().GetRankMode(never_made), FennowCupRankMode::Classic);
  EXPECT_EQ(never_made.rankMode, FennowCupRankMode::Unknown) << "nothing stored for an invalid list";
}

TEST_F(CupRulesTest, AMissingLeagueRuleMovesNobody) {
  SetTable("activity_tbrank_league", "[]");
  StartList();
  // First place is used because last place in league 1 stays put even with the rules present,
  // which would prove nothing.
  PlaceAt(1);
  Advance(TimeSpan::FromDays(1));
  Cup().TrySettleRank();
  EXPECT_EQ(Record().curLeague, 1);
  EXPECT_NE(TakeErrors().find("段位升降配置缺失：league=1"), std::string::npos);
}

}  // namespace
}  // namespace purlwick
