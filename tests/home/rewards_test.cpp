// The reward presentation in the real game: mask, chest and page, the floats as the page closes, and what
// becomes of the callback and the popup task when a stage cannot open or another presentation is running.
#include <gmock/gmock.h>

#include "base/time.h"
#include "engine/ui/layout_group.h"
#include "framework/assets/asset_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/reward_views.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "resource/asset_service_runtime.h"
#include "settlement/settlement_fixture.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;
using testing::ElementsAre;

constexpr int kCoin = ResourceIdConfig::Coin;
constexpr int kMagnet = ResourceIdConfig::PurlwickMagnet;
constexpr int kClaw = ResourceIdConfig::PurlwickClaw;

class RewardsTest : public test::SettlementFixture {
 protected:
  // Over a level, since nothing here needs the screen beneath.
  void SetUp() override {
    Enter(4);
    UntilPlayable();
  }

  static RewardsUILogic& Logic() { return *LogicManager::Find<RewardsUILogic>(); }
  static UGUIManager& Ui() { return UGUIManager::Instance(); }
  // Null until the page is open, so callers wait with UntilReady or for a node of the page before
  // they dereference it.
  static RewardsUIView* Page() { return Ui().GetUIPanelItem<RewardsUIView>(Panels::REWARD_UI); }

  static TaskItemPtr MakeTask() {
    // The task's own callbacks do nothing, so when CheckTaskFinish turns true it is the
    // presentation that has ended it.
    return std::make_shared<TaskItemBase>(
        Owner::Forever(), "TASK_TEST_REWARDS", 0, [] { return true; }, [](const TaskItemPtr&) {});
  }

  // Opens a Normal presentation that counts its completions, and waits until the page takes a tap.
  void Present(std::vector<int> items, std::vector<int> counts, TaskItemPtr task = nullptr, bool fly = true,
               bool skip_coins = false) {
    Logic().OpenUI(std::move(items), std::move(counts), {}, RewardUIType::Normal, std::move(task), fly,
                   skip_coins, [this] {
                     // The count runs on through the whole test and is not reset by a new
                     // presentation, so later checks expect 2, then 3.
                     ++claimed;
                     claimed_at = Time::Now();
                   });
    UntilReady();
  }

  void UntilReady() {
    // The page exists before it takes taps, so both conditions are needed.
    driver.Until("a page that takes a tap", [] { return Page() && Page()->IsReady(); });
  }

  void TapPage() {
    Play("tap RewardUI/CloseBtn");
    tapped_at = Time::Now();
  }

  // The pointers are to the page's own children, so use them only while that page is open.
  std::vector<Node*> Row(std::string_view name) const {
    std::vector<Node*> items;
    for (Node& child : Page()->Find(name)->Children()) items.push_back(&child);
    return items;
  }

  int claimed = 0;
  double claimed_at = 0, tapped_at = 0;
};

TEST_F(RewardsTest, AChestOpensOnAPageThatFloatsItsItemsUpWhenTapped) {
  const int coins = Stock(kCoin);
  const TaskItemPtr task = MakeTask();
  std::vector<int> boosters_told;
  MessageManager::Instance().RegisterMessage(MessageIdConfig::ON_PROP_CHANGE, Owner::Forever(),
                                             [&](int item) { boosters_told.push_back(item); });

  // Opened directly, not through Present, so that the mask and the chest can be checked on the way
  // to the page.
  Logic().OpenUI({kCoin, kMagnet}, {100, 1}, {}, RewardUIType::Normal, task, true, false,
                 [this] { ++claimed; });
  Play("until RewardUIChest/Chest\n wait 0.85");
  EXPECT_TRUE(Ui().IsUIOpen(Panels::REWARD_UI_MASK));
  Play("until RewardUI/Rewards\n wait 0.3");
  EXPECT_FALSE(Ui().IsUIOpenOrOpening(Panels::REWARD_UI_CHEST));
  UntilReady();
  Play("expect-text RewardUI/Rewards/Text x100\n expect-text RewardUI/TapText \"Tap to continue\"");

  TapPage();
  EXPECT_FALSE(Ui().IsUIOpen(Panels::REWARD_UI_MASK));
  // Closing the mask tells all three boosters, in this order, although only the magnet was among
  // the rewards.
  EXPECT_THAT(boosters_told, ElementsAre(kMagnet, kClaw, ResourceIdConfig::PurlwickShrinker));
  // At 0.3 s into the first float neither the callback nor the task has ended. The task is done
  // 0.7 s later, and the callback is checked only after another second, when the second float is
  // over as well.
  Play("until RewardFloatIcon 1\n wait 0.3");
  EXPECT_EQ(claimed, 0);
  EXPECT_FALSE(task->CheckTaskFinish());
  Play("wait 0.7");
  EXPECT_TRUE(task->CheckTaskFinish());
  Play("wait 1");
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(Stock(kCoin), coins) << "the presentation only shows";
}

