/*
 * Plays the race from its unlocking to its settlement, with bots whose pace the tests set and a
 * clock they move by hand. A round puts the player against four bots; UpdateRace counts a won
 * level, SettleRace pays the finished round and NextRound begins another, and the tests call them
 * in that order. Results are read from the rows of the current race, the state of the record and
 * the events sent.
 */
#include "config/tables.h"
#include "framework/config/config_load_manager.h"
#include "player/resource_ids.h"
#include "race_fixture.h"

namespace purlwick {
namespace {

using State = FennowFlightState;

class RaceRulesTest : public test::RaceFixture {
 protected:
  // Counts n from 1 and goes by id, not by rank, so Bot(1) stays the same racer after Sort has
  // reordered the rows.
  static PlayerData& Bot(int n) { return *Cur().BotsById()[n - 1]; }
  // Wins `count` levels with the bots held still.
  static void Win(int count) {
    for (int i = 0; i < count; ++i) Race().UpdateRace();
  }
  // Sets every racer's progress and what the screens have shown of it, then sorts.
  static void SetProgress(int mine, std::vector<int> bots) {
    Cur().myData.progress = mine;
    // The player is held twice, in myData and as a row of the list, so a change to the first has
    // to be copied before the rows are compared.
    Cur().SyncSelfToList();
    for (size_t i = 0; i < bots.size(); ++i) {
      Bot(static_cast<int>(i) + 1).progress = bots[i];
      Bot(static_cast<int>(i) + 1).prevProgress = 0;
      // With nothing shown yet the floor is zero, which leaves the correction free to lower a bot.
      Bot(static_cast<int>(i) + 1).settlementShownProgress = 0;
    }
    Cur().Sort();
  }
};

TEST_F(RaceRulesTest, APeriodStartsFromTheWelcomeOncePerDayBetween5And23) {
  Launch();
  SetLevel(24);
  Race().CheckActive();
  EXPECT_FALSE(Race().IsUnlock());
  SetLevel(25);
  Race().CheckActive();
  ASSERT_TRUE(Race().IsUnlock());
  EXPECT_FALSE(Race().HasCurRace()) << "unlocking creates no race";
  ASSERT_TRUE(Race().StartNewPeriodFromWelcome());
  EXPECT_EQ(Record().season, 1);
  EXPECT_EQ(Cur().endTime - Cur().startTime, 14400);
  EXPECT_EQ(Cur().goalProgress, 5);
  ASSERT_EQ(Cur().dataList.size(), 5u);
  EXPECT_TRUE(Cur().dataList[0].isSelf);
  EXPECT_EQ(Sent("race_open", {{"season", "1"}}), 1u);
  EXPECT_EQ(Sent("race_new_round", {{"grade", "1"}, {"round", "1"}, {"target", "5"}}), 1u);

  // The bots stand still until a level starts.
  Advance(TimeSpan::FromHours(1));
  EXPECT_FALSE(Race().RefreshRaceProgress());
  for (const PlayerData& row : Cur().dataList) EXPECT_EQ(row.progress, 0);
  // Arming stamps each bot with the present time, so the idle hour before it earns no steps.
  Race().StartRaceIfArmed();
  for (const PlayerData& row : Cur().dataList)
    if (!row.isSelf) EXPECT_EQ(row.botLastAddTime, Now());

  // A period whose four hours pass untouched is dropped, and no other starts that day.
  for (PlayerData& row : Cur().dataList) row.botLastAddTime = 0;
  Advance(TimeSpan::FromHours(4));
  EXPECT_FALSE(Race().NeedShowWelcome());
  EXPECT_EQ(Record().state, State::Finish);
  EXPECT_FALSE(Race().HasCurRace());
  // 20:00 today, then 04:00, 05:00 and 23:00 tomorrow.
  for (auto [hours, can] : {std::pair{0.0, false}, {8.0, false}, {1.0, true}, {18.0, false}}) {
    // The entries are gaps that add up, not hours of the day. 05:00 passes and 23:00 fails, so the
    // window includes 5 and excludes 23.
    Advance(TimeSpan::FromHours(hours));
    EXPECT_EQ(Race().CanStartNewPeriod(), can) << WallClock::Now().Hour();
  }
}

TEST_F(RaceRulesTest, ABotStepsOncePerIntervalKeepsTheRemainderAndStopsAtTheEndAndTheGoal) {
  StartPeriod();
  SetBotPace(300);
  const int64_t armed = Bot(1).botLastAddTime;
  AdvanceSeconds(700);
  EXPECT_TRUE(Race().AddBotProgress(Bot(1)));
  EXPECT_EQ(Bot(1).progress, 2);
  // Two whole intervals of 300 s fit in 700 s, so the stamp moves by 600. Moving it to the present
  // would lose the odd 100 s.
  EXPECT_EQ(Bot(1).botLastAddTime, armed + 600) << "100 s carry over";
  AdvanceSeconds(14400);
  Race().AddBotProgress(Bot(2));
  EXPECT_EQ(Bot(2).progress, 5) << "capped at the goal";
  // This bot has not stepped yet, so its time runs from the arming: 14400 / 5000 gives 2 steps,
  // where 15100 / 5000 would give 3.
  Bot(3).botAutoAddSeconds = 5000;
  Race().AddBotProgress(Bot(3));
  EXPECT_EQ(Bot(3).progress, 2) << "14400 s of period, not the 15100 that passed";
}

TEST_F(RaceRulesTest, FiveWinsTakeFirstPlaceAndTheNextRoundIsGradeTwoWithRunningBots) {
  StartPeriod();
  // One step would take 100000 s, far beyond the 14400 s of a period, so the bots stay at 0 and
  // the wins alone decide.
  SetBotPace(100000);
  const int coins = Stock(ResourceIdConfig::Coin);
  Win(4);
  EXPECT_EQ(Record().state, State::UnLock);
  EXPECT_TRUE(Race().SettlementTipsData().has_value());
  EXPECT_TRUE(Race().UpdateRace());
  EXPECT_EQ(Record().state, State::WaitSettle);
  EXPECT_EQ(Race().MyRank(), 1);
  EXPECT_TRUE(Race().UpdateRace()) << "a win while waiting adds nothing";
  EXPECT_EQ(Race().MyProgress(), 5);

  Race().SettleRace();
  Race().SettleRace();
  const auto& first = ConfigLoadManager::TablesOrNull()->TbraceReward.Get(1).Reward1;
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, first[0].ItemCnt) << "granted once";
  EXPECT_TRUE(Cur().hasDelivered);
  EXPECT_EQ(Sent("race_end_round", {{"rank", "1"}, {"level_num", "5"}, {"grade", "1"}}), 1u);

