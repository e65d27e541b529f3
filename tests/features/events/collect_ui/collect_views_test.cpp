#include <gtest/gtest.h>

#include "base/format.h"
#include "drive/screen_query.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "features/events/collect/ui/collect_entrance.h"
#include "features/events/collect/ui/collect_item_bar.h"
#include "features/events/collect/ui/collect_page_view.h"
#include "features/events/collect/ui/collect_reward_view.h"
#include "features/events/collect/ui/collect_settle_presenter.h"
#include "features/events/collect_ui/collect_views_fixture.h"
#include "framework/tasks/task_link_manager.h"
#include "home/screen/home_resource_entries.h"
#include "platform/ab/ab_test_manager.h"
#include "player/panel_names.h"
#include "puzzle/hud/game_ui_panel.h"
#include "settlement/level_complete_logic.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

// ---- What the views work out

TEST(CollectItemBarTest, CountsChipsAndBowsItsFlightsAwayFromTheCentreLine) {
  MvpLevelConfig board;
  board.collectChipNum = 3;
  EXPECT_EQ(CollectItemBar::FormatCollectNumText(&board, -1), "x3");
  board.collectTimerMode = 2;
  board.collectChipPositions = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  EXPECT_EQ(CollectItemBar::FormatCollectNumText(&board, -1), "3/5");
  EXPECT_EQ(CollectItemBar::FormatCollectNumText(&board, 4), "3/4");
  EXPECT_EQ(CollectItemBar::FormatCollectNumText(nullptr, 4), "");

  const Rect bounds{-540, -960, 1080, 1920};
  // Without a start the chip loops from the icon: 180 aside and 150 below it.
  EXPECT_EQ(CollectItemBar::ResolveControlPoint({100, 800}, {100, 800}, bounds), (Vec2{-80, 650}));
  // On the centre line, or up to 24 left of it, it bows left; further left, right.
  EXPECT_LT(CollectItemBar::ResolveControlPoint({0, 0}, {0, 800}, bounds).x, 0);
  EXPECT_LT(CollectItemBar::ResolveControlPoint({-24, 0}, {0, 800}, bounds).x, -24);
  EXPECT_GT(CollectItemBar::ResolveControlPoint({-25, 0}, {0, 800}, bounds).x, -25);
  // A long way gives the widest swing, kept 24 inside the layer.
  EXPECT_EQ(CollectItemBar::ResolveControlPoint({-500, -900}, {300, 800}, bounds), (Vec2{-200, -936}));

  EXPECT_FLOAT_EQ(CollectItemBar::FlightScale(0), 1);
  EXPECT_FLOAT_EQ(CollectItemBar::FlightScale(0.5f), 1.2f);
  EXPECT_FLOAT_EQ(CollectItemBar::FlightScale(1), 0.6f);
}

TEST(CollectRewardUIViewTest, LaysOneToFourRewardsOutAroundTheMiddle) {
  using V = CollectRewardUIView;
  EXPECT_EQ(V::CellPosition(0, 1), (Vec2{0, 0}));
  EXPECT_EQ(V::CellPosition(0, 2), (Vec2{-115, 0}));
  EXPECT_EQ(V::CellPosition(1, 2), (Vec2{115, 0}));
  EXPECT_EQ(V::CellPosition(0, 3), (Vec2{-115, 105}));
  EXPECT_EQ(V::CellPosition(2, 3), (Vec2{0, -105}));
  EXPECT_EQ(V::CellPosition(3, 4), (Vec2{115, -105}));
  // A fifth lies on the third.
  EXPECT_EQ(V::CellPosition(4, 5), V::CellPosition(2, 5));
}

