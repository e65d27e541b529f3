/*
 * Plays the boosters in the running game, by button presses and taps on board cells, and checks
 * the armed tool, the stock, the board and the reported events together. A use takes two steps: a
 * press arms the tool, then a tap on a valid target spends it. Effects run over several frames, so
 * the tests wait for the screen mask to go or for the board to take input before the next step.
 * Stock carries over between uses within a test and also across a relaunch.
 */
#include "engine/ui/canvas.h"
#include "hud_fixture.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/piece_view.h"
#include "puzzle/view/sorting_order.h"
#include "support/daily_missions.h"

namespace purlwick::test {
namespace {

using Boosters = HudFixture;

TEST_F(Boosters, TheMagnetIsArmedPutBackAndSpent) {
  Enter();
  Play(R"(expect-text Btn_Coin 200
          expect-text Tool_Magnet 4
          expect-text Tool_Claw 4
          expect-text Tool_Shrinker 6
          expect-hidden Tool_Light)");
  // A second press on the armed button and the close button of the bar both put the magnet back
  // unspent, and each reports one cancel.
  for (const char* way_out : {"Tool_Magnet", "CloseButton"}) {
    Arm(Magnet);
    Play("expect-text ToolHintBar MAGNET");
    driver.Tap(way_out);
    Play("gone ToolScreenMask 1\n wait 0.1");
    EXPECT_EQ(Armed(), None);
  }
  EXPECT_EQ(CountEvents("booster_use", {{"result", "cancel"}}), 2u);

  Arm(Magnet);
  // Cell (4, 4) is empty, so the tap is ignored and the magnet stays armed for the next one.
  TapCell({4, 4});
  EXPECT_EQ(Armed(), Magnet);
  TapCell({1, 0});
  Play(R"(gone ToolScreenMask 1
          expect-text Tool_Magnet 3
          expect-event booster_use result=success source=stock target=hole area=3)");
  EXPECT_EQ(Board().FindPiece(1), nullptr);
}

TEST_F(Boosters, APieceOnItsWayOutIsNoTarget) {
  Enter();
  Arm(Magnet);
  // Piece 1 leaves the board, but its picture stays while it vanishes, drawn above piece 2, which moves in.
  PieceModel& leaving = *Board().FindPiece(1);
  PieceModel& under = *Board().FindPiece(2);
  // Applied to the model directly, so this removal takes nothing from the stock; the later tap
  // accounts for the drop from 4 to 3.
  ASSERT_TRUE(Board().TryApplyMagnetToPiece(leaving));
  // Piece 2 moves up into the row piece 1 has just left, so both pictures cover cell (1, 0).
  ASSERT_TRUE(Board().TryMovePieceOneStep(under, {0, -1}));
  MvpLevelViewBinder& binder = *Page().ViewBinder();
  binder.SyncPieceViewToRuntimePosition(under);
  MvpPieceView* picture = binder.TryGetPieceView(leaving);
  ASSERT_NE(picture, nullptr);
  // The leaving picture is put on top, where a tap that trusted the topmost picture would pick the
  // piece already gone.
  picture->SetTransientSortingOrderOverride(MvpSortingOrder::ToolOverlayPiece + 1);
  TapCell({1, 0});
  Play("gone ToolScreenMask 1\n expect-text Tool_Magnet 3");
  EXPECT_EQ(Board().FindPiece(2), nullptr);
}

TEST_F(Boosters, AnEmptyStockIsFilledByCoinsThenByAnAd) {
  Enter(SampleBoard(), "stock 1011 0\n stock 1012 0\n stock 1001 100");
  Play("expect-text Tool_Claw 80");
  Arm(Claw);
  // The 80 coins are taken when the claw is armed, before a target is chosen: 100 becomes 20.
  Play("expect-text Btn_Coin 20");
  TapCell({0, 5});
  // The bought claw is used at once, so its stock stays 0. With 189 coins the magnet's press leads
  // to an ad instead of a purchase: offline it ends in a toast, online it grants one magnet and
  // arms it, and the coins stay untouched.
  Play(R"(expect-event booster_use source=coin target=ball
          expect-stock 1012 0
          gone ToolScreenMask
          wait 3
          stock 1001 189
          host {"reachability": "offline"}
          tap Tool_Magnet
          until TOAST 1
          expect-hidden HostAd
          expect-event btn_click btn_name=level_mag_ad
          host {"reachability": "wifi"}
          tap Tool_Magnet
          until HostAd
          until ToolHintBar
          expect-stock 1011 1
          expect-stock 1001 189)");
  EXPECT_EQ(Armed(), Magnet);
}

TEST_F(Boosters, ASecondAdRequestDoesNotChangeWhatTheFirstGrants) {
  Enter(SampleBoard(), "stock 1011 0\n stock 1012 0\n stock 1001 0\n host {\"ads\": {\"seconds\": 0}}");
  // Both presses come before another frame runs, so the second arrives while the first request is
  // still open. Only the magnet may be granted.
  PurlwickToolController::InstanceOrNull()->HandleToolButtonClick(Magnet, 0);
  PurlwickToolController::InstanceOrNull()->HandleToolButtonClick(Claw, 0);
  Play("wait 5\n expect-stock 1011 1\n expect-stock 1012 0");
}

TEST_F(Boosters, TheShrinkerKeepsTheTappedCellAndIsNotSpentOnWhatCannotShrink) {
  // The second round repeats the test with the animation switch on. It resumes the same save with
  // one shrinker already spent, hence the counts of 6 and then 5 at its start.
  for (const int timelines : {0, 1}) {
    SCOPED_TRACE(timelines);
    if (timelines) {
      Play("host {\"ab\": {\"booster_anim_switch\": 1}}\n relaunch");
      Launch();
    } else {
      Enter();
    }
    Arm(Shrinker);
    // The blue piece already has one cell and the other target is a stone. Neither can shrink, so
    // the tool stays armed and nothing is spent.
    TapCell({5, 0});
    TapCell({4, 2});
    driver.Wait(1);
    EXPECT_EQ(Armed(), Shrinker);
    EXPECT_EQ(PurlwickToolConfig::GetCurrentCount(Shrinker), 6 - timelines);

    // The middle cell of the bar is tapped, which tells keeping the tapped cell apart from keeping
    // the first one.
    TapCell({1, timelines});
    WaitForBoard();
    const PieceModel& piece = *Board().FindPiece(1 + timelines);
    EXPECT_EQ(piece.Area(), 1);
    EXPECT_TRUE(piece.ContainsBoardCell({1, timelines}));
    EXPECT_EQ(PurlwickToolConfig::GetCurrentCount(Shrinker), 5 - timelines);
  }
}

// Once the shot is on its way the use is made: a second press or the banner's close while it flies leaves
// the shrinker armed until it lands, and the use is reported once, as a success.
TEST_F(Boosters, AShrinkersShotOnItsWayIsNotCancelled) {
  Enter();
  int stock = PurlwickToolConfig::GetCurrentCount(Shrinker);
  for (const int piece : {1, 2}) {
    const char* press = piece == 1 ? "Tool_Shrinker" : "CloseButton";
    SCOPED_TRACE(press);
    Arm(Shrinker);
    TapCell({1, piece - 1});
    // The effect's name carries the piece's number. Pressing before it appears would be an
    // ordinary cancel.
    Play(Format("until ShrinkerItemFx_{0} 1", piece));
    driver.Tap(press);
    EXPECT_EQ(Armed(), Shrinker);
    // The stock falls only when the shot lands, which makes it the signal to wait for.
    driver.Until("the shot to land", [&] { return PurlwickToolConfig::GetCurrentCount(Shrinker) < stock; });
    EXPECT_EQ(PurlwickToolConfig::GetCurrentCount(Shrinker), --stock);
    EXPECT_TRUE(Board().FindPiece(piece)->IsShrunk());
    EXPECT_EQ(Armed(), None);
    WaitForBoard();
  }
  EXPECT_EQ(CountEvents("booster_use", {{"result", "cancel"}}), 0u);
  EXPECT_EQ(CountEvents("booster_use", {{"booster_id", "1013"}, {"result", "success"}}), 2u);
}

TEST_F(Boosters, TheUseThatWinsIsCountedOnceAndBeforeTheWin) {
  MvpLevelConfig board = OpenBoard(4, 4);
  AddPiece(board, {0, 0}, kRed, 1);
  AddCat(board, {3, 3}, kRed);
  Enter(board);
  Arm(Magnet);
  TapCell({0, 0});
  // Taking the only piece wins the level. The win event must already carry the use, so the use has
  // to be counted before the win is reported.
  Play("expect-event game_end end_type=win mag_used=1\n expect-stock 1011 3");
  EXPECT_EQ(CountEvents("booster_use"), 1u);
}

TEST_F(Boosters, EachUseCountsTowardTheMissionsWithTheCellsOfItsTarget) {
  // Two red bars of four cells, a blue cell and its cat, and red cats enough for both bars.
  MvpLevelConfig board = OpenBoard(6, 6);
  AddPiece(board, {0, 0}, kRed, 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  AddPiece(board, {0, 1}, kRed, 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  AddPiece(board, {5, 0}, kBlue, 1);
  for (int x = 0; x < 6; ++x) AddCat(board, {x, 5}, kRed);
  for (int x = 0; x < 3; ++x) AddCat(board, {x, 4}, kRed);
  AddCat(board, {2, 3}, kBlue);
  // Magnets, claws, shrinkers, magnets on four cells or more, and shrinkers on four cells or more.
  const MissionSaveData shrink_four{
      .id = 9001, .type = 7, .targetMissionProgress = 5, .checkParams = 4, .checkType = 3};
  // The missions are planted while the saves load, so this has to be set up before Enter launches
  // the game.
  driver.WhenSavesLoaded([=] { PlantMissions({6001, 6003, 6002, 6004}, {shrink_four}); });
  Enter(board);

  Arm(Shrinker);
  TapCell({1, 1});
  WaitForBoard();
  ASSERT_TRUE(Board().FindPiece(2)->IsShrunk());
  EXPECT_EQ(MissionProgress(6002), 1);
  // The size that counts is the one before shrinking: the bar had four cells, so the mission
  // asking for four moves on.
  EXPECT_EQ(MissionProgress(9001), 1);

  // A shrunk piece counts as one cell.
  Arm(Magnet);
  // The shrunk bar is now just the cell tapped before, so this magnet counts as a use but not as
  // one on four cells.
  TapCell({1, 1});
  Play("gone ToolScreenMask 1");
  EXPECT_EQ(MissionProgress(6001), 1);
  EXPECT_EQ(MissionProgress(6004), 0);
  Arm(Magnet);
  // The untouched bar still has its four cells, so both magnet missions advance.
  TapCell({1, 0});
  Play("gone ToolScreenMask 1");
  EXPECT_EQ(MissionProgress(6001), 2);
  EXPECT_EQ(MissionProgress(6004), 1);

  EXPECT_EQ(MissionProgress(6003), 0);
  Arm(Claw);
  TapCell({2, 3});
  Play("gone ToolScreenMask 1");
  EXPECT_EQ(MissionProgress(6003), 1);
  EXPECT_EQ(MissionProgress(9001), 1);
}

TEST_F(Boosters, TheClawDoesNotReachThroughAPopup) {
  Enter();
  Arm(Claw);
  // The claw is armed and the tap falls on a cat, a valid target, so only the popup keeps the
  // stock at 4.
  Play("open DeadGame\n wait 0.5");
  TapCell({2, 3});
  Play("wait 0.5\n expect-stock 1012 4");
}

TEST_F(Boosters, AGuideAlwaysFinishesOnceAndPassesItsPressOn) {
  Enter();
  int finished = 0;
  // The first round leaves the magnet armed, so the second shows the claw's guide while another
  // tool is active. The press must still arm the claw.
  for (const bool another_is_armed : {false, true}) {
    Hud().ShowToolGuide(another_is_armed ? Claw : Magnet, true, true, [&] { ++finished; });
    Play("until Finger 1\n expect-hidden ToolHintBar");
    Arm(another_is_armed ? Claw : Magnet);
    EXPECT_EQ(Armed(), another_is_armed ? Claw : Magnet);
    // The counter is reset as it is read, so each round has to finish its guide exactly once.
    EXPECT_EQ(std::exchange(finished, 0), 1);
  }

  Hud().ShowToolGuide(Shrinker, true, true, [&] { ++finished; });
  // A tap on an empty cell ends the guide too, again with a single callback.
  TapCell({4, 4});
  driver.Wait(1);
  EXPECT_FALSE(Hud().IsToolGuideActive());
  EXPECT_EQ(finished, 1);
}

TEST_F(Boosters, ABoosterArmedWhileTheBarClosesStaysArmed) {
  Enter();
  Arm(Magnet);
  driver.Tap("CloseButton");
  // The claw is armed while the magnet's bar is still closing; the end of that closing must not
  // disarm it.
  PurlwickToolController::InstanceOrNull()->SetActiveTool(Claw);
  Play("wait 1\n expect-text ToolHintBar CLAW");
  EXPECT_EQ(Armed(), Claw);
}

TEST_F(Boosters, AnIdlePlayerIsNudgedTowardsOneInStock) {
  // Magnets and shrinkers are out of stock, which leaves the claw as the one to point at.
  Enter(SampleBoard(), "stock 1011 0\n stock 1013 0");
  driver.Until("the idle timer", [] { return Hud().TryGetToolsGuideIdleCountdownDebug().has_value(); });
  driver.Wait(*Hud().TryGetToolsGuideIdleCountdownDebug() - 0.5);
  EXPECT_FALSE(Hud().IsToolsGuideAnimPlaying());
  // The halo is off again after 19 seconds and returns within another 1.5, so the nudge repeats
  // about every 20 seconds.
  Play(R"(until Tool_Claw/Halo 1
          wait 19
          expect-hidden Tool_Claw/Halo
          until Tool_Claw/Halo 1.5)");
  Arm(Claw);
  Play("expect-hidden Tool_Claw/Halo");
  TapCell({0, 5});
  // The use reports that it followed a nudge, even though arming the claw had already put the halo
  // out.
  Play("expect-event booster_use guide_state=1");
}

TEST_F(Boosters, FourColumnsAddAnUnlimitedLightInOrderOfUnlocking) {
  FixedSwitches::Current().IsFourColumnBoosterHud = true;
  // Marked as shown while the saves load, so the light's unlock presentation does not get in the
  // way.
  driver.WhenSavesLoaded([] { PurlwickToolConfig::MarkUnlockPresentationShown(Light); });
  Enter();
  float right_edge = 0;
  for (const char* name : {"Tool_Magnet", "Tool_Shrinker", "Tool_Claw", "Tool_Light"}) {
    const Node* button = FindVisible(name);
    ASSERT_TRUE(button) << name;
    // Each button must start to the right of where the one before it ends, which checks the order
    // and the absence of overlap together.
    EXPECT_GT(ScreenRect(*button).x, right_edge) << name;
    right_edge = ScreenRect(*button).Max().x;
  }
  // The light needs no target: its press alone runs the hint, its bar offers no close button, and
  // the use ends by itself.
  Play(R"(tap Tool_Light
          until Tool_Light/Beams 2
          expect-text ToolHintBar HINT
          expect-hidden CloseButton
          until Effect_DP_trail01_Cat 10
          gone Effect_DP_trail01_Piece 3
          gone ToolScreenMask 3
          until InifinityFlag 1
          expect-event hint_use result=success)");
}

}  // namespace
}  // namespace purlwick::test
