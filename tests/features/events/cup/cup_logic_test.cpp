/*
 * Drives the cup's screen logic: scoring a finished level and deciding which popups appear, and in
 * what order. Reward, welcome, tips and help requests become tasks that wait for the queue to run,
 * and a popup that has loaded holds the queue until its m_TaskItem is finished, which the tests do
 * by hand. The rank-up and the leaderboard open directly, so those tests check the recorded panels
 * without running the queue.
 */
#include "cup_fixture.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

class CupLogicTest : public test::CupFixture {};

TEST_F(CupLogicTest, OnlyALevelOfTheListsThemeScoresAndTheDebugValueReplacesItOnce) {
  StartList();
  const std::vector<RankData> before = List().dataList;
  Logic().OnGameComplete(FennowCupType::None, 9, true);
  EXPECT_EQ(List().dataList, before) << "no score, no opponent step";
  // The debug value stands in for the 3 chips of the next scoring game and is then cleared: 0 + 25
  // = 25, and the game after that adds its own 3 for 28.
  Cup().DebugTempAddValue = 25;
  Logic().OnGameComplete(FennowCupType::Owl, 3, false);
  EXPECT_EQ(List().myData.value, 25);
  EXPECT_EQ(Cup().DebugTempAddValue, 0);
  Logic().OnGameComplete(FennowCupType::Owl, 3, false);
  EXPECT_EQ(List().myData.value, 28);
}

TEST_F(CupLogicTest, TheWelcomeCreatesTheListAndOneChainRunsRewardWelcomeThenTips) {
  Launch();
  SetLevel(14);
  Logic().CheckActive();
  ASSERT_TRUE(Logic().CanShowWelcome());
  bool played = false;
  // Both requests arrive before the queue starts. The first one is kept, along with its play
  // callback, even though the second names another screen.
  Logic().TryShowWelcome("game_end_scr", [&] { played = true; });
  Logic().TryShowWelcome("homepage_scr", nullptr);
  RunQueue();
  ASSERT_EQ(ShownNames(), std::vector<std::string>{UIStringConfig::FENNOW_CUP_WELCOME2});
  EXPECT_TRUE(Cup().HasCurRankList());
  auto& welcome = static_cast<FennowCupWelcomeUIData&>(*shown[0].second);
  welcome.OnPlay();
  EXPECT_TRUE(played);
  // No real panel exists to finish the task when it closes, so the test does it and then steps
  // time to let the queue move on.
  welcome.m_TaskItem->SetAsFinish();
  StepSeconds(1);
  ASSERT_FALSE(TaskLinkManager::Instance().HasTask()) << "the duplicate was refused";
  open_panels.clear();
  shown.clear();

  // A player who knew the classic cup: the league tips come after the next list's welcome.
  List().rankMode = FennowCupRankMode::Classic;
  Record().hasEnterLeague = false;
  Record().curLeague = 0;
  Record().HasShowHelp = true;
  Advance(TimeSpan::FromDays(1));
  // The second round repeats every request while the first is still queued, and must not put a
  // repeat between the three popups checked below.
  for (int twice = 0; twice < 2; ++twice) {
    Logic().TryShowReward("game_end_scr");
    Logic().TryShowWelcome("game_end_scr", nullptr);
    Logic().TryShowLeagueTips(-39);
  }
  EXPECT_TRUE(Record().hasPendingLeagueTips);
  TaskLinkManager::Instance().StartTask();
  StepSeconds(1);
  // The list that ended was switched to classic above, which selects this panel; a league list
  // gets FENNOW_CUP_REWARD2, as the next test shows.
  ASSERT_EQ(ShownNames(), std::vector<std::string>{UIStringConfig::FENNOW_CUP_REWARD});
  EXPECT_TRUE(Record().lastRankList.hasDelivered) << "settled before the popup opens";
  shown[0].second->m_TaskItem->SetAsFinish();
  StepSeconds(1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].first, UIStringConfig::FENNOW_CUP_WELCOME2);
  // The first list was season 1, so 2 shows that the next list exists by the time its welcome is
  // shown.
  EXPECT_EQ(Record().season, 2);
  Record().hasShownLeagueWelcome = true;  // as the league welcome does when it opens
  shown[1].second->m_TaskItem->SetAsFinish();
  StepSeconds(1);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].first, UIStringConfig::FENNOW_CUP_TIPS2);
}