TEST(CollectUIViewTest, ListsTheStepsFromTheLastAndOpensOnTheCurrentOne) {
  EXPECT_FLOAT_EQ(CollectUIView::GetSafeVisualProgress(0), 0);
  EXPECT_NEAR(CollectUIView::GetSafeVisualProgress(0.3f), 0.34f, 1e-6);
  EXPECT_FLOAT_EQ(CollectUIView::GetSafeVisualProgress(1), 1);
  EXPECT_FLOAT_EQ(CollectUIView::BoxTipWidth(2), 280);
  EXPECT_FLOAT_EQ(CollectUIView::BoxTipWidth(4), 400);

  std::vector<CollectRewardData> steps(10);
  for (int i = 0; i < 10; ++i) steps[static_cast<size_t>(i)].Index = i;
  int focus = -1;
  const auto items = CollectUIView::BuildItemDatas(steps, 3, focus);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items.front().Index, 9);
  EXPECT_TRUE(items.front().IsLastItem);
  EXPECT_TRUE(items.back().IsFirstItem);
  EXPECT_EQ(focus, 6);
  // Three cells fit the viewport: the focus is one below the first shown.
  EXPECT_EQ(CollectUIView::FirstShownPosition(focus, 10, 950, 291), 5);
  EXPECT_EQ(CollectUIView::FirstShownPosition(0, 10, 950, 291), 0);
  EXPECT_EQ(CollectUIView::FirstShownPosition(9, 10, 5000, 291), 1);
  EXPECT_TRUE(CollectUIView::BuildItemDatas({}, 0, focus).empty());
  EXPECT_EQ(focus, 0);
}

// ---- In the game

class CollectViewsTest : public test::CollectViewsFixture {};

TEST_F(CollectViewsTest, ALevelOfThePeriodCarriesChipsAndItsFlightsAllLandOnceEvenWhenStopped) {
  EnterCollectLevel(14);
  ASSERT_NE(Board().collectChipType, CollectChipType::NONE);
  EXPECT_EQ(Board().collectTimerMode, 2);
  Play("until CollectItemBar2/Num");
  Play("expect-hidden CollectItemBar");

  GameUIPanelBase& hud = *GameUIPanelBase::Current();
  int arrived = 0;
  for (int i = 0; i < 3; ++i) hud.RefreshCollectBar(Page().Runtime(), Vec2{0, 0}, [&] { ++arrived; });
  hud.StopCollectItemFlyAnimations();
  EXPECT_EQ(arrived, 3);
  Play("wait 0.5");
  EXPECT_EQ(arrived, 3);

  hud.RefreshCollectBar(Page().Runtime(), Vec2{0, 0}, [&] { ++arrived; });
  Play("wait 0.6");
  hud.StopCollectItemFlyAnimations();
  EXPECT_EQ(arrived, 4);
  hud.RefreshCollectBar(Page().Runtime(), std::nullopt, [&] { ++arrived; });
  Play("wait 1.3");
  EXPECT_EQ(arrived, 5);
  Play("wait 2.5");
  EXPECT_EQ(arrived, 5);
}

// The first level with chips opens with their guide, and the start tips give way to it: a hard level, which
// otherwise opens with its banner and start text, shows neither, before the guide or after it.
TEST_F(CollectViewsTest, TheChipsFirstGuideComesInsteadOfAHardLevelsStartTips) {
  Enter(15, [] {
    CollectDataManager& collect = Collect();
    collect.DebugShowWelcomeAgain();
    collect.MarkWelcome();
    collect.MarkCollectTimeTipsShown();
  });
  ASSERT_NE(Board().collectChipType, CollectChipType::NONE);
  bool start_tips = false;
  bool guide = false;
  driver.TryUntil(
      [&] {
        start_tips |= FindVisible("Toughstart") != nullptr || FindVisible("StartTipPanel") != nullptr;
        guide |= FindVisible("GuideTipPanel") != nullptr;
        return guide && !FindVisible("GuideTipPanel") && !TaskLinkManager::Instance().HasTask();
      },
      20);
  EXPECT_TRUE(guide);
  EXPECT_TRUE(Logic().HasGudieFirst());
  Play("wait 3");
  start_tips |= FindVisible("Toughstart") != nullptr || FindVisible("StartTipPanel") != nullptr;
  EXPECT_FALSE(start_tips);
}

