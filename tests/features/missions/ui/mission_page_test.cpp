// The daily mission page as a player meets it: from home, its rows, a claim into the bar, the chests and the
// reward pages, the Go buttons, and the way the day's set is replaced.
#include <array>

#include "drive/screen_query.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "features/missions/model/mission_selection.h"
#include "features/missions/ui/mission_pool.h"
#include "features/missions/ui/mission_views_fixture.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

class MissionPageTest : public test::MissionViewsFixture {
 protected:
  // Home on a day of the known pool.
  void KnownDay(int level = 30, bool shop_and_spin = false) {
    Home(level, false, [shop_and_spin] {
      SetTable(Tables().TbMissionData, test::KnownPool(shop_and_spin));
      Missions().RefreshDailyMissionsForDebug();
    });
  }
  static const MissionSaveData& Mission(int id) { return *Missions().GetMissionDataByID(id); }
  // The ids of the rows in the order the page shows them.
  static std::vector<int> ShownOrder() {
    std::vector<int> ids;
    for (const DailyMissionItemViewModel& row : Logic().GetCurrentMissionViewModels(true))
      ids.push_back(row.MissionId);
    return ids;
  }
  void CloseRewards() { Play("until RewardUI 20\n wait 1.5\n tap-at 270 800\n gone RewardUI 5"); }
};

TEST_F(MissionPageTest, ANewDayBringsEightMissionsWorthMoreThanEightyAndAnOverfullOneReadsComplete) {
  KnownDay();
  const std::vector<MissionSaveData> day = Missions().GetCurrentMissionSnapshots();
  ASSERT_GE(day.size(), 8u);
  int points = 0;
  for (const MissionSaveData& mission : day) points += Missions().GetMissionRewardPoints(mission.id);
  EXPECT_GT(points, 80);

  Missions().SetMissionProgressForDebug(2, 12);
  OpenPage();
  // The claimable row comes first, full, with its Claim.
  Play(R"(expect-text MissionsMainItem/BoxSlider "10/10"
          expect-text MissionsMainItem/NameTxt "Rescue 10 cats"
          until MissionsMainItem/ButtonGreen 1
          expect-event dlg_show dlg_name=mission source=homepage_scr)");
  EXPECT_EQ(ShownOrder().front(), 2);
}

// The title names the day's character (Skye, of mission 2); a day whose missions have none is titled with
// the page's own name, never the character's title with the name left out.
TEST_F(MissionPageTest, TheTitleNamesTheDaysCharacterOrIsThePagesNameWithoutOne) {
  KnownDay();
  OpenPage();
  Play(R"(expect-text MissIonsMain/TitleTxt "Skye's Missions")");
  Play("tap MissIonsMain/BtnClose\n gone MissIonsMain");
  std::string pool = test::KnownPool();
  pool.replace(pool.find("\"role\":5"), 8, "\"role\":-1");
  SetTable(Tables().TbMissionData, pool);
  Missions().RefreshDailyMissionsForDebug();
  ASSERT_EQ(Missions().GetDisplayCharacterRole(), -1);
  OpenPage();
  Play(R"(expect-text MissIonsMain/TitleTxt "Missions")");
}

// Bar at 75: a claim of 10 fills it to 80, pays 5 coins, and the claimed row goes to the end of the list.
TEST_F(MissionPageTest, AClaimFillsTheBarPaysTheOverflowAndResortsOnceTheRowHasLeft) {
  KnownDay();
  Complete(Mission(1));
  Complete(Mission(2));
  Missions().SetRewardProgressForDebug(75);
  const int coins = Stock(ResourceIdConfig::Coin);
  DailyMissionUIView& page = OpenPage();
  EXPECT_EQ(ShownOrder()[0], 1);

  Play("tap MissionsMainItem/ButtonGreen");
  EXPECT_TRUE(page.IsClaimPlaying());
  // The confirm is saved at once; the rows wait for the row's way out.
  EXPECT_TRUE(Mission(1).isConfirmed);
  EXPECT_EQ(Missions().GetRewardProgress(), 80);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 5);
  // A second tap during the presentation claims nothing.
  Play("tap MissionsMainItem/ButtonGreen");
  EXPECT_FALSE(Mission(2).isConfirmed);
  UntilClaimShown();
  CloseRewards();
  EXPECT_EQ(ShownOrder().front(), 2);
  EXPECT_EQ(ShownOrder().back(), 1);
  // It all survives a kill.
  Play("relaunch\n until MainUI/Btn_Level 60");
  EXPECT_EQ(Missions().GetRewardProgress(), 80);
  EXPECT_TRUE(Mission(1).isConfirmed);
}

