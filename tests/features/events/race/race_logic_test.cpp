/*
 * Drives a race round from its wins through settlement to the callbacks and queue tasks waiting on
 * it, and the first welcome into the race screen. Since panels are only recorded, a test plays the
 * view: it takes the data from `shown` and itself calls OnSettlementViewShown,
 * OnSettleAnimFinished and the close callbacks, in that order. A settlement starts either from a
 * level, with a completion callback, or from a queued task, and both must be released even when a
 * popup fails to load.
 */
#include "player/panel_names.h"
#include "race_fixture.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

class RaceLogicTest : public test::RaceFixture {
 protected:
  // A period whose round waits to be settled after the player's fifth win.
  void FinishRound(int64_t seconds_into_period = 0) {
    StartPeriod();
    // At one step per 100000 seconds the bots stay put through the 12601 seconds that the
    // latest-starting test lets pass, so the player finishes first.
    SetBotPace(100000);
    AdvanceSeconds(seconds_into_period);
    for (int i = 0; i < 5; ++i) Logic().OnGameComplete();
    ASSERT_TRUE(Race().CanSettleRace());
  }
  FennowFlightUIData& Screen(size_t i = 0) { return static_cast<FennowFlightUIData&>(*shown.at(i).second); }
  FennowFlightRewardUIData& Reward(size_t i) {
    return static_cast<FennowFlightRewardUIData&>(*shown.at(i).second);
  }
};

TEST_F(RaceLogicTest, AWinThatEndsNoRoundLetsTheLevelGoOnAtOnce) {
  StartPeriod();
  Logic().OnGameComplete();
  int completed = 0;
  Logic().TryShowSettlementFromGame([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(RaceLogicTest, AfterALevelTheFlowWaitsForTheRewardAndTheNewRoundPrompt) {
  FinishRound();
  int completed = 0;
  Logic().TryShowSettlementFromGame([&] { ++completed; });
  ASSERT_EQ(ShownNames(), std::vector<std::string>{Panels::FENNOW_FLIGHT});
  EXPECT_EQ(Screen().AnimMode, FennowFlightOpenAnimMode::Settle);
  EXPECT_TRUE(Race().HasShowGuide()) << "the settlement takes the guide's place";

  int prompts = 0;
  ASSERT_TRUE(Logic().OnSettlementViewShown(Screen(), [&] { ++prompts; }));
  EXPECT_EQ(Race().SnapshotData()->myData.progress, 5) << "the screen keeps the finished round";
  EXPECT_EQ(Race().CurRace().grade, 2) << "the record has moved on";
  Logic().OnSettleAnimFinished(Screen());
  ASSERT_EQ(ShownNames(), (std::vector<std::string>{Panels::FENNOW_FLIGHT, Panels::FENNOW_FLIGHT_REWARD}));
  EXPECT_TRUE(open_panels.contains(Panels::FENNOW_FLIGHT)) << "the screen stays for the new round";
  EXPECT_EQ(Reward(1).Rank, 1);
  EXPECT_FALSE(Reward(1).Rewards.empty());
  // Closing the reward only raises the new-round prompt; the level's callback waits for the race
  // screen's own close.
  Reward(1).OnClosed();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(completed, 0);
  Screen().OnClose();
  EXPECT_EQ(completed, 1);
}

TEST_F(RaceLogicTest, WhenThePeriodEndsTheRewardTakesTheScreensTaskAndItsClose) {
  // 14400 - 1799 lets 12601 seconds pass before the wins. Settled that late, the round has no
  // successor: the state turns to Finish, the race screen closes and the reward inherits its task.
  FinishRound(14400 - 1799);
  Logic().EnqueueSettlementTask(FennowFlightOpenSource::Home);
  RunQueue();
  ASSERT_EQ(ShownNames(), std::vector<std::string>{Panels::FENNOW_FLIGHT});
  const TaskItemPtr task = Screen().m_TaskItem;
  ASSERT_TRUE(task);
  ASSERT_TRUE(Logic().OnSettlementViewShown(Screen(), nullptr));
  Logic().OnSettleAnimFinished(Screen());
  EXPECT_FALSE(open_panels.contains(Panels::FENNOW_FLIGHT));
  EXPECT_EQ(Reward(1).m_TaskItem, task);
  EXPECT_EQ(Race().State(), FennowFlightState::Finish);
}

TEST_F(RaceLogicTest, PopupsThatNeverArriveStillReleaseTheQueueAndTheLevel) {
  // The race screen after a level.
  FinishRound();
  loads = false;
  int completed = 0;
  Logic().TryShowSettlementFromGame([&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Logic().IsMainUIOpening());

  // The reward popup.
  loads = true;
  // The failed load above was recorded too; clearing makes Screen() mean the queue's panel. The
  // round is still there to settle, because OnSettlementViewShown never ran for that first screen.
  shown.clear();
  Logic().EnqueueSettlementTask(FennowFlightOpenSource::Home);
  RunQueue();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_TRUE(Logic().OnSettlementViewShown(Screen(), nullptr));
  loads = false;
  int closed = 0;
  auto reward = std::make_shared<FennowFlightRewardUIData>();
  reward->m_TaskItem = Screen().m_TaskItem;
  reward->OnClosed = [&] { ++closed; };
  Logic().ShowReward(reward);
  EXPECT_EQ(closed, 1);
  StepSeconds(1);
  EXPECT_FALSE(TaskLinkManager::Instance().HasTask()) << "the task ended with it";
}

TEST_F(RaceLogicTest, AScreenThatCannotOpenFinishesTheTaskItWasGiven) {
  StartPeriod();
  // With the panel already marked open, OpenUI cannot show it again; the task must still finish,
  // or the queue would stall behind it.
  open_panels.insert(Panels::FENNOW_FLIGHT);
  auto task = std::make_shared<TaskItemBase>(Owner::Forever(), "T", 0, [] { return true; }, nullptr);
  Logic().OpenUI(FennowFlightOpenSource::Home, task);
  EXPECT_TRUE(task->CheckTaskFinish());
}

TEST_F(RaceLogicTest, TheFirstWelcomeHandsItsTaskToTheRaceScreenInGuideMode) {
  Launch();
  SetLevel(25);
  Logic().CheckActive();
  Logic().EnqueueWelcomeTask(FennowFlightWelcomeSource::MainLineSettlement);
  // Queued twice, yet a single welcome shows once the queue has run.
  Logic().EnqueueWelcomeTask(FennowFlightWelcomeSource::MainLineSettlement);
  RunQueue();
  ASSERT_EQ(ShownNames(), std::vector<std::string>{Panels::FENNOW_FLIGHT_WELCOME});
  auto& welcome = static_cast<FennowFlightWelcomeUIData&>(*shown[0].second);
  EXPECT_TRUE(welcome.OpenMainAfterClose);
  EXPECT_TRUE(Race().HasCurRace());
  // Plays the welcome's view: it leaves the open set first, then reports its close, which opens
  // the race screen.
  open_panels.erase(Panels::FENNOW_FLIGHT_WELCOME);
  welcome.OnClosed();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Screen(1).AnimMode, FennowFlightOpenAnimMode::FirstGuide);
  EXPECT_EQ(Screen(1).m_TaskItem, welcome.m_TaskItem);
  EXPECT_TRUE(TaskLinkManager::Instance().HasTask()) << "the task ends with the screen";
}

}  // namespace
}  // namespace purlwick
