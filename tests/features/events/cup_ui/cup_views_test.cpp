// The cup and the race in the real game: the classic board and climb that old saves reach, the reward
// popups' doubles, and which levels get cup cats.
#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "features/events/collect/model/collect_data.h"
#include "features/events/cup/model/cup_data.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "features/events/cup/ui/cup_rank_up.h"
#include "features/events/race/model/race_ui_logic.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_data_manager.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

class CupViewsTest : public test::PopupsFixture {
 protected:
  CupViewsTest() { FixedSwitches::Current().IsOpenRank = true; }

  // Into a main-line level with a list of the mode in force, welcomed, its help seen.
  void EnterWithList(int level, bool league, bool until_playable = true) {
    FixedSwitches::Current().IsOpenRankLeague = league;
    Enter(level, [] {
      FennowCupDataManager& cup = Cup();
      cup.CheckActive();
      cup.NewRankList(0);
      cup.SetHasShowHelp(true);
      cup.Data().hasShownLeagueWelcome = true;
    });
    if (until_playable) UntilPlayable();
  }
  static FennowCupDataManager& Cup() { return FennowCupDataManager::Instance(); }
  static FennowCupUILogic& Logic() { return *LogicManager::Find<FennowCupUILogic>(); }
  // The opponents score 100, 99, 98... in list order, so the player at 0 is last.
  static void SpreadOpponents() {
    RankListData& list = Cup().CurRankList();
    int value = 100;
    for (RankData& row : list.dataList)
      if (!row.isSelf) row.value = value--;
    list.Sort();
    Cup().SyncMyPrevRank();
  }
  static std::string TextOf(const UIPanelBase& panel, std::string_view node) {
    const Node* found = panel.GetNode().FindDeep(node);
    const Label* label = found ? found->GetComponent<Label>() : nullptr;
    return label ? label->Text() : "<none>";
  }
  // A place of the podium: its name or its owls.
  static std::string PodiumText(const Node& podium, int place, std::string_view text) {
    const Node* node = podium.FindDeep(Format("Rank{0}", place));
    node = node ? node->FindDeep(text) : nullptr;
    const Label* label = node ? node->GetComponent<Label>() : nullptr;
    return label ? label->Text() : "<none>";
  }
  static RecyclingList& ListOf(const UIPanelBase& panel) {
    return *panel.GetNode().FindDeep("ScrollView")->GetComponent<RecyclingList>();
  }
};

TEST_F(CupViewsTest, AClassicClimbRisesToThePodiumCountsDownAndCallsBackOnce) {
  EnterWithList(20, /*league=*/false);
  ASSERT_EQ(Cup().CurRankList().rankMode, FennowCupRankMode::Classic);
  SpreadOpponents();
  ASSERT_EQ(Cup().MyRank(), 40);
  Cup().UpdateRankList(98, /*after_game=*/true, /*add_bot_value=*/false);
  ASSERT_EQ(Cup().MyRank(), 3);

  int closed = 0;
  Logic().TryShowUpRank([&] { ++closed; });
  auto& popup = WaitFor<FennowCupRankUp>(Panels::FENNOW_CUP_RANK_UP);
  Play("wait 0.1");
  EXPECT_EQ(ListOf(popup).ItemCount(), 41) << "the podium, then the 40 rows";
  const int64_t left = Cup().CurRankList().endTime - TimeUtility::LocalTimeStamp();
  const std::string countdown = TextOf(popup, "TimeTxt");
  EXPECT_TRUE(countdown == TimerUtil::FormatActivityTime(left) ||
              countdown == TimerUtil::FormatActivityTime(left + 1))
      << countdown;

  // Landed: the list has travelled up to the podium, which shows the new first three.
  Play("wait 6");
  RecyclingList& list = ListOf(popup);
  const Node* podium = list.ShownItem(0);
  ASSERT_NE(podium, nullptr);
  EXPECT_EQ(podium->Name(), "FennowCupTop3Item");
  const std::vector<RankData>& rows = Cup().CurRankList().dataList;
  EXPECT_EQ(PodiumText(*podium, 1, "NameTxt"), FennowCupDataManager::BotName(rows[0].botCfgID));
  EXPECT_EQ(PodiumText(*podium, 1, "ValueTxt"), std::to_string(rows[0].value));
  const std::string& name = UserDataManager::Instance().UserHeadName();
  EXPECT_EQ(PodiumText(*podium, 3, "NameTxt"), name.empty() ? "You" : name);
  EXPECT_EQ(PodiumText(*podium, 3, "ValueTxt"), "98");
  // The player's row is back in the list, where the lifted copy came down.
  ASSERT_NE(list.ShownItem(3), nullptr);
  EXPECT_TRUE(Shows(list.ShownItem(3)->FindDeep("Self")));
  EXPECT_FALSE(Shows(popup.GetNode().FindDeep("myRankItem")));
  EXPECT_EQ(closed, 0);
  Play("tap FennowCupRankUp/BtnContinue\n gone FennowCupRankUp");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Cup().CurRankList().myData.prevRank, 3) << "a second opening finds no climb";
}