// Once the claimed row has left, the next rows move up into its place. A second tap there, meant for the
// Claim that stood there, does not take the Go that has just arrived; a tap a moment later does.
TEST_F(MissionPageTest, TheGoThatMovesUnderTheFingerAfterAClaimWaitsAMoment) {
  KnownDay();
  Complete(Mission(1));
  OpenPage();
  const auto row_showing = [](std::string_view name) -> Node* {
    Node* found = nullptr;
    Page()->GetNode().Visit([&](Node& node) {
      const Node* text =
          node.Name() == "MissionsMainItem" && node.ActiveInHierarchy() ? node.FindDeep("NameTxt") : nullptr;
      const Label* label = text ? text->GetComponent<Label>() : nullptr;
      if (!found && label && label->Text() == name) found = &node;
    });
    return found;
  };
  Node* claimed = row_showing("Win 2 levels");
  ASSERT_TRUE(claimed);
  const float claim_y = claimed->Position().y;
  Play("tap MissionsMainItem/ButtonGreen\n wait 1.15");
  Node* arrived = row_showing("Rescue 10 cats");
  ASSERT_TRUE(arrived);
  EXPECT_FLOAT_EQ(arrived->Position().y, claim_y) << "the next row took the claimed row's place";
  EXPECT_GT(std::abs(arrived->FindDeep("Missions")->Position().y - claim_y), arrived->WorldRect().height / 10)
      << "and glides into it";
  arrived->FindDeep("ButtonBlue")->GetComponent<Button>()->Click();
  Play("wait 0.3");
  ASSERT_TRUE(Page()) << "the Go held";
  Play("wait 0.5");
  arrived->FindDeep("ButtonBlue")->GetComponent<Button>()->Click();
  driver.Until("the level", [] { return !Page(); });
}

// 55 points reach two chests: one tap claims both, one page each, and the chest with the note brings it
// after.
TEST_F(MissionPageTest, TappingAReachedChestClaimsEveryReachedChestAndTheNoteFollows) {
  KnownDay();
  Missions().SetRewardProgressForDebug(55);
  const int coins = Stock(ResourceIdConfig::Coin);
  const int magnets = Stock(1011);
  OpenPage();
  // An unreached chest shows what it holds.
  Play(R"(tap Chest3
          until ChestBubble/BubbleAward 2
          tap ChestBubbleBtn
          gone ChestBubble/BubbleAward 2
          tap Chest1
          until RewardUI 5)");
  EXPECT_EQ(Missions().Data()->rewardConifrmed, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 15);
  EXPECT_EQ(Stock(1011), magnets + 0);
  Play("wait 1.5\n tap-at 270 800\n wait 1\n until RewardUI 5\n wait 1.5\n tap-at 270 800");
  Play("until MissionsPaper/ButtonContinue 5\n wait 0.5");
  const Label* note = Panel(UIStringConfig::MISSIONS_PAPER)->Find<Label>("Text").Get();
  ASSERT_TRUE(note);
  EXPECT_FALSE(note->Text().empty());
  Play("tap ButtonContinue\n gone MissionsPaper 5");
}

// A finger that keeps tapping the open bubble, as an impatient player's does, sees it close within its 0.2 s
// and never swell more than the close's own first give.
TEST_F(MissionPageTest, TheChestsBubbleClosesHoweverOftenItIsTapped) {
  KnownDay();
  OpenPage();
  Play("tap Chest3\n until ChestBubble/BubbleAward 2\n wait 0.5");
  const Ref<Node> bubble = Page()->GetNode().FindDeep("ChestBubble");
  ASSERT_TRUE(bubble);
  float largest = bubble->LocalScale().x;
  int taps = 0;
  for (; bubble->ActiveInHierarchy() && taps < 40; ++taps) {
    driver.Tap("ChestBubbleBtn");
    Play("wait 0.05");
    largest = std::max(largest, bubble->LocalScale().x);
  }
  EXPECT_FALSE(bubble->ActiveInHierarchy()) << "still open after " << taps << " taps, at scale " << largest;
  EXPECT_LE(taps, 6);
  EXPECT_LT(largest, 1.12f);
  // It opens again as it first did, whole.
  Play("tap Chest3\n until ChestBubble/BubbleAward 2\n wait 0.5");
  EXPECT_FLOAT_EQ(bubble->LocalScale().x, 1);
}

