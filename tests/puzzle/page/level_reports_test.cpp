// What a level tells the daily features as it is played: the cats eaten, the pieces gone and the obstacles
// opened count toward the day's missions, and the win streak dates a win from the level's start.
#include "base/files.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "framework/core/logic_manager.h"
#include "framework/utility/time_utility.h"
#include "page_fixture.h"
#include "support/daily_missions.h"

namespace purlwick::test {
namespace {

class LevelReports : public PageFixture {
 protected:
  // `plant` runs once the saves are loaded, before the level's page is made.
  void EnterWith(const MvpLevelConfig& board, std::function<void()> plant) {
    Play(Format("level {0}", kLevel));
    driver.WhenSavesLoaded(std::move(plant));
    Enter(kLevel, board);
  }
  void PlayRoute(std::string_view steps) {
    const auto file = folder.Path() / "route";
    WriteFileAtomically(file, steps);
    Play("route " + file.string());
    driver.Wait(1);
  }
};

TEST_F(LevelReports, EatenCatsAndLeavingPiecesAdvanceTheirMissions) {
  // A red bar of four cells eats its four cats in one step and leaves; the blue piece eats one of its two.
  MvpLevelConfig board = OpenBoard(4, 5);
  AddPiece(board, {0, 0}, kRed, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  AddPiece(board, {0, 4}, kBlue, 2);
  for (int y = 0; y < 4; ++y) AddCat(board, {1, y}, kRed);
  AddCat(board, {1, 4}, kBlue);
  AddCat(board, {3, 4}, kBlue);
  // Red cats, any cats, four cats at once, a piece of four cells.
  EnterWith(board, [] { PlantMissions({3001, 2001, 2003, 4004}); });

  PlayRoute("move 1 R\nmove 2 R\n");
  ASSERT_EQ(Board().FindPiece(1), nullptr);
  EXPECT_EQ(MissionProgress(3001), 4);
  EXPECT_EQ(MissionProgress(2001), 5);
  EXPECT_EQ(MissionProgress(2003), 1);
  EXPECT_EQ(MissionProgress(4004), 1);
}

TEST_F(LevelReports, EachObstacleThatGivesWayAdvancesItsMission) {
  // The one red cat carries a key, a hand and scissors: its meal turns a lock, opens a crate and cuts a
  // rope, and the piece that it fills thaws the ice and reveals the mystery piece as it leaves.
  MvpLevelConfig board = OpenBoard(6, 3);
  AddPiece(board, {0, 0}, kRed, 1);
  AddPiece(board, {2, 1}, kBlue, 1).mysteryCount = 1;
  AddPiece(board, {3, 1}, kBlue, 1).iceCount = 1;
  Lock(AddPiece(board, {4, 1}, kBlue, 1), kYellow, 1);
  AddCrate(board, {5, 1}, 1);
  board.ropes = {{{{2, 2}, {3, 2}}, kRed, 2}};
  MvpCatConfig& cat = AddCat(board, {1, 0}, kRed);
  GiveKey(cat, kYellow);
  GiveScissors(cat, kRed);
  cat.hasHand = true;
  AddCat(board, {0, 2}, kBlue);
  // Keys, ice, crates, ropes, mystery pieces.
  EnterWith(board, [] { PlantMissions({5001, 5002, 5003, 5004, 5005}); });

  PlayRoute("move 1 R\n");
  for (const int mission : {5001, 5002, 5003, 5004, 5005}) EXPECT_EQ(MissionProgress(mission), 1) << mission;
}

TEST_F(LevelReports, AMissionDoneBeforeTheLevelIsNotOfferedAtItsEnd) {
  // Yellow cats is done already; red cats lacks one.
  EnterWith(TwoPieces(), [] {
    PlantMissions({3002, 3001});
    DailyMissionDataManager::Instance().SetMissionProgressForDebug(3002, 20);
    DailyMissionDataManager::Instance().SetMissionProgressForDebug(3001, 19);
  });
  PlayRoute("move 1 R\n");
  const std::optional<DailyMissionItemViewModel> offered =
      LogicManager::Find<DailyMissionUILogic>()->GetFirstClaimableMissionForSettlement();
  ASSERT_TRUE(offered);
  EXPECT_EQ(offered->MissionId, 3001);
}

TEST_F(LevelReports, ALevelEnteredBeforeMidnightAndWonAfterCountsForTheDayOfEntry) {
  FixedSwitches::Current().IsOpenDailyStreak = true;
  // The day before holds the last win of a streak of three.
  const DateTime entry_day(2026, 3, 10);
  Play("advance 43080");  // 23:58
  EnterWith(TwoPieces(), [&] {
    DailyStreakData& streak = DailyStreakDataManager::Instance().Data();
    streak.curStreak = streak.maxStreak = 3;
    streak.lastWinTime = TimeUtility::DateTimeToTimeStamp(entry_day.AddDays(-1).AddHours(20));
    DailyStreakDataManager::Instance().Save();
  });
  ASSERT_EQ(WallClock::Today(), entry_day);

  Play("advance 300");
  ASSERT_EQ(WallClock::Today(), entry_day.AddDays(1));
  PlayRoute("move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
  ASSERT_EQ(UserLevelDataModelManager::Instance().GetLevelId(), kLevel + 1);
  DailyStreakDataManager& streak = DailyStreakDataManager::Instance();
  EXPECT_EQ(streak.CurStreak(), 4);
  EXPECT_EQ(TimeUtility::TimeStampToDateTime(streak.Data().lastWinTime).Date(), entry_day);
}

}  // namespace
}  // namespace purlwick::test