// A climb to first place on a league list ends with row 1 at the top of the list, not under an empty band.
TEST_F(CupViewsTest, AClimbToFirstLandsWithRowOneAtTheTopOfTheList) {
  EnterWithList(20, /*league=*/true);
  ASSERT_EQ(Cup().CurRankList().rankMode, FennowCupRankMode::League);
  SpreadOpponents();
  Cup().UpdateRankList(500, /*after_game=*/true, /*add_bot_value=*/false);
  ASSERT_EQ(Cup().MyRank(), 1);
  Logic().TryShowUpRank([] {});
  auto& popup = WaitFor<FennowCupRankUp2>(Panels::FENNOW_CUP_RANK_UP2);
  Play("wait 6");
  RecyclingList& list = ListOf(popup);
  const Node* first = list.ShownItem(1);
  const Node* scroll = popup.GetNode().FindDeep("ScrollView");
  const Node* viewport = scroll ? scroll->Find("Viewport") : nullptr;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(viewport, nullptr);
  EXPECT_TRUE(Shows(first->FindDeep("Self")));
  const float gap = ScreenRect(*viewport).Max().y - ScreenRect(*first).Max().y;
  EXPECT_GE(gap, 0);
  EXPECT_LT(gap, 0.25f * ScreenRect(*first).height) << "an empty band above row 1";
}

TEST_F(CupViewsTest, TheClassicBoardOpensUnderItsSpacerWithThePlayerInView) {
  EnterWithList(20, /*league=*/false);
  Cup().UpdateRankList(500, /*after_game=*/false, /*add_bot_value=*/false);
  ASSERT_EQ(Cup().MyRank(), 1);
  Logic().OpenUI();
  auto& board = WaitFor<UIPanelBase>(Panels::FENNOW_CUP);
  Play("wait 1");
  RecyclingList& list = ListOf(board);
  ASSERT_NE(list.ShownItem(0), nullptr);
  EXPECT_EQ(list.ShownItem(0)->Name(), "topItem");
  ASSERT_NE(list.ShownItem(1), nullptr) << "rank 1 is item 1";
  EXPECT_TRUE(Shows(list.ShownItem(1)->FindDeep("Self")));
  EXPECT_FALSE(Shows(board.GetNode().FindDeep("myRankItem")));
  EXPECT_EQ(TextOf(board, "CurLeagueTxt"), "<none>") << "no league header on a classic board";
  // Scrolled away, the player's row is docked at the bottom; the spacer makes 41 items and the empty row a
  // 42nd.
  EXPECT_EQ(list.ItemCount(), 42);
  list.Scroll().SetVerticalNormalizedPosition(0.5f);
  Play("wait 0.2");
  EXPECT_TRUE(Shows(board.GetNode().FindDeep("myRankItem")));
  Play("tap FennowCup/BtnClose\n gone FennowCup");
}

// A chest's bubble on the league board, tapped on and on, closes within its 0.2 s and never swells more than
// the close's own first give; one opened again while it closes opens whole and stays open.
TEST_F(CupViewsTest, TheChestsBubbleClosesHoweverOftenItIsTapped) {
  EnterWithList(20, /*league=*/true);
  Logic().OpenUI();
  auto& board = WaitFor<UIPanelBase>(Panels::FENNOW_CUP2);
  Play("wait 1");
  // Up at the places that win a chest.
  ListOf(board).Scroll().SetVerticalNormalizedPosition(1);
  Play("wait 0.2");
  Node* chest_node = FindVisible("FennowCup2/BtnChest");
  ASSERT_NE(chest_node, nullptr);
  Button* chest = chest_node->GetComponent<Button>();
  const Ref<Node> bubble = board.GetNode().FindDeep("ChestBubble");
  ASSERT_TRUE(chest && bubble);
  chest->Click();
  Play("until ChestBubble/BubbleAward 2\n wait 0.5");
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

  chest->Click();
  Play("until ChestBubble/BubbleAward 2\n wait 0.5");
  driver.Tap("ChestBubbleBtn");
  Play("wait 0.05");
  chest->Click();
  Play("wait 0.5");
  EXPECT_TRUE(bubble->ActiveInHierarchy()) << "the close begun before the second opening hid it";
  EXPECT_FLOAT_EQ(bubble->LocalScale().x, 1);
}