TEST_F(RewardsTest, ItemsFillOneRowThenTwoAndShrinkAsTheyGrowInNumber) {
  struct Case {
    std::vector<int> items;
    float first_row_height;
    size_t first, second;
    float spacing, scale;
  };
  // Up to two items stand in one row at height 100. From three on, the first row moves up to 233
  // and takes the larger half: 3 split into 2 and 1, and 5 into 3 and 2.
  for (const Case& row : std::vector<Case>{{{kMagnet}, 100, 1, 0, 0, 0.9f},
                                           {{kMagnet, kClaw}, 100, 2, 0, -250, 0.9f},
                                           {{kMagnet, kClaw, kMagnet}, 233, 2, 1, -250, 0.8f},
                                           {{kMagnet, kClaw, kMagnet, kClaw, kMagnet}, 233, 3, 2, 0, 0.7f}}) {
    SCOPED_TRACE(row.items.size());
    Present(row.items, std::vector<int>(row.items.size(), 2));
    EXPECT_FLOAT_EQ(Page()->Find("Rewards")->LocalPosition().y, row.first_row_height);
    EXPECT_EQ(Row("Rewards").size(), row.first);
    EXPECT_EQ(Row("RewardsSecond").size(), row.second);
    EXPECT_FLOAT_EQ(Page()->Find("Rewards")->GetComponent<HorizontalLayoutGroup>()->spacing, row.spacing);
    EXPECT_NEAR(Row("Rewards").front()->LocalScale().x, row.scale, 1e-4);
    TapPage();
    // Lets the floats and the task end, since a presentation that is still running would refuse
    // the next one.
    Play("wait 2");
  }

  Present({kCoin, kMagnet}, {5, 1});
  // Two items are drawn at 0.9, and a coin at 0.9 of that again: 0.9 x 0.9 = 0.81.
  EXPECT_NEAR(Row("Rewards")[0]->LocalScale().x, 0.81f, 1e-4);
  EXPECT_NEAR(Row("Rewards")[1]->LocalScale().x, 0.9f, 1e-4);
}

TEST_F(RewardsTest, TheCallbackRunsOnceWhenTheLastFloatHasEnded) {
  // The second float starts 0.08 s after the first and lasts 1 s, from 0.12 s after the tap.
  Present({kMagnet, kClaw}, {1, 1});
  TapPage();
  // The further taps fall while the page is closing and must not bring a second callback.
  Play("tap-at 270 900\n tap-at 270 900\n wait 2");
  EXPECT_EQ(claimed, 1);
  // 0.12 s to the first float, 0.08 s more to the second and 1 s of flight make 1.2 s after the
  // tap.
  EXPECT_NEAR(claimed_at - tapped_at, 0.12 + 0.08 + 1.0, 0.05);

  // Without floats it runs within the tap; with only coins that are not floated, at the first float's time.
  Present({kMagnet}, {1}, nullptr, /*fly=*/false);
  TapPage();
  // Checked with no wait after the tap, which shows that the callback ran within it.
  EXPECT_EQ(claimed, 2);
  Present({kCoin}, {10}, nullptr, true, /*skip_coins=*/true);
  TapPage();
  Play("wait 0.5\n expect-hidden RewardFloatIcon");
  EXPECT_EQ(claimed, 3);
  EXPECT_NEAR(claimed_at - tapped_at, 0.12, 0.05);
}

