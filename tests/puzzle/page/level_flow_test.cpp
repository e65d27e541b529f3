// A level from its first board to the next: the first-level guide, a board that survives a kill, a restart,
// and the next board sliding in after a win.
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/time.h"
#include "drive/screen_query.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/timers/timer_module.h"
#include "page_fixture.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/hud_hooks.h"

namespace purlwick::test {
namespace {

class LevelFlow : public PageFixture {
 protected:
  void PlayRoute(std::string_view steps, double then_wait = 1) {
    const auto file = folder.Path() / "route";
    WriteFileAtomically(file, steps);
    Play("route " + file.string());
    driver.Wait(then_wait);
  }
  static std::string HudCoins() {
    return GameUIPanelBase::Current()
        ->GetNode()
        .FindDeep("Btn_Coin")
        ->GetComponentInChildren<Label>()
        ->Text();
  }
};

TEST_F(LevelFlow, TheFirstLevelShowsTheHandUntilTheFirstMeal) {
  Enter(1);
  Play("expect-text TopHudRoot/Toast \"Drag the hole to matching cats!\"");
  const Node* guide = FindVisible("FirstLevelGuideRuntime");
  ASSERT_TRUE(guide);
  // The hand goes three cells and back, 0.9 s each way.
  float low = guide->LocalPosition().y, high = low;
  int low_frame = 0, high_frame = 0;
  for (int frame = 0; frame < 120; ++frame) {
    driver.Step();
    const float y = guide->LocalPosition().y;
    if (y < low) std::tie(low, low_frame) = std::pair(y, frame);
    if (y > high) std::tie(high, high_frame) = std::pair(y, frame);
  }
  EXPECT_NEAR(high - low, 3, 0.05);
  EXPECT_NEAR(std::abs(high_frame - low_frame), 54, 2);

  // The second step down reaches the first red cats.
  PlayRoute("move 1 D\n");
  EXPECT_TRUE(FindVisible("FirstLevelGuideRuntime"));
  EXPECT_EQ(CountEvents("tutorial_complete"), 0);
  PlayRoute("move 1 D\n");
  Play("gone FirstLevelGuideRuntime 0.1\n gone TopHudRoot/Toast 0.1");
  EXPECT_EQ(CountEvents("tutorial_finished"), 1);
  EXPECT_EQ(CountEvents("tutorial_complete"), 1);
}

TEST_F(LevelFlow, TheFirstLevelAlwaysStartsAfresh) {
  Enter(1);
  const std::string fresh = Snapshot();
  PlayRoute("move 1 D\nmove 1 D\n");
  ASSERT_NE(Snapshot(), fresh);
  Play("relaunch");
  Enter(1);
  EXPECT_EQ(Snapshot(), fresh);
}

TEST_F(LevelFlow, ABoardInPlayOutlivesAKillAndARestartGoesBackToTheStart) {
  Enter(kLevel, TwoPieces());
  const std::string fresh = Snapshot();
  PlayRoute("move 1 R\nmove 1 R\n");
  ASSERT_FALSE(Board().FindPiece(1));
  const std::string played = Snapshot();
  const size_t continued = CountEvents("game_start", {{"status", "continue"}});

  Play("relaunch");
  Enter(kLevel);
  EXPECT_EQ(Snapshot(), played);
  EXPECT_EQ(CountEvents("game_start", {{"status", "continue"}}), continued + 1);

  Page().RestartCurrentLevel();
  UntilPlayable();
  EXPECT_EQ(Snapshot(), fresh);
  EXPECT_EQ(CountEvents("game_start", {{"status", "restart"}}), 1);

  PlayRoute("move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
  EXPECT_EQ(UserLevelDataModelManager::Instance().GetLevelId(), kLevel + 1);
}

TEST_F(LevelFlow, ASavedBoardThatCannotBeBuiltGivesWayToTheLevelItself) {
  MvpLevelConfig broken = TwoPieces();
  broken.pieces[1].position = {7, 7};
  MvpLevelConfig twice = TwoPieces();
  twice.cats[1].id = twice.cats[0].id;
  for (const MvpLevelConfig& board : {broken, twice}) {
    Enter(kLevel, board);
    Play("expect-log 恢复 Purlwick 进度失败");
    EXPECT_NE(Board().Config().width, 5);
    EXPECT_NE(UserLevelDataModelManager::RecordOrNull()->PurlwickSavedProgressJson, WriteSnapshotJson(board));
    Play("relaunch");
  }
}

TEST_F(LevelFlow, BelowTheWinPageTheNextBoardSlidesIn) {
  Enter(kLevel, TwoPieces(), kLevel + 1);
  const MvpGamePageController* page = &Page();
  PlayRoute("move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
  PlayRoute("move 2 R\n", 0);
  driver.Until("the slide", [] { return Scene::Find("PurlwickInlineBoardSwitchOldRoot"); });
  driver.Wait(0.4);
  EXPECT_TRUE(Scene::Find("PurlwickInlineBoardSwitchOldRoot"));
  driver.Wait(0.1);
  EXPECT_FALSE(Scene::Find("PurlwickInlineBoardSwitchOldRoot"));
  EXPECT_EQ(&Page(), page);
  EXPECT_EQ(Page().CurrentLevelOneBased(), kLevel + 1);
}

// A save past the last level, up to the largest number it can hold, plays the last one, and a win there
// keeps the save at it: one more would have wrapped it to a negative level, which no level loads.
TEST_F(LevelFlow, ASavePastTheLastLevelPlaysTheLastAndAWinThereKeepsIt) {
  constexpr int kLast = kLastLevelIndex + 1;
  for (const int saved : {std::numeric_limits<int>::max(), kLastLevelIndex + 1, kLastLevelIndex}) {
    SCOPED_TRACE(saved);
    Play("level 300");
    Play(R"(host {"notifications": "allow"})");
    driver.WhenSavesLoaded([=] {
      LevelData& record = *UserLevelDataModelManager::RecordOrNull();
      record.PurlwickCurrentLevel = saved;
      record.PurlwickShownPushPermissionIntroPop = true;
      PlantSavedBoard(kLast, TwoPieces());
      UserLevelDataModelManager::Instance().SaveData();
      SetConstant("win_page_after", std::numeric_limits<int>::max());
    });
    UntilPlayable();
    EXPECT_EQ(Page().CurrentLevelOneBased(), kLast);
    EXPECT_EQ(Board().Config().width, 5);
    EXPECT_EQ(UserLevelDataModelManager::Instance().GetLevelId(), kLast);

    PlayRoute("move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
    EXPECT_EQ(UserLevelDataModelManager::RecordOrNull()->PurlwickCurrentLevel, kLastLevelIndex);
    UntilPlayable();
    EXPECT_EQ(Page().CurrentLevelOneBased(), kLast);
    Play("relaunch");
  }
}

TEST_F(LevelFlow, AtTheWinPageAWinOpensTheCompleteScreen) {
  // The piggy bank's and the pinata's steps of the win are not what this is about.
  Play(R"(host {"ab": {"piggy_switch_1": 0}})");
  FixedSwitches::Current().IsOpenPinata = false;
  Enter(kLevel, TwoPieces());
  SetConstant("win_page_after", kLevel);
  const std::string before = HudCoins();
  PlayRoute("move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\nmove 2 R\n", 0.2);
  // The level's coins are granted with the win, but they are the win screen's to show.
  Play(Format("expect-stock 1001 {0}", std::stoi(before) + 15));
  EXPECT_EQ(HudCoins(), before);
  Play("expect-log adId=inter_next_start\n until LevelComplete 10");
  EXPECT_FALSE(Scene::Find("PurlwickInlineBoardSwitchOldRoot"));
  Play(Format("expect-text LevelComplete/Btn_Coin {0}", std::stoi(before) + 15));
}

// The settings opened as the last cats were eaten, and Restart pressed in them while those cats still fly:
// the level is won and paid for by then, so the win goes on to its page, and the saved level stays the next.
TEST_F(LevelFlow, ARestartPressedWhileTheWinsCatsFlyLeavesTheWinStanding) {
  Play(R"(host {"ab": {"piggy_switch_1": 0, "settle_anim_speed_ab": 1}})");
  FixedSwitches::Current().IsOpenPinata = false;
  Enter(kLevel, TwoPieces());
  SetConstant("win_page_after", kLevel);
  const int coins = std::stoi(HudCoins());
  PlayRoute("move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
  const Cell last = CellOf(2);
  Grab(Vec2(last.x, last.y));
  MoveTo(Vec2(last.x + 1, last.y), 3);
  driver.Release();
  ASSERT_TRUE(Page().IsLevelWon());
  HudHooks::Current().open_settings();
  Play("tap \"SettingUI/Button (restart)\"\n until LevelComplete 10");
  EXPECT_EQ(CountEvents("game_start", {{"status", "restart"}}), 0);
  EXPECT_EQ(UserLevelDataModelManager::RecordOrNull()->PurlwickCurrentLevel, kLevel);
  Play(Format("expect-stock 1001 {0}", coins + 15));
  // On from the win page, the next level takes drags.
  Play("board");
  EXPECT_EQ(Page().CurrentLevelOneBased(), kLevel + 1);
  EXPECT_FALSE(GameUIPanelBase::Current()->IsTouchMaskVisible());
}

// The debug panel's jump to a level while the won level's cats still fly, sped up by a double tap: the win's
// mask over the HUD goes with the win, as does its speed-up, and the board jumped to takes drags at its own
// speed, a double tap on it too.
TEST_F(LevelFlow, AJumpToALevelWhileTheWinsCatsFlyLeavesNeitherItsMaskNorItsSpeedUp) {
  Play(R"(host {"ab": {"piggy_switch_1": 0, "settle_anim_speed_ab": 1}})");
  FixedSwitches::Current().IsOpenPinata = false;
  Enter(kLevel, TwoPieces());
  SetConstant("win_page_after", kLevel);
  PlayRoute("move 1 R\nmove 1 R\nmove 2 R\nmove 2 R\nmove 2 R\n");
  const Cell last = CellOf(2);
  Grab(Vec2(last.x, last.y));
  MoveTo(Vec2(last.x + 1, last.y), 3);
  driver.Release();
  ASSERT_TRUE(Page().IsLevelWon());
  ASSERT_TRUE(GameUIPanelBase::Current()->IsTouchMaskVisible());
  const auto double_tap = [&] {
    for (int tap = 0; tap < 2; ++tap) driver.TapAt(OnScreen({3, 1}));
  };
  double_tap();
  ASSERT_EQ(Time::TimeScale(), 2);
  std::string error;
  ASSERT_TRUE(Page().TryJumpToLevelForDebug(kLevel + 2, error)) << error;
  Play("board");
  EXPECT_EQ(Page().CurrentLevelOneBased(), kLevel + 2);
  EXPECT_FALSE(GameUIPanelBase::Current()->IsTouchMaskVisible());
  EXPECT_EQ(Time::TimeScale(), 1);
  double_tap();
  EXPECT_EQ(Time::TimeScale(), 1);
}

// A clear mask that nothing takes down is drawn nowhere, and random play says so once it has caught touches
// for a few seconds.
TEST_F(LevelFlow, RandomPlayFindsATouchMaskLeftUp) {
  Enter(kLevel, TwoPieces());
  GameUIPanelBase::Current()->ShowTouchMask();
  EXPECT_THAT([&] { Play("monkey 1000"); },
              testing::ThrowsMessage<DriveError>(testing::HasSubstr("ViewTouchMask has taken touches")));
}

// Presentations one after another: the HUD's mask goes up for half a second, down for a frame and up again,
// for far longer than random play lets one hold last. Each hold is short, and none is a mask left up.
TEST_F(LevelFlow, RandomPlayTimesEachHoldOfATouchMaskOnItsOwn) {
  Enter(kLevel, TwoPieces());
  GameUIPanelBase* hud = GameUIPanelBase::Current();
  int frame = 0;
  ModuleManager::FindModule<TimerModule>()->SetUpdate(hud, [hud, &frame] {
    if (++frame % 30 == 0) hud->HideTouchMask();
    if (frame % 30 == 1) hud->ShowTouchMask();
  });
  Play("monkey 1000");
}

}  // namespace
}  // namespace purlwick::test