  Race().NextRound();
  EXPECT_EQ(Record().state, State::UnLock);
  EXPECT_EQ(Cur().grade, 2);
  EXPECT_EQ(Cur().round, 2);
  EXPECT_EQ(Cur().goalProgress, ConfigLoadManager::TablesOrNull()->TbraceReward.Get(2).Target);
  // The period's level count runs on across rounds, while the round's own starts again.
  EXPECT_EQ(Cur().periodLevelNum, 5);
  EXPECT_EQ(Cur().roundLevelNum, 0);
  for (const PlayerData& row : Cur().dataList) {
    EXPECT_EQ(row.progress, 0);
    if (!row.isSelf) EXPECT_EQ(row.botLastAddTime, Now()) << "the new bots start at once";
  }
}

TEST_F(RaceRulesTest, HalfAnHourLeftDecidesWhetherAnotherRoundFollows) {
  for (auto [left, next] : {std::pair{1800, true}, {1799, false}}) {
    StartPeriod();
    SetBotPace(100000);
    AdvanceSeconds(14400 - left);
    Win(5);
    Race().SettleRace();
    EXPECT_EQ(Record().state, next ? State::WaitSettle : State::Finish) << left;
    EXPECT_EQ(Sent("race_end", {{"end_type", "half_hour"}}), next ? 0u : 1u) << left;
    EXPECT_EQ(Race().CanShowEntrance(), next);
    if (!next) EXPECT_FALSE(Race().CanStartNewPeriod()) << "not again today";
    Race().ResetData();
    // Clearing the last start lifts the limit of one period a day. The clock then goes back by
    // what was advanced, so the second pass begins at the same hour.
    Record().lastPeriodStartTime = 0;
    Advance(TimeSpan::FromSeconds(-static_cast<double>(14400 - left)));
  }
}

TEST_F(RaceRulesTest, AWinAfterTheEndCountsTheLevelButNoStep) {
  StartPeriod();
  SetBotPace(100000);
  Win(2);
  AdvanceSeconds(14400);
  EXPECT_TRUE(Race().UpdateRace());
  EXPECT_EQ(Race().MyProgress(), 2);
  EXPECT_EQ(Cur().roundLevelNum, 3);
  EXPECT_EQ(Cur().periodLevelNum, 3);
  EXPECT_EQ(Record().state, State::WaitSettle);
  Race().SettleRace();
  EXPECT_EQ(Sent("race_end", {{"end_type", "time_up"}}), 1u);
}

TEST_F(RaceRulesTest, TheCorrectionKeepsTheRaceCloseWithoutUndoingWhatWasShown) {
  struct Case {
    int mine;
    std::vector<int> bots;  // by id
    std::vector<int> after;
    const char* why;
  };
  // In these cases a correction moves one bot by one step, and only a neighbour in rank at least 2
  // away from the player. In third place the wider gap decides, and equal gaps lower the one
  // ahead, from 5 to 4.
  for (const Case& c : {
           Case{3, {1, 0, 0, 0}, {2, 0, 0, 0}, "first place: the second is raised"},
           Case{1, {3, 0, 0, 0}, {2, 0, 0, 0}, "second, two behind: the leader is lowered"},
           Case{2, {3, 0, 0, 0}, {3, 0, 0, 0}, "one behind: nothing"},
           Case{3, {6, 5, 1, 0}, {6, 4, 1, 0}, "third, 2 ahead and 2 behind: lower the one ahead"},
           Case{4, {7, 6, 1, 0}, {7, 6, 2, 0}, "third, 2 ahead and 3 behind: raise the one behind"},
       }) {
    StartPeriod();
    SetProgress(c.mine, c.bots);
    Cur().pendingBotCorrection = true;
    Race().TryConsumeBotCorrection("test");
    std::vector<int> after;
    for (int n = 1; n <= 4; ++n) after.push_back(Bot(n).progress);
    EXPECT_EQ(after, c.after) << c.why;
  }
  // The floor: a leader whose progress was shown is not pulled back.
  StartPeriod();
  SetProgress(1, {3, 0, 0, 0});
  // Same positions as in the second case, where the leader went from 3 to 2; a shown progress of 3
  // now forbids that.
  Bot(1).settlementShownProgress = 3;
  Cur().pendingBotCorrection = true;
  EXPECT_FALSE(Race().TryConsumeBotCorrection("test"));
  EXPECT_TRUE(Cur().pendingBotCorrection) << "still owed";
}

TEST_F(RaceRulesTest, APaceRowWithNoRangeUsesItsMinimum) {
  // The first row has its maximum below its minimum, so the pace is the minimum, 200. The second
  // has zero for both, so the pace falls back to 120 up to 299 s and both ends are reported.
  SetTable("activity_tbrace_rebot_time", R"([{"id": 1, "grade": 1, "level": 999, "min": 200, "max": 150},
                                            {"id": 2, "grade": 2, "level": 999, "min": 0, "max": 0}])");
  StartPeriod();
  for (const PlayerData& row : Cur().dataList)
    if (!row.isSelf) EXPECT_EQ(row.botAutoAddSeconds, 200);
  Cur().grade = 2;
  const int pace = Race().RandomBotAutoAddSeconds();
  EXPECT_GE(pace, 120);
  EXPECT_LT(pace, 300);
  const std::string errors = TakeErrors();
  EXPECT_NE(errors.find("最小值小于等于1"), std::string::npos);
  EXPECT_NE(errors.find("最大值小于等于1"), std::string::npos);
}

TEST_F(RaceRulesTest, ThePlayersTwoRecordsStayEqualAcrossAKill) {
  StartPeriod();
  SetBotPace(100000);
  Win(2);
  // After the reload one more win has to reach both copies: progress goes from 2 to 3, while the
  // prevProgress of 2 set here stays.
  Cur().UpdatePrevProgress({}, 2);
  Race().Save();
  Launch();
  ASSERT_NE(Cur().SelfRow(), nullptr);
  EXPECT_EQ(*Cur().SelfRow(), Cur().myData);
  Win(1);
  EXPECT_EQ(Cur().SelfRow()->progress, 3);
  EXPECT_EQ(*Cur().SelfRow(), Cur().myData);
  EXPECT_EQ(Cur().myData.prevProgress, 2);
}

}  // namespace
}  // namespace purlwick