// A chest that can be claimed looks it, even in a still frame: it stands in turning light, the others don't,
// and the light goes with the claim.
TEST_F(MissionPageTest, AChestThatCanBeClaimedStandsInLight) {
  KnownDay();
  Missions().SetRewardProgressForDebug(30);
  OpenPage();
  Play("wait 0.5");
  const auto lit = [](std::string_view chest) {
    const Node* node = Page()->GetNode().FindDeep(chest);
    return Shows(node ? node->FindDeep("Light") : nullptr);
  };
  EXPECT_TRUE(lit("Chest1"));
  EXPECT_EQ(Page()
                ->GetNode()
                .FindDeep("Chest1")
                ->FindDeep("ChestClose")
                ->GetComponent<Animator>()
                ->CurrentState()
                .name,
            "ChestClose_open");
  EXPECT_FALSE(lit("Chest2"));
  EXPECT_FALSE(lit("Chest3"));
  Play("tap Chest1");
  CloseRewards();
  EXPECT_FALSE(lit("Chest1"));
}

// An ad mission's Go plays the ad, pays 100 coins, counts the ad and leaves the page open.
TEST_F(MissionPageTest, GoOnTheAdMissionPaysAHundredCoinsAndCountsTheAd) {
  KnownDay();
  const int coins = Stock(ResourceIdConfig::Coin);
  OpenPage();
  // The ad row is the third by id, and open rows keep their order.
  const std::vector<int> order = ShownOrder();
  ASSERT_EQ(order[2], 3);
  Node* ad_row = nullptr;
  Page()->GetNode().Visit([&](Node& node) {
    if (!ad_row && node.Name() == "MissionsMainItem" && node.ActiveInHierarchy()) {
      const Node* text = node.FindDeep("NameTxt");
      const Label* name = text ? text->GetComponent<Label>() : nullptr;
      if (name && name->Text() == "Watch a video") ad_row = &node;
    }
  });
  ASSERT_TRUE(ad_row);
  ad_row->FindDeep("ButtonBlue")->GetComponent<Button>()->Click();
  CloseRewards();
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 100);
  EXPECT_EQ(Mission(3).missionProgress, 1);
  EXPECT_TRUE(Page());
}

// The shop's and the wheel's missions: their Go opens the feature, and opening the shop or spinning the wheel
// is what counts.
TEST_F(MissionPageTest, GoOpensTheShopAndTheWheelAndVisitingAndSpinningCount) {
  KnownDay(30, true);
  const auto go = [this](std::string_view name) {
    OpenPage();
    Node* row = nullptr;
    Page()->GetNode().Visit([&](Node& node) {
      const Node* text =
          node.Name() == "MissionsMainItem" && node.ActiveInHierarchy() ? node.FindDeep("NameTxt") : nullptr;
      const Label* label = text ? text->GetComponent<Label>() : nullptr;
      if (!row && label && label->Text() == name) row = &node;
    });
    ASSERT_TRUE(row) << name;
    row->FindDeep("ButtonBlue")->GetComponent<Button>()->Click();
  };
  go("Visit the shop");
  Play("until ShopUI/BtnClose 5");
  EXPECT_FALSE(Page());
  EXPECT_EQ(Mission(4).missionProgress, 1);
  Play("wait 1\n tap ShopUI/BtnClose\n gone ShopUI 5");

  go("Spin the Lucky Wheel");
  Play("until LuckySpinUI/Btn_Green 5\n wait 0.5");
  EXPECT_EQ(Mission(5).missionProgress, 0);
  Play("tap Btn_Green\n wait 9.5");
  EXPECT_EQ(Mission(5).missionProgress, 1);
}

// All claimed with 3725 s left reads "1H2M"; past midnight an unclaimed chest keeps the old set; once it is
// claimed the next opening brings the new set with an empty bar.
TEST_F(MissionPageTest, TheSetLivesWhileAChestWaitsAndIsReplacedOnceItIsClaimed) {
  KnownDay();
  for (const MissionSaveData& mission : Missions().GetCurrentMissionSnapshots())
    Missions().SetMissionProgressForDebug(mission.id, mission.targetMissionProgress);
  for (const MissionSaveData& mission : Missions().GetCurrentMissionSnapshots())
    DailyMissionUILogic::ConfirmMission(mission.id);
  for (int chest = 0; chest < 2; ++chest) Missions().GetProgressReward(chest);
  // The driver's day starts at noon; 3725 s before midnight.
  Play("advance 39475");
  OpenPage();
  Play("until TitleBg/Time 2\n expect-text TimeTxt \"1H2M\"");
  Play("tap MissIonsMain/BtnClose\n gone MissIonsMain 5\n advance 7200");
  Missions().TryRefreshDailyMission();
  EXPECT_TRUE(Mission(1).isConfirmed);
  OpenPage();
  Play("tap Chest3\n until RewardUI 5");
  CloseRewards();
  Play("tap MissIonsMain/BtnClose\n gone MissIonsMain 5");
  OpenPage();
  EXPECT_EQ(Missions().GetRewardProgress(), 0);
  EXPECT_FALSE(Mission(1).isConfirmed);
  Play("relaunch\n until MainUI/Btn_Level 60");
  Play("expect-saved DAILY_MISSION_DATA rewardProgress 0");
}