TEST_F(CupLogicTest, AHomeRewardWaitsForHomeAndTheSettlementScreensDoNot) {
  StartList();
  Advance(TimeSpan::FromDays(1));
  home_open = false;
  Logic().TryShowReward("homepage_scr");
  // With home closed the task ends without opening anything. It must leave the list unsettled, or
  // the player would lose the reward popup for it.
  RunQueue();
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(TaskLinkManager::Instance().HasTask());
  EXPECT_TRUE(Cup().CanSettleRank()) << "nothing settled";
  Logic().TryShowReward("game_end_scr");
  RunQueue();
  EXPECT_EQ(ShownNames(), std::vector<std::string>{UIStringConfig::FENNOW_CUP_REWARD2});
  // Settling moves the finished list to lastRankList, so the popup's rank is compared with that
  // one. OldLeague is the league before any move, here the first.
  const auto& reward = static_cast<FennowCupRewardUIData&>(*shown[0].second);
  EXPECT_EQ(reward.Rank, Record().lastRankList.myData.rank);
  EXPECT_EQ(reward.OldLeague, 1);
}

TEST_F(CupLogicTest, TheRankUpCallsBackOnceWhetherItShowsFailsOrIsNotDue) {
  StartList();
  int closed = 0;
  Logic().TryShowUpRank([&] { ++closed; });
  EXPECT_EQ(closed, 1) << "prevRank 0 right after creation";
  EXPECT_TRUE(shown.empty());

  // Climb: every opponent above, then a win that passes them all.
  for (RankData& row : List().dataList)
    if (!row.isSelf) row.value = 5;
  // Sorting with the player on 0 and all opponents on 5 puts the player last, which gives the win
  // a lower rank to climb from. The 50 chips then pass everyone, and the final false keeps the
  // opponents at 5.
  List().Sort();
  Cup().UpdateRankList(50, true, false);
  ASSERT_TRUE(Logic().IsUpRank());
  Logic().TryShowUpRank([&] { ++closed; });
  ASSERT_EQ(ShownNames(), std::vector<std::string>{UIStringConfig::FENNOW_CUP_RANK_UP2});
  EXPECT_EQ(closed, 1) << "the popup calls back when done";

  // The hook now answers on_loaded(false), so no popup will be there to call back on closing and
  // the count has to rise at once.
  loads = false;
  Logic().TryShowUpRank([&] { ++closed; });
  EXPECT_EQ(closed, 2) << "a popup that never arrives must not hold the win";
}

TEST_F(CupLogicTest, TheHelpShowsOncePerSaveAndAFailedPopupFinishesItsTask) {
  StartList();
  level_has_cup_cats = false;
  EXPECT_FALSE(Logic().CanShowHelp());
  level_has_cup_cats = true;
  loads = false;
  Logic().TryShowHelp("game_scr");
  RunQueue();
  EXPECT_EQ(ShownNames(), std::vector<std::string>{UIStringConfig::FENNOW_CUP_HELP2});
  EXPECT_TRUE(Cup().HasShowHelp()) << "set as it opens";
  EXPECT_FALSE(TaskLinkManager::Instance().HasTask()) << "the queue moved on";
  loads = true;
  // The help flag was set although the panel failed to load, so this second request adds nothing
  // and the count stays at 1.
  Logic().TryShowHelp("game_scr");
  RunQueue();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(TakeErrors(), "");
}

TEST_F(CupLogicTest, TheLeaderboardOpensOnceWhileLoading) {
  StartList();
  // This hook records the request but neither marks the panel open nor calls on_loaded, so the
  // load stays pending. The second OpenUI must therefore be stopped by the logic's own memory of
  // the first, not by isPanelOpen.
  CupHooks::Current().showPanel = [this](const std::string& panel, UIDataPtr data, Owner, auto) {
    shown.emplace_back(panel, data);
  };
  Logic().OpenUI();
  Logic().OpenUI();
  EXPECT_EQ(ShownNames(), std::vector<std::string>{UIStringConfig::FENNOW_CUP2});
}

}  // namespace
}  // namespace purlwick
