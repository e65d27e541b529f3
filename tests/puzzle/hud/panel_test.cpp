/*
 * Tests the level's HUD in the running game: its texts, the room it leaves for the board, and the
 * tips and popups it raises. Layout checks compare the board's viewport, given as fractions of the
 * screen, with the pixel rectangles of nodes. Popup tests let time pass until a tip ends by
 * itself, or end it by a tap, and then check callbacks, popup counts and events. Tests about
 * restarts first move a piece, so that its position tells a kept board from a fresh one.
 */
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "framework/ui/ugui_manager.h"
#include "hud_fixture.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "puzzle/hud/guide_tip_panel.h"

namespace purlwick::test {
namespace {

using HudPanel = HudFixture;

TEST_F(HudPanel, ShowsTheLevelAndWhatIsStillLocked) {
  Enter(SampleBoard(), "", 4);
  Play(R"(expect-text leveltext "Level 4"
          expect-text Tool_Claw "Lv. 8"
          expect-hidden Tool_Claw/Icon)");
  // The claw unlocks at level 8, so in level 4 its button shows the level instead of the icon and
  // a press must not arm it.
  driver.TapAt(ScreenRect(*FindVisible("Tool_Claw")).Center());
  EXPECT_EQ(Armed(), None);
  Hud().RefreshLevelText(0, 5);
  Play("expect-text SuperHard \"Level 1\"\n expect-hidden Naormal");
  Play("stock 1001 123456");
  // The text follows the stock only on this refresh, and 123456 is rounded to one decimal of a
  // thousand.
  Hud().RefreshFromLiveData();
  Play("expect-text Btn_Coin 123.5K");
}

// In a journey level the row of event chips under the countdown keeps the board below it, the collect timer
// that hangs under its counter included; without the row the board keeps its room.
TEST_F(HudPanel, TheJourneysRowOfEventChipsKeepsTheBoardBelowIt) {
  Enter(SampleBoard(), "size 540 960");
  // Measured before the row is shown, as the room the board must get back at the end.
  const Rect free = *Hud().TryGetBoardViewportRect();
  Node* row = Hud().GetNode().FindDeep("JourneyRow");
  Node* chips = row ? row->Find("ItemNode") : nullptr;
  ASSERT_NE(chips, nullptr);
  row->SetActive(true);
  chips->SetActive(true);
  for (const char* size : {"size 540 960", "size 540 1200", "size 768 1024", "size 900 700"}) {
    Play(std::string(size) + "\n wait 0.1");
    const float bottom = ScreenRect(*chips).y;
    // The viewport is a fraction of the height, so it is scaled to pixels before it meets the
    // chips' lower edge.
    EXPECT_LE(Hud().TryGetBoardViewportRect()->Max().y * Screen::Height(), bottom) << size;
  }
  // The row itself stays active; hiding the chips alone must give the room back.
  chips->SetActive(false);
  Play("size 540 960\n wait 0.1");
  EXPECT_EQ(Hud().TryGetBoardViewportRect()->Max().y, free.Max().y);
}

TEST_F(HudPanel, LeavesRoomForTheBoardAndTheBanner) {
  Enter(SampleBoard(), "size 1080 2400");
  const Rect button = ScreenRect(*FindVisible("Tool_Claw"));
  const Rect free = *Hud().TryGetBoardViewportRect();
  EXPECT_GT(free.y * 2400, button.Max().y);
  EXPECT_LT(free.Max().y * 2400, ScreenRect(*FindVisible("Btn_Setting")).y);

  // Asking for the banner twice checks that the 23 pixels are not added again on a second refresh,
  // and the last round that they are taken back.
  for (const bool banner : {true, true, false}) {
    ADManager::Instance().SetGameplayBannerExpectedVisible(AdUnitIdConst::BANNER1, banner);
    Hud().RefreshGameplayBannerLayout();
    EXPECT_NEAR(ScreenRect(*FindVisible("Tool_Claw")).y - button.y, banner ? 23 : 0, 0.1);
    EXPECT_NEAR((Hud().TryGetBoardViewportRect()->y - free.y) * 2400, banner ? 23 : 0, 0.1);
  }
}

TEST_F(HudPanel, PromptsShowAndEndByThemselves) {
  Enter();
  Hud().TryShowHalfwayPrompt("half_tip");
  Play("until HalfWayTherePanel/Text 1\n gone HalfWayTherePanel/Text 3");

  Hud().TryShowLevel5NoTimerFennow();
  Play("until NotimerTipPanel/Text1 1");
  Hud().HideLevel5NoTimerFennow(false);
  Play("gone NotimerTipPanel 1");

  Hud().ShowFixedToast("Hello", {0, 700}, 2, true);
  Play("wait 2.2\n expect-text TopHudRoot/Toast Hello\n until ToolScreenMask 0.1\n gone ToolScreenMask 0.5");

  std::string calls;
  const auto note = [&](char call) { return [&calls, call] { calls += call; }; };
  Hud().ShowStreakTips(2, "streak_tips", note('A'), note('a'));
  Play("until StreakTherePanel/Text 1");
  // The second tip replaces the first before it has run out. The first must still make both its
  // calls, the fourth argument before the third, hence aAbB.
  Hud().ShowStreakTips(3, "streak_tips", note('B'), note('b'));
  Play("wait 0.5\n expect-text StreakTherePanel \"Wins today: 3\"\n gone StreakTherePanel 3");
  EXPECT_EQ(calls, "aAbB");
}

TEST_F(HudPanel, AGuideTipCountsAsOnePopupHoweverItEnds) {
  Enter();
  const auto popups = [] { return UGUIManager::Instance().GetPopCount(); };
  int hidden = 0;
  const auto show = [&] {
    Hud().GetGuideTip().Show("Tip", GameGuidePanelType::Journey, nullptr, [&] { ++hidden; });
  };
  show();
  // Showing again replaces the tip: its hide callback runs, but the popup count stays at 1.
  show();
  EXPECT_EQ(popups(), 1);
  Play("wait 0.5");
  driver.TapAt({10, 10});
  EXPECT_EQ(popups(), 0);
  show();
  Play("wait 7.8\n until GuideTipPanel 0.1\n gone GuideTipPanel 0.4");
  // One hide each for the replaced tip, the tapped one and the one that ran out after about eight
  // seconds.
  EXPECT_EQ(hidden, 3);

  show();
  // Leaving the level with the tip still open must not leave its popup counted.
  MainGameBase::Instance().SwitchGame(MainScreen::MainLevelState, EStartFrom::LEVEL_GAME);
  driver.Wait(3);
  EXPECT_EQ(popups(), 0);
}

TEST_F(HudPanel, AfterABombAnAdBuysTimeAndClosingRestarts) {
  MvpLevelConfig board = SampleBoard();
  board.cats[0].angrySeconds = 5;
  Enter(board, R"(host {"ads": {"seconds": 0}})");
  // Moves piece 2 off its starting row, so the last two position checks can tell whether the board
  // was kept or restarted.
  Drag({0, 1}, {0, 2});
  // The back key does not dismiss the popup, since the ad button is pressed after it. The cat had
  // 5 seconds at first; the ad must buy more than 25.
  Play(
      "until AngryCatFail\n wait 0.5\n back\n tap BtnKeep\n gone AngryCatFail 5\n wait 25\n expect-hidden "
      "AngryCatFail");
  EXPECT_EQ(Board().FindPiece(2)->Position(), Cell(0, 2));
  Play("tap AngryCatFail/BtnClose\n gone AngryCatFail 1");
  WaitForBoard();
  EXPECT_EQ(Board().FindPiece(2)->Position(), Cell(0, 1));
}

TEST_F(HudPanel, ADeadBoardBringsMagnetsOnceAndThenOffersARestart) {
  // Once the red piece is full, nothing can reach the walled-in blue cat.
  MvpLevelConfig board = OpenBoard(4, 4);
  AddPiece(board, {0, 0}, kRed, 1);
  AddCat(board, {1, 0}, kRed);
  // The blue piece can slide only along row 2, while its cat stands in row 3.
  AddPiece(board, {0, 2}, kBlue, 1).orientationConstraint = MovementConstraint::Horizontal;
  AddCat(board, {3, 3}, kBlue);
  Enter(board, R"(host {"ab": {"level_group_7": 14}})");
  Drag({0, 0}, {1, 0});
  // The popup gives three magnets, raising the stock from 4 to 7, and offers no restart the first
  // time.
  Play(R"(until DeadGame
          wait 0.5
          expect-stock 1011 7
          expect-hidden RestartBtn
          tap HelpeMeBtn
          gone DeadGame 1
          wait 3)");

  Page().RestartCurrentLevel();
  WaitForBoard();
  Drag({0, 0}, {1, 0});
  // On the second dead board the help is gone and the stock stays at 7, which leaves only the
  // restart.
  Play(
      "until DeadGame\n wait 0.5\n expect-hidden HelpeMeBtn\n expect-stock 1011 7\n tap RestartBtn\n gone "
      "DeadGame 1");
  // One restart was asked for by the test and the other came from the popup's button.
  EXPECT_EQ(CountEvents("game_end", {{"end_type", "restart"}}), 2u);
}

// A board taken up dead from its save says so through the level's popup queue, and only the first time.
TEST_F(HudPanel, AResumedDeadBoardSaysSoOnce) {
  // There is no red piece to play first, so this board is dead from the moment it is loaded.
  MvpLevelConfig board = OpenBoard(4, 4);
  AddPiece(board, {0, 2}, kBlue, 1).orientationConstraint = MovementConstraint::Horizontal;
  AddCat(board, {3, 3}, kBlue);
  Enter(board, R"(host {"ab": {"level_group_7": 14}})");
  Play(R"(until DeadGame
          wait 0.5
          expect-stock 1011 7
          tap HelpeMeBtn
          gone DeadGame 1
          relaunch)");
  Launch();
  // The board is still dead after the relaunch, so the silence has to come from what was saved.
  Play("wait 3\n expect-hidden DeadGame");
}

// The template keeps the button's name with its trailing blank.
TEST_F(HudPanel, TheDeadBoardsBackButtonLeadsBackToTheBoard) {
  Enter();
  Play(R"(open DeadGame
          until "DeadGame/BackBtn "
          wait 0.5
          tap "DeadGame/BackBtn "
          gone DeadGame 1
          wait 1)");
  // Going back only closes the popup: the attempt goes on and no restart is reported.
  EXPECT_EQ(CountEvents("game_end", {{"end_type", "restart"}}), 0u);
  EXPECT_TRUE(Page().AcceptsBoardInput());
}

// On a board as tall as the HUD allows.
TEST_F(HudPanel, TheNoTimerTipKeepsOffTheBoard) {
  MvpLevelConfig board = OpenBoard(6, 8);
  AddPiece(board, {0, 7}, kRed, 1);
  AddCat(board, {5, 0}, kRed);
  Enter(board);
  Hud().TryShowLevel5NoTimerFennow();
  Play("until NotimerTipPanel/Text1 1\n wait 1");
  // Screen y grows upwards here.
  const float top_row = OnScreen({0, 0}).y + (OnScreen({0, 0}).y - OnScreen({0, 1}).y) / 2;
  // top_row is the upper edge of row 0: the row's centre plus half the distance to the centre of
  // row 1.
  EXPECT_GT(ScreenRect(*FindVisible("NotimerTipPanel/TipNode2")).y, top_row);
}

}  // namespace
}  // namespace purlwick::test