TEST_F(CollectViewsTest, QuittingAskesFirstAndCancellingKeepsTheSameBoard) {
  EnterCollectLevel(14);
  const MvpLevelRuntime* board = Page().Runtime();
  Play("tap GameUIPanel/Btn_Setting\n tap \"Button (quit) \"\n until COLLECT_LEVEL_QUIT/BtnOk");
  Play("expect-hidden CollectBanner");
  Play("tap COLLECT_LEVEL_QUIT/BtnStay\n gone COLLECT_LEVEL_QUIT");
  EXPECT_EQ(Page().Runtime(), board);
  EXPECT_TRUE(Page().AcceptsBoardInput());

  Play("tap GameUIPanel/Btn_Setting\n tap \"Button (quit) \"\n until COLLECT_LEVEL_QUIT/BtnOk");
  Play("tap COLLECT_LEVEL_QUIT/BtnOk\n until MainUI/Btn_Level");
}

TEST_F(CollectViewsTest, AWinThatReachesAStageCountsUpPaysAndGoesOnToTheLevelButton) {
  EnterCollectLevel(14, /*near_reward=*/true);
  const int coins = Stock(ResourceIdConfig::Coin);
  Win();
  Play("until CollectBarTopCollect 10\n expect-event dlg_show dlg_name=collect_reward source=game_end_scr");
  Play("until CollectRewardUI/RewardBtn 10\n gone CollectBarTopCollect");
  Play("expect-event dlg_show dlg_name=collect_stage_reward source=game_end_scr");
  // The stage was paid before the popup opened: claiming adds nothing.
  const int paid = Stock(ResourceIdConfig::Coin);
  EXPECT_GT(paid, coins);
  Play("tap CollectRewardUI/RewardBtn\n gone CollectRewardUI");
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), paid);
  // Then the level's own chest, and the way on.
  Play("until chestpop/BG 10\n tap chestpop/BG\n until RateUs/CloseBtn 10\n tap RateUs/CloseBtn");
  Play("until LevelComplete/Btn_Level 10");
  EXPECT_EQ(Collect().RewardIndex(), 1);
}

// A won level of a period with a timer tells analytics how many of its chips were eaten.
TEST_F(CollectViewsTest, AWonLevelReportsItsChipsEaten) {
  EnterCollectLevel(14);
  const int placed = Board().GetCollectChipAssignedCount();
  ASSERT_GT(placed, 0);
  Win();
  // The win eats every chip of the board.
  Play(Format("expect-event collect_all collect_num={0} is_all=1 item_num={0}", placed));
}

// The chip bar counts up from the settled win; it must not outlive the win screen or reach the next level.
TEST_F(CollectViewsTest, TheSettledWinIsForgottenAsTheWinScreenClosesAndAsALevelLoads) {
  EnterCollectLevel(14);
  Win();
  Play("until CollectBarTopCollect 10");
  ASSERT_NE(Collect().LastSettleData(), nullptr);
  LogicManager::Find<LevelCompleteUILogic>()->CloseUI();
  EXPECT_EQ(Collect().LastSettleData(), nullptr);

  Collect().OnGameComplete(Collect().GetLevelChipType(), 1, 15);
  ASSERT_NE(Collect().LastSettleData(), nullptr);
  Page().RequestLoadLevel(14);
  EXPECT_EQ(Collect().LastSettleData(), nullptr);
}

std::shared_ptr<CollectRewardUIData> TwoRewards(int* claimed) {
  auto data = std::make_shared<CollectRewardUIData>();
  data->Rewards = {{ResourceIdConfig::Coin, 20}, {ResourceIdConfig::PurlwickMagnet, 1}};
  data->OnClaimed = [claimed] { ++*claimed; };
  return data;
}

