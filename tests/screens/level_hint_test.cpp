/*
 * Checks which hint bubble a player is offered on home and on the win screen. The fixture empties
 * the hints' data, answers the pinata question from its own set and moves the player by writing
 * the level into the record. A test then asks for home's decision, or takes a snapshot for the win
 * screen and resolves it, and reports a bubble as shown where a later decision must know of it.
 */
#include "screens/next_level_bubble/level_hint_data_manager.h"

#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "home/home_fixture.h"
#include "player/config_helper.h"
#include "screens/chest_progress.h"

namespace purlwick {
namespace {

using Type = LevelHintType;
using Page = LevelHintPage;

class LevelHintTest : public test::HomeFixture {
 protected:
  LevelHintTest() {
    OpenHome(12, R"({"level_hint_ab": 1})");
    Hints().DebugClearAllData();
    Hints().is_pinata_level = [this](int level) { return pinata_levels.contains(level); };
  }
  // The pinata question is a lambda that holds `this`, while the manager is a shared instance that
  // the fixture does not own, so it is taken back before `pinata_levels` is gone.
  ~LevelHintTest() override { Hints().is_pinata_level = nullptr; }

  static LevelHintDataManager& Hints() { return LevelHintDataManager::Instance(); }
  // As a player who got there: past the missions' open level, their guide has been seen.
  static void SetLevel(int level) {
    // The record stays one below the level to be played: SetLevel(32) stores 31, and home's hint
    // then names 32 as its next level.
    UserLevelDataModelManager::RecordOrNull()->PurlwickCurrentLevel = level - 1;
    UserLevelDataModelManager::Instance().SaveData();
    DailyMissionDataManager::Instance().MarkFirstUnlockGuideShown();
    DailyMissionDataManager::Instance().MarkFirstUnlockEntranceGuideShown();
    // A player this far has met the journey, whose welcome and guide would come before the bubble.
    if (level > ConfigHelper::GetConstTabValueByKey("journey_level")) {
      JourneyDataManager::Instance().SetHasShowWelcome(true);
      JourneyNewDataManager::Instance().MarkHomeEntranceGuideCompleted();
      JourneyNewDataManager::Instance().MarkMainGoGuideCompleted();
    }
  }
  // A new visit to home decides afresh.
  static LevelHint DecideHome() {
    Hints().OnBuildingStateEnter(EStartFrom::LEVEL_RESULT);
    return Hints().TryResolveHomeHint();
  }
  void NextDay() { Play("advance 86400"); }

