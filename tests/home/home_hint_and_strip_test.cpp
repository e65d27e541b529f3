/*
 * Runs the real game to check the hint bubbles over the level button and the strip of coming
 * levels, on home and on the win screen. The bubble tests compare positions in the space of the
 * bubble's layer, then look for the Canvas that lifts the button above that layer. The strip tests
 * read the items a list really shows, and steer them through CurLvProgress, the shared record of
 * the level the strip last stood at. Switches are set before home opens.
 */
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/recycling_list.h"
#include "framework/ui/ugui_manager.h"
#include "home/level_progress.h"
#include "home_fixture.h"
#include "platform/ab/fixed_switches.h"
#include "player/panel_names.h"
#include "puzzle/page/game_page_controller.h"
#include "screens/next_level_bubble/level_hint_logic.h"

namespace purlwick {
namespace {

class HomeHintAndStripTest : public test::HomeFixture {
 protected:
  static Node& Find(std::string_view path) { return Home().GetNode().Require(path); }

  // The shown levels of a strip, in order, with whether each is marked current, at full size, and has a bar.
  struct Shown {
    std::string level;
    bool selected, full_size, bar;
    bool operator==(const Shown&) const = default;
  };
  // Reads the strip from its live items, not from its data, so it sees what the player would. Each
  // item holds three labels for the level number, and the active one supplies the text; with none
  // active the level stays empty and the comparison fails.
  static std::vector<Shown> ShownLevels(Node& strip) {
    std::vector<Shown> shown;
    strip.FindDeep("ScrollView")->GetComponent<RecyclingList>()->ForEachShownItem([&](int, Node& item) {
      std::string level;
      for (const char* name : {"NormalTxt", "HardTxt", "SuperHardTxt"}) {
        const Node* label = item.FindDeep(name);
        if (label->ActiveSelf()) level = label->GetComponent<Label>()->Text();
      }
      shown.push_back({level, item.FindDeep("Selected")->ActiveSelf(),
                       item.FindDeep("icon")->LocalScale().x == 1,
                       item.FindDeep("ProgressImg")->ActiveSelf()});
    });
    return shown;
  }
};

TEST_F(HomeHintAndStripTest, TheRescueBubbleStandsOverTheLevelButtonForAMomentOnceADay) {
  OpenHome(40, R"({"level_hint_ab": 1})");
  Play("until Bubble3");
  const Label& label = *Home().GetNode().FindDeep("Bubble3")->GetComponentInChildren<Label>();
  EXPECT_NE(label.Text().find("<color=#FBD817><size=48>"), std::string::npos) << label.Text();
  EXPECT_NE(label.Text().find("</size></color> cats rescued"), std::string::npos) << label.Text();

  // Its lower edge 36 units above the button's top, centred, while the button stays above the layer.
  Play("wait 0.5");
  const Node& bubble = *Home().GetNode().FindDeep("Bubble3");
  const Node& button = Find("Content/Btn_Level/Normal/Btn_Level");
  const Node& layer = *bubble.Parent();
  // The bubble and the button have different parents, so both edges go through world space into
  // the layer's space before they are compared. LocalRect's y is the lower edge; the button's
  // upper edge is y plus height.
  const Vec2 bubble_bottom = layer.InverseTransformPoint(bubble.TransformPoint({0, bubble.LocalRect().y}));
  const Rect target = button.LocalRect();
  const Vec2 button_top = layer.InverseTransformPoint(button.TransformPoint({0, target.y + target.height}));
  EXPECT_NEAR(bubble_bottom.y - button_top.y, 36, 1);
  EXPECT_NEAR(bubble_bottom.x, button_top.x, 0.5);
  // The bubble must not count as a popup that blocks the way into the level.
  EXPECT_TRUE(Home().CanEnterMainLevel());
  // This Canvas is what raises the button. It has to go once the bubble has gone, or the button
  // would stay above whatever is drawn over home later.
  ASSERT_TRUE(Find("Content/Btn_Level").GetComponent<Canvas>());

  Play("wait 2.3\n expect-hidden Bubble3\n wait 0.1");
  EXPECT_FALSE(Find("Content/Btn_Level").GetComponent<Canvas>());
  // The relaunch stays on the same day, so the bubble can be held back only by what was saved.
  Play("relaunch");
  UntilHomeIsIdle();
  Play("wait 1\n expect-hidden Bubble3");
}

TEST_F(HomeHintAndStripTest, ATapSendsTheBubbleAwayAtOnceAndTheButtonUnderItStillWorks) {
  OpenHome(40, R"({"level_hint_ab": 1})");
  // The limit of 0.05 is far below the bubble's normal stay, so a bubble that merely ran out its
  // time would fail here.
  Play("until Bubble3\n tap Bubble3\n gone Bubble3 0.05");
  // The key names a day, which is why advancing the clock by 86400 seconds, 24 hours, makes the
  // bubble due again after the relaunch.
  Play("expect-saved LEVEL_HINT_DATA BallRescueShownDayKey 20260310");
  // The next day's bubble is up when the level button, raised above it, is tapped.
  Play(
      "advance 86400\n relaunch\n until Bubble3\n tap Normal/Btn_Level\n expect-hidden Bubble3\n until "
      "GameUIPanel");
}

TEST_F(HomeHintAndStripTest, TheWinScreensChestBubbleRaisesTheWholeLevelButton) {
  // Without the piggy bank's settlement and the pinata's level button, which the win would bring.
  FixedSwitches::Current().IsOpenPinata = false;
  OpenHome(40, R"({"level_hint_ab": 1, "piggy_switch_1": 0})");
  // The first chest stands at 41, the level that follows the win at 40, so the win screen has a
  // chest to announce.
  SetTable(Tables().TbLevelChest,
           R"([{"LevelId": 41, "LevelInterval": 10, "AwardList": [1001], "CountList": [30]}])");
  Play("tap Normal/Btn_Level");
  // The debug win needs a loaded board that takes input; asking for it earlier could fail for
  // reasons that have nothing to do with the bubble.
  driver.Until("input",
               [] { return BoardIsLoaded() && MvpGamePageController::Instance().AcceptsBoardInput(); });
  std::string error;
  ASSERT_TRUE(MvpGamePageController::Instance().TryCompleteCurrentLevelForDebug(error, 60)) << error;
  Play("until LevelComplete/Btn_Level");
  UIPanelBase& screen = *UGUIManager::Instance().GetUIPanelItem(UIStringConfig::LEVEL_COMPLETE);
  Node& group = screen.GetNode().Require("Rows/Btn_Level");
  Node& button = *group.Find("Normal/Btn_Level");
  // The snapshot comes before the task is queued, and both get the same pair: 40, the level won,
  // and 41, the next.
  LevelHintDataManager::Instance().SnapshotSettlementHintBeforeOpen(40, 41);
  LogicManager::Find<LevelHintUILogic>()->EnqueueSettlementBubbleTask(
      &screen.GetNode(), &button, 40, 41, [&button] { return button.ActiveInHierarchy(); });
  Queue().StartTask();
  Play("until LevelComplete/Bubble2\n wait 0.4");

  const Node& bubble = *screen.GetNode().FindDeep("Bubble2");
  const Node& layer = *bubble.Parent();
  const Vec2 bottom = layer.InverseTransformPoint(bubble.TransformPoint({0, bubble.LocalRect().y}));
  const Rect target = button.LocalRect();
  const Vec2 top = layer.InverseTransformPoint(button.TransformPoint({0, target.y + target.height}));
  EXPECT_NEAR(bottom.y - top.y, 34, 1);
  // The group, not the button inside it, comes above the bubble's layer.
  EXPECT_TRUE(group.GetComponent<Canvas>());
  EXPECT_FALSE(button.GetComponent<Canvas>());
  // This bubble is remembered by the next level's number, not by the day as the rescue bubble is.
  Play("wait 3\n expect-hidden Bubble2\n expect-saved LEVEL_HINT_DATA ChestSettlementShownNextLevelId 41");
}

TEST_F(HomeHintAndStripTest, HomesStripShowsTheCurrentLevelAndTheFourAfterIt) {
  FixedSwitches::Current().IsOpenMiniLevelMap = true;
  OpenHome(10);
  // A strip made only to ask whether the feature is unlocked, so that a locked strip fails here
  // and not as a wrong list below.
  ASSERT_TRUE(LevelProgress().IsUnlock());
  Play("until LevelProgress");
  EXPECT_EQ(ShownLevels(Find("Content/LayoutAboveLevel/LevelProgress")),
            (std::vector<Shown>{{"10", true, true, true},
                                {"11", false, false, false},
                                {"12", false, false, false},
                                {"13", false, false, false},
                                {"14", false, false, false}}));
}

TEST_F(HomeHintAndStripTest, AWinScreensStripAdvancesToTheNewLevel) {
  FixedSwitches::Current().IsOpenMiniLevelMap = true;
  OpenHome(11);
  // A second strip, built from a copy of home's, so the test can drive it by hand as a win screen
  // would.
  Node& copy = Instantiate(Find("Content/LayoutAboveLevel/LevelProgress"), &Find("Content"));
  // One behind the player's level 11, and set before Init, so the strip opens on the old level
  // with an advance still to play.
  UserLevelDataModelManager::Instance().CurLvProgress = 10;
  LevelProgress strip;
  strip.Init(&copy, true, nullptr);
  Play("wait 0.1");
  // Level 10 is already passed: it keeps its bar but is neither marked nor at full size.
  EXPECT_EQ(ShownLevels(copy).front(), (Shown{"10", false, false, true}));
  strip.PlayScrollAnimation();
  Play("wait 2");
  EXPECT_EQ(UserLevelDataModelManager::Instance().CurLvProgress, 11);
  const std::vector<Shown> shown = ShownLevels(copy);
  // Calling front or back on an empty vector is undefined, so an empty strip has to stop the test
  // here.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), (Shown{"11", true, true, true}));
  EXPECT_EQ(shown.back().level, "15");
  strip.Delete();
}

TEST_F(HomeHintAndStripTest, AStripDeletedDuringItsAdvanceStillLeavesTheNewLevelBehind) {
  FixedSwitches::Current().IsOpenMiniLevelMap = true;
  OpenHome(11);
  Node& copy = Instantiate(Find("Content/LayoutAboveLevel/LevelProgress"), &Find("Content"));
  UserLevelDataModelManager::Instance().CurLvProgress = 10;
  LevelProgress strip;
  strip.Init(&copy, true, nullptr);
  Play("wait 0.1");
  strip.PlayScrollAnimation();
  Play("wait 0.1");
  // Deleted 0.1 after the advance began. The record must still move to 11, or the next strip would
  // open on level 10 again.
  strip.Delete();
  EXPECT_EQ(UserLevelDataModelManager::Instance().CurLvProgress, 11);
  // A strip ahead of the player starts over from the player's level.
  UserLevelDataModelManager::Instance().CurLvProgress = 30;
  LevelProgress another;
  // Reuses the nodes of the deleted strip, so Delete must leave them fit for another Init.
  another.Init(&copy, true, nullptr);
  Play("wait 0.1");
  // No scroll was played this time: Init alone brings the record from 30 back to 11.
  EXPECT_EQ(UserLevelDataModelManager::Instance().CurLvProgress, 11);
  EXPECT_EQ(ShownLevels(copy).front().level, "11");
}

}  // namespace
}  // namespace purlwick