// The prizes were granted when the list or the round settled; the ad grants each of them once more.
TEST_F(CupViewsTest, TheCupsDoubleGrantsThePrizesOnceMoreAndCloses) {
  Play(R"(host {"ads": {"rewarded": "completed", "seconds": 0}})");
  EnterWithList(20, /*league=*/true);
  const int coins = Stock(ResourceIdConfig::Coin), magnets = Stock(ResourceIdConfig::PurlwickMagnet);
  auto data = std::make_shared<FennowCupRewardUIData>();
  data->Rank = 2;
  data->OldLeague = data->NewLeague = 1;
  data->Rewards = {{ResourceIdConfig::Coin, 150}, {ResourceIdConfig::PurlwickMagnet, 1}};
  UGUIManager::Instance().ShowUI(Panels::FENNOW_CUP_REWARD2, data);
  WaitFor<UIPanelBase>(Panels::FENNOW_CUP_REWARD2);
  Play("wait 1\n expect-text FennowCupRewrd2/TextRanking 2nd\n tap FennowCupRewrd2/RewardDoubleBtn");
  Play("gone FennowCupRewrd2 5\n expect-event rank_reward reward_id=1001 reward_num=150");
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 150);
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet), magnets + 1);
}

TEST_F(CupViewsTest, TheRacesDoubleShowsTwiceTheCountsGrantsOnceMoreAndLeavesContinue) {
  Play(R"(host {"ads": {"rewarded": "completed", "seconds": 0}})");
  EnterWithList(20, /*league=*/true);
  const int coins = Stock(ResourceIdConfig::Coin), magnets = Stock(ResourceIdConfig::PurlwickMagnet);
  int closed = 0;
  auto data = std::make_shared<FennowFlightRewardUIData>();
  data->Source = FennowFlightOpenSource::Settlement;
  data->Rank = 1;
  data->Rewards = {{ResourceIdConfig::Coin, 100}, {ResourceIdConfig::PurlwickMagnet, 1}};
  data->OnClosed = [&] { ++closed; };
  UGUIManager::Instance().ShowUI(Panels::FENNOW_FLIGHT_REWARD, data);
  WaitFor<UIPanelBase>(Panels::FENNOW_FLIGHT_REWARD);
  Play("wait 1\n expect-text FennowFlightReward/TextRanking 1st\n tap FennowFlightReward/RewardDoubleBtn");
  Play("until FennowFlightReward/BtnContinue 5\n expect-text \"RewardItem (1)/TextReward\" x200");
  Play("expect-hidden FennowFlightReward/RewardDoubleBtn\n expect-hidden FennowFlightReward/RewardBtn");
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 100);
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet), magnets + 1);
  EXPECT_EQ(closed, 0);
  Play("tap FennowFlightReward/BtnContinue\n gone FennowFlightReward");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 100) << "Continue grants nothing";
}

// A running race shows its standings beside Continue after a win; the strip leaves with the win screen on
// its own out clip, and the screen waits for it.
class RaceStripTest : public test::PopupsFixture {
 protected:
  // Home at level 25 with the race on: its welcome closed and the race page open past its guide.
  void OpenRacePastItsGuide() {
    Play(R"(host {"notifications": "deny", "ab": {"race_switch_1": 1, "achievement_exp": 0}})");
    Play(R"(level 25
            until MainUI/Btn_Level
            gone LoadingCanvas
            until FennowFlightActivityWelcome 30
            tap FennowFlightActivityWelcome/BtnClose
            until FennowFlight/GuideMask
            tap BtnGuide)");
  }
};