  std::set<int> pinata_levels;
};

TEST_F(LevelHintTest, AKindShowsFromLevel32InItsOrderOfPrecedence) {
  UseChestAt32();
  // The chest cases below need a chest at exactly 32; without one they would test nothing.
  ASSERT_EQ(LevelChestProgressResolver::Resolve(31)->NextChestLevel, 32);
  struct Case {
    int level;
    std::set<int> pinatas;
    Type home, settlement;
  };
  // At 31 even a pinata gives no bubble. At 32 the chest shows on both pages, until a pinata on
  // the same level takes its place. At 40, with neither, the rescue bubble is left, and only home
  // shows it.
  for (const Case& want : {Case{31, {31}, Type::None, Type::None},
                           {32, {}, Type::Chest, Type::Chest},
                           {32, {32}, Type::Pinata, Type::Pinata},
                           {40, {}, Type::BallRescue, Type::None}}) {
    SCOPED_TRACE(want.level);
    Hints().DebugClearAllData();
    pinata_levels = want.pinatas;
    SetLevel(want.level);
    const LevelHint home = DecideHome();
    EXPECT_EQ(home.type, want.home);
    if (home) EXPECT_EQ(home.next_level, want.level);
    Hints().SnapshotSettlementHintBeforeOpen(want.level - 1, want.level);
    EXPECT_EQ(Hints().TryResolveSettlementHint(want.level - 1).type, want.settlement);
  }
}

TEST_F(LevelHintTest, HomeShowsOneBubbleALevelADayAndEachPageKeepsItsOwnMarks) {
  UseChestAt32();
  SetLevel(40);
  ASSERT_EQ(DecideHome().type, Type::BallRescue);
  Hints().NotifyBubbleShown(Type::BallRescue, Page::Home, 40);
  EXPECT_FALSE(DecideHome());
  NextDay();
  ASSERT_EQ(DecideHome().type, Type::BallRescue);
  Hints().NotifyBubbleShown(Type::BallRescue, Page::Home, 40);

  // A pinata shown on home today: home falls through to the chest, the win screen may still show the pinata.
  const int chest = LevelChestProgressResolver::Resolve(33)->NextChestLevel;
  // Both levels hold a pinata, which goes before a chest, so only the mark made at 32 on the same
  // day can turn home to the chest at the later level.
  pinata_levels = {32, chest};
  SetLevel(32);
  ASSERT_EQ(DecideHome().type, Type::Pinata);
  Hints().NotifyBubbleShown(Type::Pinata, Page::Home, 32);
  SetLevel(chest);
  EXPECT_EQ(DecideHome().type, Type::Chest);
  Hints().SnapshotSettlementHintBeforeOpen(chest - 1, chest);
  EXPECT_EQ(Hints().TryResolveSettlementHint(chest - 1).type, Type::Pinata);
}

TEST_F(LevelHintTest, TheWinScreenKeepsThePinataAnswerFromBeforeItOpened) {
  SetLevel(40);
  pinata_levels = {41};
  Hints().SnapshotSettlementHintBeforeOpen(40, 41);
  // Winning 40 used the placement up.
  pinata_levels.clear();
  // The set is empty by now, so a question asked afresh would find no pinata at 41; the answer can
  // only come from the snapshot.
  Hints().BeginSettlementHintChain(40, 41);
  EXPECT_EQ(Hints().TryResolveSettlementHint(40), (LevelHint{Type::Pinata, 41}));
}

TEST_F(LevelHintTest, ABubbleLostToAKillIsOfferedAgainUntilItIsShown) {
  SetLevel(40);
  ASSERT_EQ(DecideHome().type, Type::BallRescue);
  // The bubble has been decided on but never reported as shown, so leaving for the background
  // counts it as lost.
  Hints().OnApplicationBackground();
  Play("expect-saved LEVEL_HINT_DATA KillBeforeDisplayCount 1");
  // The new launch's home shows the same bubble.
  Play("relaunch\n until Bubble3");
  Play(
      "expect-saved LEVEL_HINT_DATA KillRetryPendingType 0\n expect-saved LEVEL_HINT_DATA "
      "HomeFinishedNextLevelId 40");
  // Once shown, the bubble is no longer pending, so a second trip to the background must leave the
  // count at 1.
  Hints().OnApplicationBackground();
  Play("expect-saved LEVEL_HINT_DATA KillBeforeDisplayCount 1");
}

TEST_F(LevelHintTest, TheRescueFigureHoldsForADayAndChangesWithIt) {
  int yesterday = 0;
  // Thirty days in a row give a repeat of the day before, or a figure out of range, many chances
  // to show.
  for (int day = 0; day < 30; ++day) {
    const int figure = Hints().GetOrCreateBallRescueCount();
    EXPECT_GE(figure, LevelHintDataManager::BallRescueMin);
    EXPECT_LE(figure, LevelHintDataManager::BallRescueMax);
    EXPECT_NE(figure, yesterday);
    EXPECT_EQ(Hints().GetOrCreateBallRescueCount(), figure);
    yesterday = figure;
    NextDay();
  }
}

TEST(LevelHintTextTest, CompactCountsChooseTheirUnitOnTheExactValue) {
  // 999,960 is 999.96 thousands, which rounds to 1000 but stays in K, because the value itself is
  // below a million. One decimal is kept, and dropped when it is zero: 812,345 gives 812.3K and
  // 1,000 gives 1K.
  for (const auto& [value, text] : std::initializer_list<std::pair<int, const char*>>{{0, "0"},
                                                                                      {999, "999"},
                                                                                      {1000, "1K"},
                                                                                      {812'345, "812.3K"},
                                                                                      {999'960, "1000K"},
                                                                                      {1'000'000, "1M"},
                                                                                      {1'200'000, "1.2M"}}) {
    EXPECT_EQ(LevelHintDataManager::FormatCompactCount(value), text) << value;
  }
}

}  // namespace
}  // namespace purlwick
