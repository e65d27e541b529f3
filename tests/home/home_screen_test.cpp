#include "home/screen/home_ui_view.h"

#include "app/flow/main_game_base.h"
#include "engine/animation/components.h"
#include "engine/ui/graphic.h"
#include "framework/core/message_manager.h"
#include "home/screen/home_ui_runtime.h"
#include "home_fixture.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/fixed_switches.h"
#include "platform/shop/shop_data_manager.h"
#include "player/message_ids.h"
#include "player/task_names.h"
#include "player/user_data_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/game_page_controller.h"
#include "settlement/level_complete_logic.h"

namespace purlwick {
namespace {

class HomeScreenTest : public test::HomeFixture {
 protected:
  static bool Shows(std::string_view path) {
    const Node* node = Home().GetNode().Find(path);
    return node && node->ActiveInHierarchy();
  }

  // A popup that stays until the test lets it go.
  static TaskItemPtr HoldQueue() {
    auto task = std::make_shared<TaskItemBase>(
        Owner::Forever(), "TestPopup", 0, [] { return true; }, [](const TaskItemPtr&) {});
    Queue().InsertTask(task);
    Queue().StartTask();
    return task;
  }

  static std::string Describe(const Rect& r) {
    return Format("{0},{1} {2}x{3}", r.x, r.y, r.width, r.height);
  }