TEST_F(RaceStripTest, TheStandingsStripSinksAwayAsTheWinScreenCloses) {
  OpenRacePastItsGuide();
  Play("tap FennowFlight/BtnClose\n gone FennowFlight\n board");
  Win();
  Play("until LevelComplete/FennwFightTips/Content 20\n until Btn_Level 10\n wait 2.5");
  const Node* content = Panel(UIStringConfig::LEVEL_COMPLETE)->Find("FennwFightTips/Content").Get();
  ASSERT_NE(content, nullptr);
  // At every size it stands clear of the screen's bottom edge and under the level button's words.
  for (const char* size : {"size 540 960", "size 540 1200", "size 768 1024", "size 900 700"}) {
    Play(std::string(size) + "\n wait 0.1");
    const Rect strip = ScreenRect(*content->Find("Plate"));
    const Node* words = Panel(UIStringConfig::LEVEL_COMPLETE)->GetNode().FindDeep("LvText");
    ASSERT_NE(words, nullptr);
    EXPECT_GE(strip.y, 0.01f * Screen::Height()) << size;
    EXPECT_LE(strip.Max().y, ScreenRect(*words).y) << size;
  }
  Play("size 540 960\n wait 0.1");
  const Animator& strip = *content->GetComponent<Animator>();
  Play("tap LevelComplete/Btn_Level\n wait 0.1");
  EXPECT_EQ(strip.CurrentState().name, "FennwFightTips_out");
  Play("until GameUIPanel 20");
}

// The strip is shown at 0.68 of its size; its places and counts still read at 11 pixels to the em on a wide
// window, as every other text does.
TEST_F(RaceStripTest, TheStandingsStripsNumbersReadOnEveryWindow) {
  OpenRacePastItsGuide();
  Play("tap FennowFlight/BtnClose\n gone FennowFlight\n board");
  Win();
  Play("until LevelComplete/FennwFightTips/Content 20\n until Btn_Level 10\n wait 2.5");
  Node& strip = *FindVisible("LevelComplete/FennwFightTips");
  for (const char* size : {"size 540 960", "size 768 1024", "size 900 700"}) {
    Play(std::string(size) + "\n wait 0.1");
    int texts = 0;
    strip.Visit([&](Node& node) {
      Label* label = node.GetComponent<Label>();
      if (!label || label->Text().empty() || !IsVisible(node)) return;
      ++texts;
      const float pixels = label->Layout().FontSize() * ScreenRect(node).height / node.Size().y;
      EXPECT_GE(pixels, 11.f) << size << " " << node.Path() << " \"" << label->Text() << "\"";
    });
    EXPECT_EQ(texts, 10) << size << ": a place and a count for each of five racers";
  }
}

// The medals stand at the lanes' left edge: a medal's prize bubble opens on the screen, its arrow on the
// medal.
TEST_F(RaceStripTest, AMedalsPrizeBubbleOpensOnTheScreen) {
  OpenRacePastItsGuide();
  Play("gone FennowFlight/GuideMask\n wait 0.5");
  UIPanelBase& race = *Panel(UIStringConfig::FENNOW_FLIGHT);
  Node* medal = race.GetNode().FindDeep("PlayerItem_1")->FindDeep("Medal");
  ASSERT_TRUE(Shows(medal));
  medal->FindDeep("BtnMedal")->GetComponent<Button>()->Click();
  Play("until ChestBubble/BubbleAward 2\n wait 0.5");
  const Rect screen = race.GetNode().WorldRect();
  const Node* bubble = race.GetNode().FindDeep("ChestBubble")->FindDeep("BubbleBg");
  EXPECT_GE(bubble->WorldRect().x, screen.x);
  EXPECT_LE(bubble->WorldRect().Max().x, screen.Max().x);
  const Rect arrow = bubble->FindDeep("BubbleBgArrow")->WorldRect();
  const Rect at = medal->WorldRect();
  EXPECT_LT(std::abs(arrow.Center().x - at.Center().x), at.width) << "the arrow points at the medal";
  EXPECT_LT(std::abs(arrow.Center().y - at.Center().y), at.height / 2);
}

// A medal's bubble tapped on and on closes within its 0.2 s; one opened again while it closes opens whole and
// stays open.
TEST_F(RaceStripTest, AMedalsPrizeBubbleClosesHoweverOftenItIsTappedAndReopensWhole) {
  OpenRacePastItsGuide();
  Play("gone FennowFlight/GuideMask\n wait 0.5");
  UIPanelBase& race = *Panel(UIStringConfig::FENNOW_FLIGHT);
  Button* medal = race.GetNode().FindDeep("PlayerItem_1")->FindDeep("BtnMedal")->GetComponent<Button>();
  medal->Click();
  Play("until ChestBubble/BubbleAward 2\n wait 0.5");
  const Ref<Node> bubble = race.GetNode().FindDeep("ChestBubble");
  int taps = 0;
  for (; bubble->ActiveInHierarchy() && taps < 40; ++taps) {
    driver.Tap("ChestBubbleBtn");
    Play("wait 0.05");
  }
  EXPECT_FALSE(bubble->ActiveInHierarchy()) << "still open after " << taps << " taps";
  EXPECT_LE(taps, 6);

  medal->Click();
  Play("until ChestBubble/BubbleAward 2\n wait 0.5");
  driver.Tap("ChestBubbleBtn");
  Play("wait 0.05");
  medal->Click();
  Play("wait 0.5");
  EXPECT_TRUE(bubble->ActiveInHierarchy()) << "the close begun before the second opening hid it";
  EXPECT_FLOAT_EQ(bubble->LocalScale().x, 1);
}