TEST_F(CollectViewsTest, AnAdClosedEarlyLeavesThePopupUsableAndClaimingGrantsNothingMore) {
  Play(R"(host {"ads": {"rewarded": "closed_early", "seconds": 0}})");
  EnterCollectLevel(14);
  int claimed = 0;
  const int coins = Stock(ResourceIdConfig::Coin);
  Logic().OpenCollectRewardUI(TwoRewards(&claimed));
  auto& popup = WaitFor<CollectRewardUIView>(Panels::COLLECT_REWARD_UI);
  Play("wait 1\n tap CollectRewardUI/RewardDoubleBtn");
  driver.Until("the ad to end", [&] { return !popup.IsClaiming(); });
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins);
  Play("tap CollectRewardUI/RewardBtn\n gone CollectRewardUI");
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins);
}

TEST_F(CollectViewsTest, DoublingGrantsEachRewardOnceMoreAndCloses) {
  Play(R"(host {"ads": {"rewarded": "completed", "seconds": 0}})");
  EnterCollectLevel(14);
  int claimed = 0;
  const int coins = Stock(ResourceIdConfig::Coin);
  const int magnets = Stock(ResourceIdConfig::PurlwickMagnet);
  Logic().OpenCollectRewardUI(TwoRewards(&claimed));
  WaitFor<CollectRewardUIView>(Panels::COLLECT_REWARD_UI);
  Play("wait 1\n tap CollectRewardUI/RewardDoubleBtn\n expect-text \"RewardItemClone (0)/Text\" x40");
  Play("gone CollectRewardUI 5");
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 20);
  EXPECT_EQ(Stock(ResourceIdConfig::PurlwickMagnet), magnets + 1);
}

TEST_F(CollectViewsTest, ATopBarAlreadyOnScreenRestartsAndAnswersTheSecondRequestAtOnce) {
  EnterCollectLevel(14);
  Collect().DebugCompleteLevel(2);
  int ended = 0;
  CollectSettlePresenter::PlayChipTopBar([&] { ++ended; });
  Play("until CollectBarTopCollect");
  CollectSettlePresenter::PlayChipTopBar([&] { ++ended; });
  EXPECT_EQ(ended, 1);
  Play("gone CollectBarTopCollect 5");
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(CollectSettlePresenter::IsChipTopBarShowing());
}

// The game closes the bar when it goes, and a bar still loading then must not come up in the next one.
TEST_F(CollectViewsTest, ATopBarClosedWhileItLoadsNeverShows) {
  EnterCollectLevel(14);
  Collect().DebugCompleteLevel(2);
  int ended = 0;
  CollectSettlePresenter::PlayChipTopBar([&] { ++ended; });
  ASSERT_TRUE(CollectSettlePresenter::IsChipTopBarShowing());
  CollectSettlePresenter::CloseChipTopBar();
  EXPECT_FALSE(CollectSettlePresenter::IsChipTopBarShowing());
  Play("wait 1\n gone CollectBarTopCollect");
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(CollectSettlePresenter::IsChipTopBarShowing());
}

// ---- Layout, on the node rectangles as they show at the sizes of the screenshots

const char* const kSizes[] = {"size 540 960", "size 540 1200", "size 768 1024", "size 900 700"};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x &&
         inner.Max().y <= outer.Max().y;
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.Intersection(b).width > 0 && a.Intersection(b).height > 0;
}

Rect RectOf(std::string_view path) {
  const Node* node = FindVisible(path);
  EXPECT_NE(node, nullptr) << path;
  return node ? ScreenRect(*node) : Rect{};
}

// The timer sits on a plate of its own under the counter, clear of the cup's owls beside it, and reads at
// three quarters of the count's size or more.
TEST_F(CollectViewsTest, TheLevelsTimerHasItsPlateUnderTheCounterClearOfTheOwls) {
  EnterCollectLevel(14);
  for (const char* size : kSizes) {
    Play(std::string(size) + "\n wait 0.2\n until CollectItemBar2/Time");
    const Rect plate = RectOf("CollectItemBar2/TimePlate"), time = RectOf("CollectItemBar2/Time");
    EXPECT_TRUE(Inside(time, plate)) << size;
    const float count = FindVisible("CollectItemBar2/Num")->GetComponent<Label>()->Layout().FontSize();
    EXPECT_GE(FindVisible("CollectItemBar2/Time")->GetComponent<Label>()->Layout().FontSize(), 0.75f * count)
        << size;
    EXPECT_FALSE(Overlap(plate, RectOf("CollectItemBar2/Bg"))) << size;
    if (const Node* owls = FindVisible("GameUIPanel/FennowCupChip"))
      EXPECT_FALSE(Overlap(plate, ScreenRect(*owls))) << size;
  }
}

