/*
 * Drives the bomb cats' countdowns by hand through Refresh and watches who explodes, who warns and
 * what the board refuses meanwhile. The countdowns wait for a start, run while Refresh is given
 * time, and halt the whole board on an explosion until Continue adds seconds. Times are quarters
 * and halves, which floats hold exactly, so equality is a fair test.
 */
#include "played_board.h"

namespace purlwick::test {
namespace {

// A piece with room to move, and bomb cats with these times left.
MvpLevelConfig WithBombs(const std::vector<float>& seconds_left) {
  MvpLevelConfig level = OpenBoard(4, 2);
  AddPiece(level, {0, 0}, kRed, 9);
  for (float seconds : seconds_left) {
    // The column is the number of cats so far, so the cats stand side by side in row 1 in the
    // order of their times.
    MvpCatConfig& cat = AddCat(level, {static_cast<int>(level.cats.size()), 1}, kRed);
    cat.angrySeconds = 20;
    cat.angryRemainingSeconds = seconds;
  }
  return level;
}

float SecondsLeft(const PlayedBoard& board, int cat) {
  return board.FindCat(cat)->AngryTimer()->RemainingSeconds();
}

TEST(Bombs, StartWithTheFirstMoveAndHaltTheBoardUntilContinued) {
  MvpLevelConfig level = WithBombs({0.25f, 5.0f});
  AddCardBox(level, {2, 0}, DispenserDirection::Left, {kRed, kRed});
  PlayedBoard board(level);
  std::vector<CatModel*> exploded;
  board.Bombs().Exploded.Connect(board, [&](const auto& cats) { exploded = cats; });

  // No move has been made yet, so these nine seconds are not counted.
  board.Bombs().Refresh(9.0f);
  EXPECT_FALSE(board.Bombs().HasExploded());
  board.Move(1, kRight);
  board.Bombs().Refresh(0.5f);
  EXPECT_THAT(exploded, ElementsAre(board.FindCat(1)));
  // The refresh of 0.5 is cut to the 0.25 the first bomb had left, so the other loses no more than
  // that: 5 becomes 4.75.
  EXPECT_EQ(SecondsLeft(board, 2), 4.75f);

  EXPECT_FALSE(board.Move(1, kLeft));
  EXPECT_FALSE(board.TryApplyMagnetToPiece(board.Piece(1)));
  EXPECT_FALSE(board.TryApplyClawToCat(*board.FindCat(2)));
  EXPECT_FALSE(board.TryProcessNextPendingDispenserCollect());

  board.Bombs().Continue(30);
  EXPECT_EQ(SecondsLeft(board, 2), 34.75f);
  // The box's second cat was held back by the explosion, not dropped.
  EXPECT_TRUE(board.TryProcessNextPendingDispenserCollect());
}

TEST(Bombs, EatenAndCoveredOnesNeitherTickNorLimitTheOthers) {
  MvpLevelConfig level = WithBombs({0.25f, 0.25f, 5.0f});
  // The crate covers cat 2, and the move down eats cat 1. Cat 3 then loses the full second, since
  // neither 0.25 shortens the refresh.
  AddCrate(level, {1, 1}, 1);
  PlayedBoard board(level);
  board.Move(1, kDown);
  board.Bombs().Refresh(1.0f);
  EXPECT_FALSE(board.Bombs().HasExploded());
  EXPECT_EQ(SecondsLeft(board, 2), 0.25f);
  EXPECT_EQ(SecondsLeft(board, 3), 4.0f);
}

TEST(Bombs, WarnOnceOnCrossingTenSeconds) {
  PlayedBoard board(WithBombs({10.5f, 9.0f}));
  std::vector<int> warned;
  board.Bombs().Soon.Connect(board, [&](CatModel& cat) { warned.push_back(cat.Id()); });
  board.Bombs().SetStarted();
  board.Bombs().Refresh(1.0f);
  EXPECT_THAT(warned, ElementsAre(1));
  board.Bombs().Continue(30);
  // After the added 30 the cats have 39.5 and 38 seconds, and this takes both under ten again, to
  // 9.5 and 8. Cat 1 has had its warning; cat 2 began below ten and crosses for the first time.
  board.Bombs().Refresh(30.0f);
  EXPECT_THAT(warned, ElementsAre(1, 2));
}

TEST(Bombs, TheSwitchDecidesBetweenABombAndACupMark) {
  for (bool enabled : {false, true}) {
    MvpLevelConfig level = WithBombs({});
    MvpCatConfig& queued = AddTower(level, {3, 1}, {kRed}).cats[0];
    queued.angrySeconds = 20;
    queued.fennowCupType = FennowCupType::Owl;
    // This edits the description, so it must run before the runtime is built. The queued cat keeps
    // either its bomb or its cup mark, not both.
    MvpBombRules::RefreshConfig(level, enabled);
    EXPECT_EQ(queued.fennowCupType, enabled ? FennowCupType::None : FennowCupType::Owl);
    EXPECT_EQ(MvpLevelRuntime(level).Bombs().HasBombs(), enabled);
  }
}

}  // namespace
}  // namespace purlwick::test