// What shows of a node: its rectangle cut by every rectangle mask above it.
Rect ShownPart(const Node& node) {
  Rect shown = node.WorldRect();
  for (const Node* above = node.Parent(); above; above = above->Parent())
    if (above->GetComponent<RectMask>()) shown = shown.Intersection(above->WorldRect());
  return shown;
}
bool ShowsWithin(const Rect& shown, const Rect& outer) {
  return shown.Empty() || (outer.Contains(shown.Min()) && outer.Contains(shown.Max()));
}

// A round settled by the debug page's one tap, with the player first: behind the reward card the lanes are
// empty, their plates slid out past the lanes' left ends and their planes flown on through the finish, and
// nothing of either shows outside its track.
TEST_F(RaceStripTest, AFinishedRoundLeavesItsTracksEmptyBehindADimmedCard) {
  Play(R"(host {"debug": true})");
  OpenRacePastItsGuide();
  Play(R"drive(tap FennowFlight/BtnClose
               gone FennowFlight
               board
               tap DebugBtn
               tap GroupContent/飞机竞速
               tap DebugPanel/Arg1
               type 1
               tap "MethodContent/指定名次一键过关结算(Arg1=1~5)"
               gone DebugPanel
               through FennowFlightReward/RewardBtn 120
               wait 1.5)drive");
  UIPanelBase& race = *Panel(UIStringConfig::FENNOW_FLIGHT);
  for (const char* size : {"size 540 960", "size 540 1200", "size 768 1024", "size 900 700"}) {
    Play(std::string(size) + "\n wait 0.1");
    for (int lane = 1; lane <= 5; ++lane) {
      SCOPED_TRACE(Format("{0} lane {1}", size, lane));
      const Node& item = *race.GetNode().FindDeep(Format("PlayerItem_{0}", lane));
      const Rect track = item.Find("Track")->WorldRect();
      for (const char* part : {"BgNormal", "BgMy", "LiftAvatar", "Plane"}) {
        const Node* node = item.FindDeep(part);
        if (Shows(node)) EXPECT_TRUE(ShowsWithin(ShownPart(*node), track)) << part;
      }
      EXPECT_TRUE(ShownPart(*item.FindDeep("Plane")).Empty()) << "the plane stands past the finish";
      EXPECT_TRUE(ShownPart(*item.FindDeep("Bg")).Empty()) << "the plate stands beside the lane";
    }
  }
  // The card dims the lanes behind it, as every popup dims what lies behind it.
  const Node* dim = Panel(UIStringConfig::FENNOW_FLIGHT_REWARD)->GetNode().FindDeep("Dim");
  ASSERT_TRUE(Shows(dim));
  EXPECT_GE(dim->GetComponent<Image>()->color.a, 0.5f);
  const Rect screen = race.GetNode().WorldRect();
  EXPECT_TRUE(dim->WorldRect().Contains(screen.Min()) && dim->WorldRect().Contains(screen.Max()));
}

// The cup's reward card dims what lies behind it too.
TEST_F(CupViewsTest, TheCupsRewardCardDimsWhatLiesBehindIt) {
  EnterWithList(20, /*league=*/true);
  auto data = std::make_shared<FennowCupRewardUIData>();
  data->Rank = 2;
  data->OldLeague = data->NewLeague = 1;
  data->Rewards = {{ResourceIdConfig::Coin, 150}};
  UGUIManager::Instance().ShowUI(Panels::FENNOW_CUP_REWARD2, data);
  UIPanelBase& card = WaitFor<UIPanelBase>(Panels::FENNOW_CUP_REWARD2);
  Play("wait 1");
  const Node* dim = card.GetNode().FindDeep("Dim");
  ASSERT_TRUE(Shows(dim));
  EXPECT_GE(dim->GetComponent<Image>()->color.a, 0.5f);
  const Rect screen = card.GetNode().WorldRect();
  EXPECT_TRUE(dim->WorldRect().Contains(screen.Min()) && dim->WorldRect().Contains(screen.Max()));
}