// The timer's span keeps a readable size on its plate in the languages with the longest units: the letters
// shrink little from the plate's own size and stay on the plate, right of the clock.
class CollectTimerLanguageTest : public CollectViewsTest, public testing::WithParamInterface<const char*> {};

TEST_P(CollectTimerLanguageTest, TheLevelsTimerReadsAtAReadableSize) {
  Play(std::string(R"(host {"language":")") + GetParam() + R"("})");
  EnterCollectLevel(14);
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    Play(std::string(size) + "\n wait 0.2\n until CollectItemBar2/Time");
    Label& time = *FindVisible("CollectItemBar2/Time")->GetComponent<Label>();
    ASSERT_NE(time.Text().find(Localization::Get("common_time_m")), std::string::npos) << time.Text();
    EXPECT_GE(time.Layout().FontSize(), 26) << time.Text();
    const Rect letters = time.GetNode().LocalToWorld().Bounds(time.Layout().Bounds());
    const Rect plate = FindVisible("CollectItemBar2/TimePlate")->WorldRect();
    EXPECT_TRUE(plate.Contains(letters.Min()) && plate.Contains(letters.Max())) << time.Text();
    EXPECT_TRUE(letters.Intersection(FindVisible("CollectItemBar2/Time/Clock")->WorldRect()).Empty());
  }
}
INSTANTIATE_TEST_SUITE_P(LongestUnits, CollectTimerLanguageTest, testing::Values("de", "ru", "ja"));

// The chip strip's reward and its count stay on the strip's card.
TEST_F(CollectViewsTest, TheChipStripsRewardCountStaysOnItsCard) {
  EnterCollectLevel(14);
  Collect().DebugCompleteLevel(2);
  CollectSettlePresenter::PlayChipTopBar([] {});
  Play("until CollectBarTopCollect\n wait 0.8");
  for (const char* size : kSizes) {
    Play(std::string(size) + "\n wait 0.1");
    const Rect card = RectOf("CollectBarTopCollect/Card");
    EXPECT_TRUE(Inside(RectOf("CollectBarTopCollect/TextReward"), card)) << size;
  }
}

// Past the grand prize, the endless chest's tip opens beside the chest, not over the grand prize.
TEST_F(CollectViewsTest, TheEndlessChestsTipLeavesTheGrandPrizeInView) {
  EnterCollectLevel(14);
  Collect().DebugSetEndlessChest(3, /*near_reward=*/false);
  Play("open CollectUI\n wait 2.5\n tap BtnBox\n wait 0.5");
  for (const char* size : kSizes) {
    Play(std::string(size) + "\n wait 0.1");
    const Rect tip = RectOf("BoxSliderTipNode/Bg");
    EXPECT_FALSE(Overlap(tip, RectOf("CollectUI/Prize"))) << size;
    EXPECT_FALSE(Overlap(tip, RectOf("EdnlessChest/BtnBox"))) << size;
    EXPECT_TRUE(Inside(tip, RectOf("CollectUI/Tips"))) << size;
  }
}

// Home's download mark of the event's content is open only while the event's switch is.
TEST_F(CollectViewsTest, HomesDownloadMarkOfTheEventsContentFollowsItsSwitch) {
  using Id = E_HomeActivityResourceEntryId;
  Enter(14);
  HotUpdateActivityResourcePreparation preparation;
  EXPECT_TRUE(preparation.IsActivityOpen(Id::CollectHat));
  AbTestManager::Data()->colletc_switch_3 = 0;
  EXPECT_FALSE(preparation.IsActivityOpen(Id::CollectHat));
  EXPECT_TRUE(preparation.IsActivityOpen(Id::LuckySpin));
}

}  // namespace
}  // namespace purlwick
