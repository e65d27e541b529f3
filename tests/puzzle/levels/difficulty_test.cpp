/*
 * Covers how a level is made easier and when. The easing tests edit a small board in place and
 * check what is removed, or that a tied piece leaves it untouched. The others record play times
 * against a level's target: runs of misses and passes move a tag in the player's record, and that
 * tag decides whether the level being played is eased.
 */
#include "levels_fixture.h"
#include "puzzle/levels/level_easing.h"

namespace purlwick::test {
namespace {

using Controller = DifficultyController;
using Level = MvpLevelConfig;
using Difficulty = LevelsFixture;

// A one-cell red piece with two cats on the board.
Level Easable() {
  Level level = OpenBoard(6, 6);
  AddPiece(level, {0, 0}, kRed, 2);
  AddCat(level, {0, 1}, kRed);
  AddCat(level, {1, 1}, kRed);
  return level;
}

// Each tie is applied alone to a fresh board. A second red piece needs one of the two cats, and in
// the last case the missing cat could come only from a tower that would then be empty.
TEST(Easing, LeavesAloneAPieceThatAnythingDependsOn) {
  void (*const ties[])(Level&) = {
      [](Level& l) { l.pieces[0].iceCount = 1; },
      [](Level& l) { l.pieces[0].orientationConstraint = MovementConstraint::Vertical; },
      [](Level& l) { l.combinedGroups = {{1, {1, 2}}}; },
      [](Level& l) { AddCrate(l, {0, 0}, 1); },
      [](Level& l) { AddCrate(l, {1, 1}, 1); },
      [](Level& l) { l.coloredInGameObstacles = {{{5, 5}, kRed}}; },
      [](Level& l) { AddPiece(l, {3, 3}, kRed, 1); },
      [](Level& l) { l.cats[0].hasHand = true; },
      [](Level& l) { AddTower(l, {4, 4}, {kBlue, kRed}).cats[1].angrySeconds = 9; },
      [](Level& l) {
        l.cats.pop_back();
        AddTower(l, {4, 4}, {kRed});
      },
  };
  for (const auto& tie : ties) {
    SCOPED_TRACE(&tie - ties);
    Level level = Easable();
    tie(level);
    const Level before = level;
    EXPECT_EQ(EaseLevel(level, 1), 0);
    EXPECT_EQ(level, before);
  }
}

TEST(Easing, TakesTheNearestSizeWithItsCatsAndCountsItAsFinished) {
  Level level = Easable();
  level.pieces[0].catsRequired = 3;
  AddPiece(level, {0, 3}, kBlue, 1, {{0, 0}, {1, 0}, {2, 0}});
  // The reference points into the level's pieces, so no piece may be added while it is in use.
  MvpPieceConfig& waiting = AddPiece(level, {5, 0}, kRed, 1);
  waiting.hasStar = true;
  waiting.iceCount = waiting.mysteryCount = 2;
  AddCat(level, {2, 1}, kRed).hasStar = true;
  AddTower(level, {4, 4}, {kRed, kBlue, kRed});
  level.collectChipPositions = {{0, 1}, {2, 1}};

  // Three red cats go with the piece: the two without a star on the board and the last red one in
  // the tower. The waiting piece's ice and mystery counts each advance by one, as when a piece is
  // finished.
  EXPECT_EQ(EaseLevel(level, 2), 1);
  EXPECT_EQ(level.levelAdjustRemovedPieceId, 1);
  EXPECT_EQ(level.cats.size(), 1u);
  ASSERT_EQ(level.dispensers[0].cats.size(), 2u);
  EXPECT_EQ(level.dispensers[0].cats.back().color, kBlue);
  EXPECT_THAT(level.collectChipPositions, testing::ElementsAre(Cell{2, 1}));
  EXPECT_EQ(level.pieces[1].iceProgress, 1);
  EXPECT_EQ(level.pieces[1].mysteryCount, 1);
}

TEST_F(Difficulty, ThreeMissesEaseTheLevelsAndTwoPassesRestoreThem) {
  SetLevelCount(30);
  const auto hard_tag = [] { return Controller::GetLevelConfig(Easable(), 19).levelHardTag; };
  // The 120 meets its target and breaks the run, so the last two make just two misses. With a
  // booster the target is 60, and 61 is the third miss.
  for (int seconds : {121, 121, 120, 121, 121})
    Controller::RecordDifficultyLevelResult(5, seconds, false, false);
  EXPECT_EQ(Record().PurlwickUserLevelTag, 0);
  Controller::RecordDifficultyLevelResult(5, 61, true, false);
  Restart();
  EXPECT_EQ(Record().PurlwickUserLevelTag, -1);

  Record().PurlwickCurrentLevel = 17;
  EXPECT_EQ(hard_tag(), 0);
  Record().PurlwickCurrentLevel = 18;
  EXPECT_EQ(hard_tag(), -1);
  LevelHooks::Current().is_journey_play = [] { return true; };
  EXPECT_EQ(hard_tag(), 0);
  LevelHooks::Current() = {};

  for (int i = 0; i < 2; ++i) Controller::RecordDifficultyLevelResult(5, 10, false, false);
  EXPECT_EQ(hard_tag(), 0);
}

TEST_F(Difficulty, TheTagStaysInBoundsAndIgnoresLevelsThatDoNotCount) {
  for (int i = 0; i < 4; ++i) Controller::ApplyDifficultyLevelResult(true);
  EXPECT_EQ(Record().PurlwickUserLevelTag, 0);
  // Eighteen misses are six steps of three, but the tag stops at -5 and the streak ends at 0. The
  // next result leaves Compare unset, so its 99 seconds do not start a new streak.
  for (int i = 0; i < 18; ++i) Controller::ApplyDifficultyLevelResult(false);
  Controller::RecordDifficultyLevelResult({.Level = 1, .TimeNoBooster = 1}, 99, false, false);
  EXPECT_EQ(Record().PurlwickUserLevelTag, -5);
  EXPECT_EQ(Record().PurlwickDifficultyFailStreak, 0);
}

TEST_F(Difficulty, ALoopedLevelsTargetIsScaled) {
  SetLevelCount(1);
  const int rate = ConfigLoadManager::TablesOrNull()->Constant("level_standard_rate", 0);
  ASSERT_GT(rate, 0);
  // The rate is a percentage: at 150 the target would be 180, which passes, and 181 would miss.
  Controller::RecordDifficultyLevelResult(1, 120 * rate / 100, false, true);
  EXPECT_EQ(Record().PurlwickDifficultyPassStreak, 1);
  Controller::RecordDifficultyLevelResult(1, 120 * rate / 100 + 1, false, true);
  EXPECT_EQ(Record().PurlwickDifficultyFailStreak, 1);
}

TEST_F(Difficulty, AGroupFallsBackToGroupZeroAndAReplacementBringsItsOwnRow) {
  SetLevelCount(3);
  SetLevels({{2, 77, 2, 9, 8, 0, 0}}, 7);
  Ab().level_group_4 = 7;
  EXPECT_EQ(Controller::GetJsonLevelId(2), 77);
  EXPECT_EQ(Controller::GetJsonLevelId(3), 1003);
  EXPECT_EQ(Controller::GetJsonLevelId(9), 9);
  EXPECT_EQ(Controller::GetCurrentLevelGroupMaxLevel(), 2);
  // File 2 is looked up as level 2 and brings that row's values. 500 has no row, so level 3 keeps
  // its own, and level 9 has neither and gives an invalid snapshot.
  EXPECT_EQ(Controller::CreateSnapshotForLoadedJson(3, 2), (LevelDifficultySnapshot{3, 2, 2, 9, 8, 0, 0}));
  EXPECT_EQ(Controller::CreateSnapshotForLoadedJson(3, 500),
            (LevelDifficultySnapshot{3, 500, 0, 120, 60, 1, 1}));
  EXPECT_FALSE(Controller::CreateSnapshotForLoadedJson(9, 500).IsValid());
}

}  // namespace
}  // namespace purlwick::test