// A journey level played with the stars it already has, while the classic journey's frontier is elsewhere,
// with the cup and the collect event both running.
struct JourneyReplay {
  int played;
  int stars;
  int frontier;
  bool bonus;  // the board carries the cup's owls and the collect event's chips

  std::string Name() const { return Format("Level{0}With{1}StarsAtFrontier{2}", played, stars, frontier); }
};

void PrintTo(const JourneyReplay& replay, std::ostream* out) { *out << replay.Name(); }

class JourneyBonusTest : public CupViewsTest, public testing::WithParamInterface<JourneyReplay> {
 protected:
  JourneyBonusTest() { Play(R"(host {"ab": {"colletc_switch_3": 2, "journey_switch_1": 0}})"); }

  // Into level 30 of the main line with a list of the league and the collect event welcomed, then into a
  // level of the journey whose stars are set: the frontier has none, the levels before it three.
  void EnterWithEvents() {
    FixedSwitches::Current().IsOpenRankLeague = true;
    Enter(30, [] {
      FennowCupDataManager& cup = Cup();
      cup.CheckActive();
      cup.NewRankList(0);
      cup.SetHasShowHelp(true);
      cup.Data().hasShownLeagueWelcome = true;
      CollectDataManager& collect = CollectDataManager::Instance();
      collect.DebugShowWelcomeAgain();
      collect.MarkWelcome();
      collect.SetHasGuideFirst(true);
      collect.MarkCollectTimeTipsShown();
    });
  }
  static void SetJourney(int frontier, int played, int stars) {
    JourneyDataManager& journey = JourneyDataManager::Instance();
    journey.CheckActive();
    auto& record = const_cast<JourneyData&>(journey.Record());
    record.LevelId = frontier;
    record.LevelStars.assign(frontier, 3);
    record.LevelStars[frontier - 1] = 0;
    record.LevelStars[played - 1] = static_cast<uint8_t>(stars);
  }
  static int OpponentsTotal() {
    int total = 0;
    for (const RankData& row : Cup().CurRankList().dataList)
      if (!row.isSelf) total += row.value;
    return total;
  }
};

TEST_P(JourneyBonusTest, ALevelAlreadyCrownedWithThreeStarsCarriesNoEventContent) {
  const JourneyReplay replay = GetParam();
  EnterWithEvents();
  SetJourney(replay.frontier, replay.played, replay.stars);
  ASSERT_TRUE(LogicManager::Find<JourneyUILogic>()->EnterLevelGame(replay.played));
  driver.Until("the journey board", [] { return BoardIsLoaded() && Page().IsJourney(); });
  const MvpLevelConfig& board = Page().Runtime()->Config();
  EXPECT_EQ(board.fennowCupType, replay.bonus ? FennowCupType::Owl : FennowCupType::None);
  EXPECT_EQ(board.collectChipType != CollectChipType::NONE, replay.bonus);
  EXPECT_EQ(board.collectChipAssignedCount > 0, replay.bonus);
}

INSTANTIATE_TEST_SUITE_P(
    Replays, JourneyBonusTest,
    testing::Values(JourneyReplay{.played = 1, .stars = 2, .frontier = 1, .bonus = true},
                    JourneyReplay{.played = 1, .stars = 3, .frontier = 1, .bonus = false},
                    JourneyReplay{.played = 1, .stars = 3, .frontier = 3, .bonus = false},
                    JourneyReplay{.played = 3, .stars = 0, .frontier = 3, .bonus = true}),
    [](const testing::TestParamInfo<JourneyReplay>& info) { return info.param.Name(); });

// The journey's stars hold back nothing of the main line: its opponents still race a main-line win.
TEST_F(JourneyBonusTest, AMainLineWinMovesTheOpponentsWhateverTheJourneysStars) {
  EnterWithEvents();
  SetJourney(/*frontier=*/1, /*played=*/1, /*stars=*/3);
  ASSERT_EQ(Page().Runtime()->Config().fennowCupType, FennowCupType::Owl);
  const int before = OpponentsTotal();
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 60)) << error;
  Play("wait 1");
  EXPECT_GT(OpponentsTotal(), before);
}

}  // namespace
}  // namespace purlwick