// The missions of the Light open with the Light itself: from its unlock level, and only on a bar that has it.
TEST_F(MissionPageTest, TheLightsMissionsOpenWhenTheLightDoes) {
  struct Case {
    int unlock_level;
    bool four_columns;
    bool unlocked;
  };
  FixedSwitches::Current().IsFourColumnBoosterHud = true;
  Home(12);
  const MissionPool::Row row{.Condition = "autohint"};
  for (const Case& light : {Case{12, true, true}, Case{13, true, false}, Case{1, false, false}}) {
    SCOPED_TRACE(Format("unlock level {0}, four columns {1}", light.unlock_level, light.four_columns));
    SetConstant("hint_booster_level", light.unlock_level);
    FixedSwitches::Current().IsFourColumnBoosterHud = light.four_columns;
    EXPECT_EQ(MissionPool::IsMissionUnlocked(&row), light.unlocked);
  }
}

// Each row that no order pictures shows the mark of what its mission asks (a star for wins, a cat for cats,
// a cat of the colour for a colour's cats, the ad's badge, the shop, the wheel, the obstacle to open), from
// top to bottom in the page's order.
TEST_F(MissionPageTest, EachRowShowsTheMarkOfWhatItsMissionAsks) {
  constexpr const char* kWins = "MainLevelComplete";
  struct Day {
    const char* name;
    bool shop_and_spin, colours, obstacles;
    std::array<const char*, 8> marks;  // of missions 1 to 8
  };
  const Day days[] = {
      {"the shop and the wheel",
       true,
       false,
       false,
       {kWins, "CleanCat", "WatchRewardAd", "OpenShop", "PlaySpin", kWins, "CleanCat", kWins}},
      {"colours",
       false,
       true,
       false,
       {kWins, "CleanCat", "WatchRewardAd", kWins, "CleanCat1", kWins, "CleanCat7", kWins}},
      {"obstacles",
       false,
       false,
       true,
       {kWins, "CleanCat", "WatchRewardAd", "UnlockObstacles1", "UnlockObstacles2", "UnlockObstacles3",
        "UnlockObstacles4", "UnlockObstacles5"}}};
  for (const Day& day : days) {
    SCOPED_TRACE(Format("a day with {0}", day.name));
    if (&day == days) Home(30);
    SetTable(Tables().TbMissionData, test::KnownPool(day.shop_and_spin, day.colours, day.obstacles));
    Missions().RefreshDailyMissionsForDebug();
    OpenPage();
    Play("wait 1");
    std::vector<Node*> plates = FindAllVisible("MissIonsMain/IconPlate");
    std::ranges::sort(plates, [](Node* a, Node* b) { return a->WorldRect().y > b->WorldRect().y; });
    const std::vector<int> order = ShownOrder();
    ASSERT_GE(plates.size(), 5u);
    for (size_t i = 0; i < plates.size(); ++i) {
      SCOPED_TRACE(Format("row {0}, mission {1}", i, order[i]));
      std::vector<std::string> shown;
      for (Node& mark : plates[i]->Children())
        if (IsVisible(mark)) shown.push_back(std::string(mark.Name()));
      EXPECT_EQ(shown, std::vector<std::string>{day.marks.at(order[i] - 1)});
    }
    // A colour's mark is numbered as the board numbers its colours (red 1 to blue 8), and is the cat of that
    // colour.
    constexpr const char* kBoardColours[] = {"Red", "Yellow", "Purple", "Orange",
                                             "Sky", "Pink",   "Green",  "Blue"};
    for (int colour = 1; day.colours && colour <= 8; ++colour) {
      const auto* mark = plates[0]->Find<Image>(Format("CleanCat{0}", colour));
      ASSERT_TRUE(mark && mark->sprite) << "CleanCat" << colour;
      EXPECT_EQ(mark->sprite->Name(), Format("Missions_Mark_ColorCat_{0}", kBoardColours[colour - 1]));
    }
    // An obstacle's mark is the obstacle as its introduction pictures it, never the padlock for all five.
    constexpr const char* kObstacles[] = {"lock", "frozen", "crates", "rope", "secret"};
    for (int kind = 1; day.obstacles && kind <= 5; ++kind) {
      const auto* mark = plates[0]->Find<Image>(Format("UnlockObstacles{0}", kind));
      ASSERT_TRUE(mark && mark->sprite) << "UnlockObstacles" << kind;
      EXPECT_EQ(mark->sprite->Name(), kObstacles[kind - 1]);
    }
    Play("tap MissIonsMain/BtnClose\n gone MissIonsMain");
  }
}

}  // namespace
}  // namespace purlwick