  // Nothing a player can touch on home stands over one of the garden's cats, with the journey's entrance in
  // the right column's place (from the journey's level) and without it, on a short, a tall, a wide and a
  // landscape screen. An entrance is what it draws: its tile, icon, caption and badges.
  void ExpectNoEntranceOverAGardenCat(int level, bool journey_shows) {
    Play("size 540 960");
    OpenHome(level);
    const Node& home = Home().GetNode();
    const auto drawn = [](Node& node) {
      Rect shape;
      node.Visit(
          [&shape](Node& part) {
            if (part.ActiveInHierarchy() && part.GetComponent<Graphic>())
              shape = shape.Empty() ? part.WorldRect() : shape.Union(part.WorldRect());
          },
          false);
      return shape;
    };
    Node& journey = home.Require("Content/Btn_Journey/Btn_Journey");
    ASSERT_EQ(journey.ActiveInHierarchy(), journey_shows);
    for (const char* size : {"540 960", "540 1200", "768 1024", "900 700"}) {
      SCOPED_TRACE(size);
      Play(Format("size {0}\n wait 1.5", size));
      std::vector<std::pair<std::string, Rect>> entrances;
      for (const char* column : {"LeftRoot", "RightRoot"})
        for (Node& entrance : home.Require(Format("Content/HomeCompatButtons/{0}", column)).Children())
          if (entrance.ActiveInHierarchy()) entrances.emplace_back(entrance.Name(), drawn(entrance));
      for (const char* path :
           {"Content/Btn_Journey/Btn_Journey", "Content/Btn_Level",
            "Content/LayoutAboveLevel/Btn_DailyStreak", "Content/TopBar", "Content/CollectBar"})
        if (Node& node = home.Require(path); node.ActiveInHierarchy())
          entrances.emplace_back(path, drawn(node));
      ASSERT_GE(entrances.size(), 6u);
      for (const char* name : {"LeftCat", "RightCat", "DoorCat"}) {
        Node& cat_node = *home.FindDeep(name);
        const Rect cat =
            cat_node.LocalToWorld().Bounds(cat_node.GetComponent<SkeletonGraphic>()->PoseBounds());
        for (const auto& [entrance, shape] : entrances)
          EXPECT_TRUE(shape.Intersection(cat).Empty())
              << entrance << " covers " << name << ": " << Describe(shape) << " over " << Describe(cat);
      }
    }
  }
};

// The ground runs on beside the garden, however wide the window: no edge of it shows against the sky.
TEST_F(HomeScreenTest, TheGardenFillsAWideWindow) {
  Play("size 1200 700");
  OpenHome(12);
  const Node& scenery = *Home().GetNode().FindDeep("background");
  const Rect sky = scenery.Find("Sky")->WorldRect();
  for (const char* layer : {"Hills", "Meadow"}) {
    float left = sky.Max().x, right = sky.Min().x;
    for (const char* side : {"", "Left", "Right"}) {
      const Rect part = scenery.Find(Format("{0}{1}", layer, side))->WorldRect();
      left = std::min(left, part.Min().x);
      right = std::max(right, part.Max().x);
    }
    EXPECT_LE(left, sky.Min().x) << layer;
    EXPECT_GE(right, sky.Max().x) << layer;
  }
}

// With every entrance of the left column shown (the remove-ads one comes after an interstitial) and the win
// streak's button under it, nothing on the left covers anything else, the garden's cat included, on a short,
// a tall, a wide and a landscape screen.
TEST_F(HomeScreenTest, AFullLeftColumnClearsTheStreakAndTheLevelButtonAtEverySize) {
  FixedSwitches::Current().IsOpenDailyStreak = true;
  driver.WhenSavesLoaded([] {
    UserDataManager::Instance().SetHasShowFullAd();
    ShopDataManager::Instance().SetHasGudieMoveAdPop(true);
  });
  Play("size 540 960");
  OpenHome(22);
  const Node& home = Home().GetNode();
  const auto rect = [&home](std::string_view path) {
    const Node* node = home.Find(path);
    EXPECT_TRUE(node && node->ActiveInHierarchy()) << path;
    return node ? node->WorldRect() : Rect{};
  };
  const auto overlaps = [](const Rect& a, const Rect& b) { return !a.Intersection(b).Empty(); };
  for (const char* size : {"540 960", "540 1200", "768 1024", "900 700"}) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 1.5", size));
    Node& cat_node = *home.FindDeep("LeftCat");
    const Rect cat = cat_node.LocalToWorld().Bounds(cat_node.GetComponent<SkeletonGraphic>()->PoseBounds());
    const Rect streak = rect("Content/LayoutAboveLevel/Btn_DailyStreak/Btn_DailyStreakNormal");
    // The level button at rest: it breathes.
    const Rect level = rect("Content/Btn_Level");
    EXPECT_FALSE(overlaps(streak, level));
    for (const char* entrance : {"MoveADS", "DailyRewardIcon", "LuckySpin", "GiftBox", "MissionsIcon"}) {
      const std::string path = Format("Content/HomeCompatButtons/LeftRoot/{0}", entrance);
      Rect shape = rect(path);
      if (const Node* caption = home.Find(path + "/Text_Time"); caption && caption->ActiveInHierarchy())
        shape = shape.Union(caption->WorldRect());
      EXPECT_FALSE(overlaps(shape, streak)) << entrance;
      EXPECT_FALSE(overlaps(shape, level)) << entrance;
      EXPECT_FALSE(overlaps(shape, cat)) << entrance;
    }
  }
}

TEST_F(HomeScreenTest, NoEntranceCoversAGardenCatWithoutTheJourney) {
  ExpectNoEntranceOverAGardenCat(22, false);
}

TEST_F(HomeScreenTest, NoEntranceCoversAGardenCatBesideTheJourney) {
  ExpectNoEntranceOverAGardenCat(40, true);
}

TEST_F(HomeScreenTest, TheLevelButtonWearsTheNextLevelsDifficulty) {
  OpenHome(12);
  Play("expect-text Normal \"Level 12\"");
  EXPECT_TRUE(HomeUIRuntime::IsOpen());
  EXPECT_FALSE(HomeUIRuntime::IsAnimating());
  EXPECT_TRUE(Shows("Content/TopBar/Btn_Setting"));
  EXPECT_TRUE(Shows("Content/TopBar/Btn_Head"));

  // The first level of each difficulty, as the table has it now.
  const char* skins[] = {"Normal", "Hard", "SuperHard"};
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    int level = 4;
    while (level < 300 && PurlwickAssetUtility::GetLevelDifficulty(level) != difficulty) ++level;
    ASSERT_LT(level, 300) << "no level of difficulty " << difficulty;
    SCOPED_TRACE(level);
    UserLevelDataModelManager::RecordOrNull()->PurlwickCurrentLevel = level - 1;
    AbTestManager::Instance().RefreshAb();
    for (int skin = 0; skin < 3; ++skin)
      EXPECT_EQ(Shows(Format("Content/Btn_Level/{0}", skins[skin])), skin == difficulty);
    EXPECT_TRUE(Shows(Format("Content/Btn_Level/{0}/Btn_Level", skins[difficulty])));
    EXPECT_FALSE(Shows("Content/Btn_Level/Normal/Btn_PinataLevel"));
  }
}