TEST_F(RewardsTest, APageTakesNoTapWhileItIsStillComing) {
  // Without floats the callback would run within a tap that was taken, so a count of 0 below means
  // that both taps were ignored.
  Logic().OpenUI({kMagnet}, {1}, {}, RewardUIType::Normal, nullptr, false, false, [this] { ++claimed; });
  Play("until RewardUI/Rewards\n tap-at 540 960\n wait 0.2\n tap-at 540 960");
  EXPECT_EQ(claimed, 0);
  EXPECT_TRUE(Ui().IsUIOpen(Panels::REWARD_UI));
}

TEST_F(RewardsTest, ACollectPageClosesOnlyByItsButton) {
  Logic().OpenUI({kClaw}, {3}, {}, RewardUIType::Collect, nullptr, false, false, [this] { ++claimed; });
  // The page gets a second to come in, and then a tap beside the button must change nothing.
  Play("until RewardUI/CollectBtn\n wait 1\n expect-hidden RewardUI/TapText\n tap-at 540 300\n wait 0.5");
  EXPECT_EQ(claimed, 0);
  Play("tap RewardUI/CollectBtn\n gone RewardUI");
  EXPECT_EQ(claimed, 1);
}

// No caller asks for the plain kind; it ends the presentation by itself as a tapped page would.
TEST_F(RewardsTest, APlainPageFloatsItsItemsAndClosesByItself) {
  const TaskItemPtr task = MakeTask();
  Logic().OpenUI({kMagnet}, {2}, {}, RewardUIType::None, task, true, false, [this] { ++claimed; });
  Play("until RewardUI/Rewards 5\n expect-hidden RewardUI/TapText\n expect-hidden RewardUI/NormalTitle");
  // One item makes one float of 1 s, so 1.2 s after it appears the callback has run, with no tap
  // at all.
  Play("until RewardFloatIcon 1\n wait 1.2");
  EXPECT_EQ(claimed, 1);
  Play("gone RewardUI 2");
  EXPECT_FALSE(Logic().IsPresenting());
  EXPECT_TRUE(task->CheckTaskFinish());
}

TEST_F(RewardsTest, AKeptMaskTakesTheNextPageWithoutTellingTheBoosters) {
  int boosters_told = 0;
  MessageManager::Instance().RegisterMessage(MessageIdConfig::ON_PROP_CHANGE, Owner::Forever(),
                                             [&](int) { ++boosters_told; });
  auto first = std::make_shared<RewardsData>(RewardUIType::Normal);
  first->RewardItems = {kMagnet};
  first->RewardCounts = {1};
  // The mask stays open for a page to follow, and the boosters are told only when it closes, so
  // the count is still 0 after the first page.
  first->CloseMaskOnExit = false;
  Logic().OpenUI(first);
  UntilReady();
  Play("tap RewardUI/CloseBtn\n gone RewardUI");
  EXPECT_TRUE(Ui().IsUIOpen(Panels::REWARD_UI_MASK));
  EXPECT_EQ(boosters_told, 0);

  auto second = std::make_shared<RewardsData>(RewardUIType::Normal);
  second->RewardItems = {kClaw};
  second->RewardCounts = {2};
  second->TapTextOverride = "Last one!";
  second->m_TaskItem = MakeTask();
  const TaskItemPtr task = second->m_TaskItem;
  // Shows the page by itself on the mask that the first presentation left open.
  Logic().ShowRewardPage(second);
  UntilReady();
  Play("expect-text RewardUI/TapText \"Last one!\"\n tap RewardUI/CloseBtn\n wait 1.2");
  EXPECT_FALSE(Ui().IsUIOpen(Panels::REWARD_UI_MASK));
  // One call for each of the three boosters, all of them from the second page, which closes the
  // mask.
  EXPECT_EQ(boosters_told, 3);
  EXPECT_TRUE(task->CheckTaskFinish());
}

