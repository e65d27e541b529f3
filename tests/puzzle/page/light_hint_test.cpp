// The Light in the real game: the solver picks a piece and a cat, the board marks them, and the marks last.
// Then the solver tools of the testers, and searches cut short.
#include <gmock/gmock.h>

#include "app/flow/main_game_base.h"
#include "drive/screen_query.h"
#include "page_fixture.h"
#include "platform/ab/fixed_switches.h"
#include "puzzle/hud/boosters/tool_config.h"

namespace purlwick::test {
namespace {

class LightHint : public PageFixture {
 protected:
  // Both settings have to be in place before a test enters its level: the HUD's layout, and the
  // note in the save that the Light's unlocking has been shown.
  void SetUp() override {
    FixedSwitches::Current().IsFourColumnBoosterHud = true;
    driver.WhenSavesLoaded([] { PurlwickToolConfig::MarkUnlockPresentationShown(PurlwickToolKind::Light); });
  }

  // Reads the saved record and not the view, as pairs of piece and cat in their saved order, so
  // lists from before and after a relaunch can be compared directly. The saves must be loaded by
  // then.
  static std::vector<std::pair<int, int>> Marks() {
    std::vector<std::pair<int, int>> marks;
    for (const auto& target : UserLevelDataModelManager::RecordOrNull()->PurlwickLightHintTargets)
      marks.emplace_back(target.PieceId, target.CatId);
    return marks;
  }

  // Seconds from the tap until the screen is given back.
  double UseLight() {
    Play("tap Tool_Light\n until ToolScreenMask 1");
    int frames = 0;
    while (FindVisible("ToolScreenMask")) {
      driver.Step();
      // 900 frames, or 15 seconds at 60 a second, so that a mask that stays up fails the test
      // instead of hanging it.
      if (++frames > 60 * 15) throw DriveError("the Light never let go");
    }
    // This wait comes after the counting and is not part of the time returned.
    driver.Wait(1);
    return frames * Driver::kFrameSeconds;
  }
};

TEST_F(LightHint, MarksAPieceAndACatThenAnotherAndKeepsThemOverAKill) {
  // Piece 1 can reach either of its cats; piece 2 is in the way of neither.
  MvpLevelConfig board = OpenBoard(5, 5);
  // Room for two cats, so the second Light still has something to offer this piece after the first
  // has marked one of them.
  AddPiece(board, {0, 0}, kRed, 2);
  AddPiece(board, {4, 4}, kBlue, 1);
  AddCat(board, {3, 0}, kRed);
  AddCat(board, {0, 3}, kRed);
  AddCat(board, {4, 0}, kBlue);
  Enter(kLevel, board);

  EXPECT_GE(UseLight(), 1.0);
  ASSERT_EQ(Marks().size(), 1);
  EXPECT_GE(UseLight(), 1.0);
  const auto marks = Marks();
  ASSERT_EQ(marks.size(), 2);
  // The second use adds to the first mark and must not choose the same cat again.
  EXPECT_NE(marks[0].second, marks[1].second);
  Play("expect-event hint_use result=success");

  Play("relaunch");
  // No board is planted this time, so the marks can only come from the save.
  Enter(kLevel);
  EXPECT_EQ(Marks(), marks);
}

TEST_F(LightHint, WithNoCatInReachItSaysSo) {
  // The dead-board check would get there first.
  Play(R"(host {"ab": {"level_group_5": null}})");
  Enter(kLevel, WalledCat());
  Play("tap Tool_Light\n expect-text TOAST/Text \"No cat is within reach. Try a booster!\"");
  Play("expect-event hint_use result=fail");
  EXPECT_TRUE(Marks().empty());
}

class SolverTools : public PageFixture {
 protected:
  // Clears the switch for the dead-board check here too, so that it does not step in before the
  // tool under test.
  void SetUp() override { Play(R"(host {"ab": {"level_group_5": null}})"); }
};

TEST_F(SolverTools, TheDeadlockCheckProvesAWalledCatAndPassesALiveBoard) {
  Enter(kLevel, WalledCat());
  // The return value says only that the check was taken on; its verdict is read from the log.
  ASSERT_TRUE(Page().TryCheckCurrentDeadlockForDebug());
  Play("expect-log Confirmed deadlock (fully proven unsolvable)\n expect-log static-unreachable-cat:cat=");

  Play("relaunch");
  Enter(kLevel, TwoPieces());
  ASSERT_TRUE(Page().TryCheckCurrentDeadlockForDebug());
  Play("expect-log Non-deadlock (verified complete solution path)");
}

TEST_F(SolverTools, TheAutoRouteWinsStepByStepWithoutADisagreement) {
  Enter(kLevel, TwoPieces());
  ASSERT_TRUE(Page().TryStepAutoSolveCurrentLevelForDebug());
  // Called in the same frame, so the stepping route is still running and a second one must be
  // refused.
  EXPECT_FALSE(Page().TryAutoSolveCurrentLevelForDebug());
  // A win below the win page leads on to the next level by itself, so either sign counts as the
  // win.
  driver.Until("the win", [] { return Page().IsLevelWon() || Page().CurrentLevelOneBased() > kLevel; }, 20);
  EXPECT_FALSE(driver.Faults().WasLogged("状态哈希不一致"));
}

TEST_F(SolverTools, LeavingOrRestartingDuringASearchLeavesNothingBehind) {
  // The same preparation as for LightHint, since this fixture does not share its SetUp.
  FixedSwitches::Current().IsFourColumnBoosterHud = true;
  driver.WhenSavesLoaded([] { PurlwickToolConfig::MarkUnlockPresentationShown(PurlwickToolKind::Light); });
  Enter(kLevel, TwoPieces());
  Play("tap Tool_Light");
  // The restart follows the tap with no wait, to catch the search under way. The three seconds
  // afterwards give a late answer time to show itself as a mask or a mark.
  Page().RestartCurrentLevel();
  UntilPlayable();
  Play("wait 3\n expect-hidden ToolScreenMask");
  EXPECT_TRUE(UserLevelDataModelManager::RecordOrNull()->PurlwickLightHintTargets.empty());

  Play("tap Tool_Light");
  // The same again, but by leaving for a new level page instead of restarting on this one.
  MainGameBase::Instance().SwitchGame(MainScreen::MainLevelState, EStartFrom::LEVEL_GAME);
  UntilPlayable();
  Play("wait 3\n expect-hidden ToolScreenMask");
  EXPECT_TRUE(UserLevelDataModelManager::RecordOrNull()->PurlwickLightHintTargets.empty());
}

}  // namespace
}  // namespace purlwick::test