TEST_F(HomeScreenTest, TheLevelButtonWaitsForQueuedPopupsButALevelRequestDoesNot) {
  OpenHome(12);
  const TaskItemPtr popup = HoldQueue();
  Play("wait 0.5");
  EXPECT_FALSE(Home().CanEnterMainLevel());
  EXPECT_FALSE(HomeUIRuntime::CanEnterMainLevelFromHome());
  Play("tap Normal/Btn_Level\n wait 1");
  EXPECT_TRUE(HomeUIView::Current());

  // As the cup's welcome or the missions would ask.
  MessageManager::Instance().SendMessage(MessageIdConfig::ON_HOME_TO_MAIN_GAME);
  EXPECT_FALSE(Queue().HasTask());
  // A second request while home is leaving is ignored.
  MessageManager::Instance().SendMessage(MessageIdConfig::ON_HOME_TO_MAIN_GAME);
  UntilBoard();
  EXPECT_FALSE(HomeUIView::Current());
  EXPECT_FALSE(HomeUIRuntime::IsOpen());
  EXPECT_FALSE(HomeUIRuntime::CanEnterMainLevelFromHome());
}

// Busy in every phase but Idle: on the way into a level home neither takes the level button nor points at it.
TEST_F(HomeScreenTest, FromIdleItLeavesForALevelThroughItsOutroAndStaysBusy) {
  OpenHome(12);
  EXPECT_EQ(Home().Phase(), HomePhase::Idle);
  EXPECT_FALSE(HomeUIRuntime::IsAnimating());
  const Ref<HomeUIView> home = &Home();
  home->HomeToMainGame();
  EXPECT_EQ(home->Phase(), HomePhase::LeavingForLevel);
  EXPECT_TRUE(HomeUIRuntime::IsAnimating());
  EXPECT_FALSE(home->CanEnterMainLevel());
  EXPECT_FALSE(home->IsHomeLevelButtonReadyForLevelHint());
  // A second request on the way is ignored.
  home->HomeToMainGame();
  driver.Until("the end of the outro", [&] { return !home || home->Phase() != HomePhase::LeavingForLevel; });
  if (home) EXPECT_NE(home->Phase(), HomePhase::Idle);
  UntilBoard();
  EXPECT_FALSE(HomeUIView::Current());
}

TEST_F(HomeScreenTest, AWonLevelLeadsBackToANewHome) {
  OpenHome(12);
  Play("tap Normal/Btn_Level");
  UntilBoard();
  Play("gone LoadingCanvas");
  driver.Until("input", [] { return MvpGamePageController::Instance().AcceptsBoardInput(); });
  std::string error;
  ASSERT_TRUE(MvpGamePageController::Instance().TryCompleteCurrentLevelForDebug(error, 60)) << error;
  Play("until LevelComplete");
  LogicManager::Find<LevelCompleteUILogic>()->BackHome();
  UntilHomeIsIdle();
  Play("expect-text Normal \"Level 13\"");
  EXPECT_TRUE(Home().HasStartedPopupChain());
}