TEST_F(RewardsTest, ASecondPresentationIsRefusedAndLeavesTheFirstAlone) {
  const TaskItemPtr first_task = MakeTask(), second_task = MakeTask();
  int second_claimed = 0;
  Logic().OpenUI({kMagnet}, {7}, {}, RewardUIType::Normal, first_task, false, false, [this] { ++claimed; });
  Play("until RewardUIChest/Chest");
  Logic().OpenUI({kClaw}, {9}, {}, RewardUIType::Normal, second_task, false, false,
                 [&] { ++second_claimed; });
  // A refused presentation runs its callback and ends its task within the call, so a caller that
  // waits for either is not left hanging.
  EXPECT_EQ(second_claimed, 1);
  EXPECT_TRUE(second_task->CheckTaskFinish());
  // Nor may a page alone take the chest's place.
  auto page = std::make_shared<RewardsData>(RewardUIType::Normal);
  page->RewardItems = {kClaw};
  page->RewardCounts = {3};
  page->OnClaimed = [&] { ++second_claimed; };
  Logic().ShowRewardPage(page);
  EXPECT_EQ(second_claimed, 2);

  UntilReady();
  Play("expect-text RewardUI/Rewards/Text x7");
  TapPage();
  EXPECT_EQ(claimed, 1);
  // The task of the tapped page ends a second later, though another presentation has begun meanwhile.
  const TaskItemPtr third_task = MakeTask();
  // Begins within the second that the first task still has to run. That task must end on time and
  // must not end the new one in its place.
  Logic().OpenUI({kClaw}, {1}, {}, RewardUIType::Normal, third_task);
  Play("wait 1.1");
  EXPECT_TRUE(first_task->CheckTaskFinish());
  EXPECT_FALSE(third_task->CheckTaskFinish());
  UntilReady();
  Play("tap RewardUI/CloseBtn\n wait 1.1");
  EXPECT_TRUE(third_task->CheckTaskFinish());
}

TEST_F(RewardsTest, AStageThatCannotOpenEndsThePresentationAndTakesItsMaskAlong) {
  for (const char* stage : {Panels::REWARD_UI_MASK, Panels::REWARD_UI_CHEST, Panels::REWARD_UI}) {
    SCOPED_TRACE(stage);
    // A copy, since the entry is taken out of the registry on the next line and has to be put back
    // later.
    const UIConfigMsg config = *Ui().GetUIConfig(stage);
    Ui().UnRegisterUIConfig(stage);
    Play(Format("allow-error \"UI {0} 缺少配置\"", stage));
    const TaskItemPtr task = MakeTask();
    Logic().OpenUI({kMagnet}, {1}, {}, RewardUIType::Normal, task, true, false, [this] { ++claimed; });
    Play("wait 1.5");
    // Exactly once, whichever stage fails, and also with floats asked for that never get a page to
    // start from.
    EXPECT_EQ(claimed, 1);
    EXPECT_TRUE(task->CheckTaskFinish());
    EXPECT_FALSE(Logic().IsPresenting());
    // Put back before the next pass, which needs the earlier stages to open in order to reach its
    // own.
    Ui().RegisterUIConfig(stage, config);
    claimed = 0;
  }
}

