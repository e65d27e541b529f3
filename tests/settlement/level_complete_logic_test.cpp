/*
 * Checks the settlement logic by calling it directly after one launch into level 1: chest
 * progress, the reward record and its payout, the counters taken from a level, and the choice of
 * praise. Tests swap in small tables so that the expected values follow from a few rows. Praise is
 * drawn at random, so those tests collect the texts of many wins and compare the whole set.
 */
#include "settlement/level_complete_logic.h"

#include <gmock/gmock.h>

#include <set>

#include "player/level_restart_record.h"
#include "puzzle/rules/level_config.h"
#include "screens/chest_progress.h"
#include "settlement_fixture.h"

namespace purlwick {
namespace {

class SettlementLogicTest : public test::SettlementFixture {
 protected:
  SettlementLogicTest() { Enter(1); }

  static LevelCompleteUILogic& Logic() { return *LogicManager::Find<LevelCompleteUILogic>(); }

  // Every text that enough wins of this kind come up with.
  static std::set<std::string> TextsFor(int level, CompleteLevelConfig counters) {
    // The record holds one less than the level being won: 40 is stored as 39.
    Record().PurlwickCurrentLevel = level - 1;
    std::set<std::string> texts;
    // With two texts equally likely, 60 draws miss one of them about once in 2 to the 59th, so the
    // set can be compared exactly.
    for (int win = 0; win < 60; ++win) {
      Logic().OnGameComplete(nullptr, counters);
      texts.insert(Logic().GetWinTextValue());
    }
    return texts;
  }
};

TEST_F(SettlementLogicTest, ChestsRepeatOneLevelAfterTheLast) {
  UseThreeChests();
  struct Case {
    int level, next, step, steps;
  };
  // The chests stand at 10, 20 and 35, and the pattern then repeats every 36 levels, with level 36
  // as step 0. Level 1000 is 28 past 972, so its chest is at 972 + 35 = 1007, and it stands 28 -
  // 20 = 8 steps into an interval of 15.
  for (const Case& want : {Case{1, 10, 1, 10},
                           {25, 35, 5, 15},
                           {35, 35, 15, 15},
                           {36, 46, 0, 10},
                           {37, 46, 1, 10},
                           {71, 71, 15, 15},
                           {1000, 1007, 8, 15}}) {
    SCOPED_TRACE(want.level);
    const LevelChestProgressInfo chest = LevelChestProgressResolver::Resolve(want.level).value();
    EXPECT_EQ(chest.NextChestLevel, want.next);
    EXPECT_EQ(chest.ProgressNumerator, want.step);
    EXPECT_EQ(chest.ProgressDenominator, want.steps);
    EXPECT_EQ(chest.IsChestLevel, want.level == want.next);
  }
  EXPECT_FALSE(LevelChestProgressResolver::Resolve(0));
  // The interval is the denominator of the progress, so a row with 0 has to give no result at all.
  SetTable(Tables().TbLevelChest,
           R"([{"LevelId": 5, "LevelInterval": 0, "AwardList": [], "CountList": []}])");
  EXPECT_FALSE(LevelChestProgressResolver::Resolve(5));
}

TEST_F(SettlementLogicTest, TheRecordKeepsTheCoinsFromBeforeTheChestEvenWithoutLevelCoins) {
  UseThreeChests();
  SetConstant("level_coins", 0);
  Play("stock 1001 100\n stock 1012 0\n stock 1011 0");

  const auto record = Logic().BuildRecord(35, 0, 0);
  Logic().SaveLevelRewards(*record);

  EXPECT_EQ(record->CoinAfterCount, 100);
  // The payout has raised the stock to 150 by now, yet a second build for the same level still
  // gives the balance from before it.
  EXPECT_EQ(Logic().BuildRecord(35, 0, 0)->CoinAfterCount, 100);
  // The row also holds an item 0, and an item without a count.
  EXPECT_EQ(record->SettlementData->Rewards.size(), 2u);
  Play("expect-stock 1001 150\n expect-stock 1012 2\n expect-stock 1011 0");
}

TEST_F(SettlementLogicTest, StarredAndQueuedCatsCountAsColours) {
  MvpLevelConfig level;
  level.cats = {{.color = ElementColor::Red_01}, {.color = ElementColor::Red_01}};
  level.dispensers = {
      {.cats = {{.color = ElementColor::Red_01, .hasStar = true}, {.color = ElementColor::Blue_08}}}};
  level.pieces = {
      {.iceCount = 2, .hasLock = true}, {.pieceBehavior = PieceBehaviorType::Crate}, {.iceCount = 1}};
  CompleteLevelConfig counters;
  Logic().OnGameComplete(&level, counters);
  // Two cats on the board and two in the dispenser make three colours: red, red with a star, and
  // blue.
  EXPECT_EQ(counters.CatColorCount, 3);
  // Pieces are counted, not layers: ice of 2 and ice of 1 make 2.
  EXPECT_EQ(counters.IcePieceCount, 2);
  EXPECT_EQ(counters.CreatPieceCount, 1);
  EXPECT_EQ(counters.StonePieceCount, 0);
}

TEST_F(SettlementLogicTest, OnlyPraiseThatFitsIsDrawn) {
  SetTable(Tables().TbWinText, R"([
      {"id": 1, "type": 1, "weight": 1, "language": "win_praise_1"},
      {"id": 2, "type": 6, "weight": 1, "language": "win_praise_5"},
      {"id": 3, "type": 7, "weight": 1, "language": "win_praise_6"},
      {"id": 4, "type": 5, "weight": 1, "language": "win_praise_7"},
      {"id": 8, "type": 5, "weight": 1, "language": "win_praise_8"},
      {"id": 9, "type": 8, "weight": 1, "language": "win_praise_9"},
      {"id": 10, "type": 9, "weight": 0, "language": "win_praise_10"}])");
  using testing::HasSubstr, testing::UnorderedElementsAre;

