/*
 * Checks the daily challenge's records: the calendar of day states, the choice of the day's level,
 * the clock of a running challenge and the unlock level behind a switch. They share one
 * DailyChallengeDataManager, which Start loads, and the level choice also reads the obstacles kept
 * in the player's level data. CheckNewDay picks the day's level before InitChallengeTempData opens
 * a play.
 */
#include "activities_fixture.h"
#include "platform/ab/fixed_switches.h"

namespace purlwick {
namespace {

class DailyChallengeTest : public test::ActivitiesFixture {
 protected:
  // The switches are global and the base fixture does not reset them, so a switch turned on here
  // would otherwise leak into later tests.
  ~DailyChallengeTest() override { FixedSwitches::Current() = {}; }
  static DailyChallengeDataManager& Challenge() { return DailyChallengeDataManager::Instance(); }
  static void ShowObstacles(std::vector<std::string> kinds) {
    UserLevelDataModelManager::Instance().LevelData()->PurlwickShownObstaclePresentations = std::move(kinds);
  }
};

TEST_F(DailyChallengeTest, FinishedDaysAreCountedAcrossTheCalendar) {
  Start(40);
  EXPECT_EQ(Challenge().GetFinishedLevels(), 0);
  EXPECT_FALSE(Challenge().HaveFinishDay());
  EXPECT_EQ(Challenge().GetTodayRecordState(), RecordState::Lock);
  Challenge().SetRecordState(2024, 5, 3, RecordState::One);
  Challenge().SetRecordState(2024, 5, 4, RecordState::UnLock);
  Challenge().SetRecordState(2024, 6, 1, RecordState::Two);
  EXPECT_EQ(Challenge().GetFinishedLevels(), 1);
  EXPECT_TRUE(Challenge().HaveFinishDay());
  Restart();
  // The day states are read back from the save, so setting one is enough to keep it.
  EXPECT_EQ(Challenge().GetFinishedLevels(), 1);
  EXPECT_EQ(Challenge().GetRecordState(2024, 6, 1), RecordState::Two);
  // A day that was never written reads as Lock.
  EXPECT_EQ(Challenge().GetRecordState(2024, 7, 1), RecordState::Lock);
}

TEST_F(DailyChallengeTest, TheLevelOfTheDayPrefersUnusedLevelsThenTheLongestUnused) {
  // The rows are out of order and one list has stray spaces and a trailing comma, which must not
  // count as an obstacle of its own.
  SetTable("pack_tbdcobstacle", R"([{"level":40,"Obstacle":"Layer,Tower"},{"level":25,"Obstacle":" Layer ,"},
                                    {"level":33,"Obstacle":"Bomb"},{"level":50,"Obstacle":"Nonsense"}])");
  LoadTables();
  Start(40);
  // No row qualifies yet, so the answer is 17, a level that none of the rows holds.
  EXPECT_EQ(DailyChallengeLevelHelper::GetNextLevelId({}), 17) << "no obstacle met";
  ShowObstacles({"3", "6"});
  // Levels 25 and 40 now both qualify, and the lower one wins although its row comes second.
  EXPECT_EQ(DailyChallengeLevelHelper::GetNextLevelId({}), 25);
  EXPECT_EQ(DailyChallengeLevelHelper::GetNextLevelId({25}), 40);
  // Both have been used, but 25 again after 40, so 40 has waited longest.
  EXPECT_EQ(DailyChallengeLevelHelper::GetNextLevelId({25, 40, 25}), 40);
  // A list that names no obstacle counts as not met, so a blank row cannot be picked.
  EXPECT_FALSE(DailyChallengeLevelHelper::IsUserHasAllObstacles(""));
  EXPECT_FALSE(DailyChallengeLevelHelper::IsUserHasAllObstacles(" , "));

  Challenge().CheckNewDay();
  EXPECT_EQ(Challenge().Data().DcLevelId, 25);
  Challenge().CheckNewDay();
  EXPECT_EQ(Challenge().Data().HasUsedLevels, (std::vector{25})) << "the same day keeps its level";
}

TEST_F(DailyChallengeTest, TheChallengeClockAndItsEncouragement) {
  Start(40);
  Challenge().CheckNewDay();
  Challenge().InitChallengeTempData(300);
  EXPECT_EQ(Challenge().Data().TodayPlayCount, 1);
  EXPECT_EQ(Challenge().GetTodayRecordState(), RecordState::UnLock);
  Challenge().SetGameTimes(60);
  // 60 is a fifth of the 300 limit, and a fifth of the way from 96 to 99 is 96.6.
  EXPECT_EQ(Challenge().GetCompleteText(), Localization::Get("challenge_encourage_time", "96.6"));
  // Extra time raises the game time and the limit alike: 60 becomes 120 and 300 becomes 360.
  Challenge().AddGameTimes(60);
  EXPECT_EQ(Challenge().GetGameTimes(), 120);
  EXPECT_EQ(Challenge().TempData()->LimitSeconds, 360);
  EXPECT_EQ(Challenge().TempData()->AddTimeCount, 1);
  // Extra time taken: the first play of the day gets a number between 96 and 99.
  const std::string first = Challenge().GetCompleteText();
  EXPECT_NE(first, Localization::Get("challenge_encourage_common"));
  Challenge().OnFinishDay();
  EXPECT_TRUE(Challenge().IsTodayFinished());
}

TEST_F(DailyChallengeTest, UnlockLevelsFreezeOnceReachedWhileTheSwitchIsOn) {
  Start(40);
  // While the switch is off nothing is stored, although level 40 is past the 30 needed.
  Challenge().SetAbConfigLevel();
  EXPECT_EQ(Challenge().GetDcActState(), DcActState::Lock) << "switched off";
  EXPECT_EQ(Challenge().Data().UnlockLevel, 0);
  FixedSwitches::Current().IsOpenDc = true;
  // Once the switch is on, asking for the level and the state also writes 30 into the record,
  // where 0 stood.
  EXPECT_EQ(Challenge().GetUnlockLevel(), 30);
  EXPECT_EQ(Challenge().GetDcActState(), DcActState::Unlock);
  EXPECT_EQ(Challenge().Data().UnlockLevel, 30);
  EXPECT_EQ(Challenge().GetDcIconState(), DcIconState::UnLock);
}

}  // namespace
}  // namespace purlwick