TEST_F(RewardsTest, APageWhoseItemsCannotLoadStillClosesAndEndsThePresentation) {
  AssetManager::Instance().SetLoader([](AssetManager::Request request) {
    // Only the item's template fails; every other request goes on to the real loader, so the page
    // itself still opens.
    if (request.path.ends_with("RewardsUI/Item.template")) return request.done(nullptr);
    AssetServiceRuntime::Load(*request.type, request.path, std::move(request.done),
                              {std::move(request.scope), request.priority, "RewardsTest"});
  });
  Play("allow-error 奖励条目模板加载失败");
  const TaskItemPtr task = MakeTask();
  // Present waits for a page that takes a tap, so this also shows that a page without items
  // becomes ready.
  Present({kMagnet, kClaw}, {1, 1}, task);
  EXPECT_TRUE(Row("Rewards").empty());
  TapPage();
  Play("wait 1.1");
  EXPECT_EQ(claimed, 1);
  EXPECT_TRUE(task->CheckTaskFinish());
  EXPECT_FALSE(Logic().IsPresenting());
  // The manager is shared, so the test's loader is removed before anything else loads through it.
  AssetManager::Instance().SetLoader(nullptr);
}

TEST_F(RewardsTest, AFloatRisesAndFadesAndAKilledOneReportsNothing) {
  int ended = 0;
  const Lifetime screen;
  RewardFloatAnimationConfig config;
  config.StartPos = Vec2{0, 0};
  config.Delay = -1;
  const double start = Time::Now();
  RewardFloats::FlyReward(kCoin, 0, config, [&] { ++ended; });
  Play("until RewardFloatIcon 1\n expect-text RewardFloatIcon \"\"");
  const auto icon_y = [] {
    // Looked up at each call, because the icon exists only while its float lasts.
    return UGUIUtil::FindDeepChild(RewardFloats::OverlayRoot(), "RewardFloatIcon")->AnchoredPosition().y;
  };
  const float first_y = icon_y();
  Play("wait 0.5");
  EXPECT_GT(icon_y(), first_y + 200);
  Play("wait 0.6");
  EXPECT_EQ(ended, 1);
  // The waits alone take 1.1 s, which leaves about 0.05 s for the icon to appear: a negative delay
  // starts the float at once.
  EXPECT_NEAR(Time::Now() - start, 1.0, 0.15);

  config.KillTarget = screen;
  config.ShowExtraBadge = true;
  RewardFloats::FlyReward(kMagnet, 2, config, [&] { ++ended; });
  Play("until RewardFloatIcon/Extra 1\n expect-text RewardFloatIcon/Extra x2");
  RewardFloats::KillRewardFloat(screen);
  // Waits longer than the 1 s a float lasts, so a callback that survived the kill would have come
  // by now.
  Play("wait 0.1\n expect-hidden RewardFloatIcon\n wait 1.5");
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace purlwick

namespace purlwick {
namespace {

class PushRewardTest : public test::SettlementFixture {};

TEST_F(PushRewardTest, AllowingRemindersPresentsTheirRewardAndThenTheLevelBegins) {
  Play(R"(host {"notifications": "allow"})");
  Play("level 9");
  // Changed once the saves are loaded and before the level begins, so that loading does not
  // overwrite the record.
  driver.WhenSavesLoaded([] {
    Record().PurlwickShownPushPermissionIntroPop = false;
    SetConstant("win_page_after", 10);
  });
  Play("until PushPop/OkBtn 60\n gone LoadingCanvas");
  const int coins = Stock(ResourceIdConfig::Coin);
  Play("tap PushPop/OkBtn\n until RewardUI/Rewards 5");
  // The coins are in stock as soon as the page shows, before it is tapped, because the
  // presentation itself grants nothing.
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 100);
  driver.Until("the page", [] {
    const auto* page = UGUIManager::Instance().GetUIPanelItem<RewardsUIView>(UIStringConfig::REWARD_UI);
    return page && page->IsReady();
  });
  Play("expect-text RewardUI/Rewards/Text x1\n tap RewardUI/CloseBtn");
  UntilPlayable();
}

}  // namespace
}  // namespace purlwick