  EXPECT_THAT(TextsFor(40, {.ElapsedSeconds = 30, .TimeNoBooster = 60}),
              UnorderedElementsAre(HasSubstr("40 levels"), HasSubstr("Quick")));
  // 60 seconds are not under the limit of 60, so the quick praise drops out, and at 41 the text
  // about the number of levels is gone too.
  EXPECT_THAT(TextsFor(41, {.ElapsedSeconds = 60, .TimeNoBooster = 60}),
              UnorderedElementsAre(HasSubstr("Patience")));
  EXPECT_THAT(TextsFor(41, {.LayersCount = 1, .StarPieceCount = 1, .HasRopes = true, .UseClawCount = 1}),
              UnorderedElementsAre(HasSubstr("hang of Ropes"), HasSubstr("Claw")));
  // The row of weight 0 is never drawn, so a win that fits no other row ends with an empty text.
  EXPECT_THAT(TextsFor(41, {.ElapsedSeconds = 30}), UnorderedElementsAre(""));
}

TEST_F(SettlementLogicTest, TheSecondTableSpeaksOfTheMostPressingMomentOrLeavesItToTheFirst) {
  FixedSwitches::Current().IsOpenLevelEndText = true;
  SetTable(Tables().TbWinText, R"([{"id": 1, "type": 9, "weight": 1, "language": "win_praise_10"}])");
  SetTable(Tables().TbwinText2, R"([
      {"id": 1, "type": 4, "language": "win_moment_5", "weight": 1},
      {"id": 2, "type": 6, "language": "win_moment_7", "weight": 1}])");
  SetTable(Tables().TbHardRank, "[]");
  using testing::ElementsAre, testing::HasSubstr;

  // The first table has a row that could be drawn here, so getting this text alone shows that the
  // second table is asked first.
  EXPECT_THAT(TextsFor(1, {}), ElementsAre(HasSubstr("getting good")));
  EXPECT_THAT(TextsFor(1, {.Difficulty = 1}), ElementsAre(HasSubstr("99%")));
  // The restart takes the 99% text away from the same counters, which leaves the win to the first
  // table's row.
  LevelRestartRecord::MarkMainLevelRestarted(1);
  EXPECT_THAT(TextsFor(1, {.Difficulty = 1}), ElementsAre("Purrfectly done!"));
}

}  // namespace
}  // namespace purlwick