TEST_F(HomeScreenTest, TheCoinCounterHoldsGainsForAPopupAndShowsSpendsAtOnce) {
  OpenHome(12);
  Play("stock 1001 500");
  HomeCoinCounter& coins = Home().Coins();
  coins.SyncCoinDisplayWithoutStartingAnimation();
  UserPropDataManager& props = UserPropDataManager::Instance();
  const auto gain = [&](int count) { props.AddProp(ResourceIdConfig::Coin, count, "test"); };

  // Two popups hold it; the first release changes nothing and its delay is forgotten.
  coins.SuspendCoinFlyPresentation();
  coins.SuspendCoinFlyPresentation();
  gain(100);
  EXPECT_EQ(coins.DisplayedCoinCount(), 500);
  coins.ResumeCoinFlyPresentation(2);
  Play("wait 0.5");
  EXPECT_EQ(coins.DisplayedCoinCount(), 500);
  // A refresh from live data does not raise it while gains are held.
  Home().RefreshCoinDisplayFromLiveData();
  EXPECT_EQ(coins.DisplayedCoinCount(), 500);
  coins.ResumeCoinFlyPresentation(0.12f);
  Play("wait 0.05");
  EXPECT_EQ(coins.DisplayedCoinCount(), 500);
  Play("wait 0.2");
  EXPECT_EQ(coins.DisplayedCoinCount(), 600);
  EXPECT_FALSE(coins.IsHeld());

  // A spend shows at once, held or not, and drops the held gains.
  coins.SuspendCoinFlyPresentation();
  gain(50);
  props.UseProp(ResourceIdConfig::Coin, 200);
  EXPECT_EQ(coins.DisplayedCoinCount(), 450);
  EXPECT_EQ(coins.PendingGainCount(), 0);

  // A delay asked for with nothing held waits for the next release that has gains.
  coins.ResumeCoinFlyPresentation(0.5f);
  coins.SuspendCoinFlyPresentation();
  gain(10);
  coins.ResumeCoinFlyPresentation(0);
  Play("wait 0.3");
  EXPECT_EQ(coins.DisplayedCoinCount(), 450);
  Play("wait 0.3");
  EXPECT_EQ(coins.DisplayedCoinCount(), 460);

  // Without a hold every gain shows at once.
  gain(5);
  EXPECT_EQ(coins.DisplayedCoinCount(), 465);
}

TEST_F(HomeScreenTest, ThePlusMarkComesWithTheShop) {
  OpenHome(5);
  EXPECT_FALSE(Shows("Content/TopBar/LeftContent/Btn_Coin/addFlag"));
  UserLevelDataModelManager::RecordOrNull()->PurlwickCurrentLevel = 11;
  Home().Coins().RefreshCoinButton();
  EXPECT_TRUE(Shows("Content/TopBar/LeftContent/Btn_Coin/addFlag"));
}

TEST_F(HomeScreenTest, ADayChangeRerunsTheChainWhenHomeIsStillAndOnlyTheHintWhenItIsBusy) {
  OpenHome(40, R"({"level_hint_ab": 1})");
  Play("until Bubble3\n gone Bubble3");
  const auto cross_day = [this] {
    Play("advance 86400");
    MessageManager::Instance().SendMessage(MessageIdConfig::CROSS_DAY);
  };
  const auto queued_hint = [] { return Queue().HasTask(TaskNameStringConfig::TASK_LEVEL_HINT_HOME); };

  // Busy: a popup holds the queue, so the hint waits behind it.
  const TaskItemPtr popup = HoldQueue();
  Play("wait 0.5");
  cross_day();
  EXPECT_TRUE(queued_hint());
  popup->SetAsFinish();

  Play("until Bubble3\n gone Bubble3");

  UntilHomeIsIdle();

  // Still: the whole chain runs again, and today's bubble shows.
  cross_day();
  Play("until Bubble3");
}

TEST_F(HomeScreenTest, TheAgeSurveyHeadsTheChainOfAColdStart) {
  OpenHome(12, R"({"user_age": 1})");
  Play("advance 180000\n relaunch\n until AGE_GET/BtnClose");
  EXPECT_FALSE(Home().CanEnterMainLevel());
  Play("tap AGE_GET/BtnClose\n gone AGE_GET");
  UntilHomeIsIdle();
}

}  // namespace
}  // namespace purlwick
