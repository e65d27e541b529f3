/*
 * Plays the daily wheel: one free spin and four after ads, prizes that grow by stage, and the
 * reset at midnight. Spins are made directly on the event object, while the fixture stands in for
 * the open panels, the readiness of content and the panels shown. Where a result must be known,
 * the test loads its own slot table with weights that force the draw, or reads the random
 * generator ahead of it. The reset needs time to pass after the clock moves, so those tests step
 * the game before they check.
 */
#include "activities_fixture.h"
#include "base/random.h"
#include "features/activities/model/lucky_spin_event.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "player/mission_progress.h"

namespace purlwick {
namespace {

class LuckySpinTest : public test::ActivitiesFixture {
 protected:
  LuckySpinTest() {
    // Counts the spins reported to the missions. The callback holds this fixture's address, so the
    // destructor must clear it before the next test runs.
    MissionReports::Current().add_progress = [this](MissionType type, int amount, MissionArgs) {
      if (type == MissionType::PlaySpin) spins_reported += amount;
    };
  }
  ~LuckySpinTest() override { MissionReports::Current() = {}; }

  LuckySpinEvent& Spin() { return *Activities().GetGameEvent<LuckySpinEvent>(100007); }
  // One slot a row; each stage pays `stage` of the item.
  static std::string Slots(std::initializer_list<std::tuple<int, int, int>> slots) {
    std::string rows;
    for (const auto& [id, weight, item] : slots) {
      std::string row = Format(R"({{"Id":{0},"Weight":{1},"Name":"")", id, weight);
      // Writes five pairs of lists for each slot. For item 1013, stage 2 becomes
      // "Reward2AwardList":[1013] and "Reward2CountList":[2], so the amount paid shows which stage
      // was claimed.
      for (int stage = 1; stage <= 5; ++stage)
        row += Format(R"(,"Reward{0}AwardList":[{1}],"Reward{0}CountList":[{0}])", stage, item);
      rows += (rows.empty() ? "" : ",") + row + "}";
    }
    return "[" + rows + "]";
  }

  int spins_reported = 0;
};

TEST_F(LuckySpinTest, OneFreeSpinThenFourAfterAdsThenACountdown) {
  SetClock(DateTime(2026, 3, 9, 20));
  Start(18);
  ASSERT_EQ(Spin().Status(), EventStatus::Running);
  const int won = Spin().OnFreeSpin();
  // A spin returns the position of the slot counted from 1; 0 is no slot, and -1 means no prize.
  EXPECT_TRUE(won >= 1 && won <= 8);
  EXPECT_FALSE(Spin().HasFreeSpin());

  for (int ad = 0; ad < 4; ++ad) {
    EXPECT_TRUE(Spin().HasAdSpin());
    EXPECT_GE(Spin().OnAdSpin(), 1);
  }
  EXPECT_FALSE(Spin().CanSpinNow());
  EXPECT_EQ(Spin().GetRemainingDailySpinCount(), 0);
  EXPECT_EQ(Data().LuckySpinDailyClaimCount(), 5);
  EXPECT_EQ(Data().LuckySpinDailyAdCount(), 4);
  // With all five spins used, the home button shows the time left: from 20:00 to midnight, four
  // hours.
  EXPECT_EQ(Spin().GetHomeEntryTimeText("home_btn_wheel"), TimerUtil::FormatActivityTime(4 * 3600));
  EXPECT_EQ(spins_reported, 5);

  // The next day all five are back and every slot is at its first stage.
  SetClock(DateTime(2026, 3, 10, 0, 0, 1));
  StepSeconds(1.5);
  EXPECT_TRUE(Spin().HasFreeSpin());
  EXPECT_TRUE(Data().Data().LuckySpinRewardStages.empty());
}

TEST_F(LuckySpinTest, AWinOfSlotIndexThreeStopsAt135DegreesAndShowsItsNextStageUntilMidnight) {
  SetTable("activity_tbluckyspin",
           Slots({{9, 0, 1001}, {2, 0, 1001}, {5, 0, 1011}, {12, 1, 1013}, {30, 0, 1001}}));
  LoadTables();
  SetClock(DateTime(2026, 3, 9, 20));
  Start(18);
  std::vector<int> order;
  for (const auto& slot : Spin().GetVisibleRewardConfigs()) order.push_back(slot.Id);
  EXPECT_EQ(order, (std::vector{2, 5, 9, 12, 30}));
  const int shrinkers = Held(Items::PurlwickShrinker);
  const int won = Spin().OnFreeSpin();
  EXPECT_EQ(won, 4);
  // Eight slots share the circle, 45 degrees each, and the first stops at 0: (4 - 1) * 45 = 135.
  // The returned position starts at 1, but GetVisibleRewardByIndex starts at 0, so the same slot
  // is index 3 there.
  EXPECT_EQ(LuckySpinEvent::StopAngleDegrees(won), 135.f);
  EXPECT_EQ(LuckySpinEvent::StopAngleDegrees(1), 0.f);
  EXPECT_EQ(Held(Items::PurlwickShrinker), shrinkers + 1);
  EXPECT_EQ(Spin().GetLastReward()->AwardList, (std::vector{1013}));
  EXPECT_EQ(Spin().GetVisibleRewardByIndex(3)->Stage, 2);
  EXPECT_EQ(Spin().GetVisibleRewardByIndex(3)->CountList, (std::vector{2}));

  // A stage-5 slot stays at 5.
  for (int ad = 0; ad < 4; ++ad) Spin().OnAdSpin();
  EXPECT_EQ(Spin().GetCurrentStage(12), 5);
  // The free spin paid stage 1 and the four ad spins paid stages 2 to 5, one item more each time:
  // 15 in all.
  EXPECT_EQ(Held(Items::PurlwickShrinker), shrinkers + 1 + 2 + 3 + 4 + 5);

  SetClock(DateTime(2026, 3, 10, 0, 0, 1));
  StepSeconds(1.5);
  EXPECT_EQ(Spin().GetVisibleRewardByIndex(3)->Stage, 1);
}

TEST_F(LuckySpinTest, TheDrawFollowsTheWeightsOfTheGlobalRandomAndANoPrizeDrawSpendsNothing) {
  SetTable("activity_tbluckyspin", Slots({{1, 0, 1001}, {2, 3, 1011}, {3, 1, 1013}}));
  LoadTables();
  Start(18);
  for (int spin = 0; spin < 5; ++spin) {
    // Copies the generator's state before the spin, so that the copy draws the same number the
    // spin will. Of a total weight of 4, slot 1 takes nothing, 0 to 2 fall to slot 2 and 3 falls
    // to slot 3.
    Random lookahead(Random::Global().State());
    const int r = lookahead.Range(0, 4);
    const int won = spin == 0 ? Spin().OnFreeSpin() : Spin().OnAdSpin();
    EXPECT_EQ(won, r < 3 ? 2 : 3) << "r = " << r;
  }

  SetTable("activity_tbluckyspin", Slots({{1, 0, 1001}, {2, 0, 1011}}));
  LoadTables();
  // The loop above used up the day's spins, so a free one is given back first. With every weight
  // at 0 nothing can be drawn: the result is -1, the spin is kept and the last reward is empty.
  Spin().GrantFreeSpinForDebug();
  EXPECT_EQ(Spin().OnFreeSpin(), -1);
  EXPECT_TRUE(Spin().HasFreeSpin()) << "a draw without a prize keeps the spin";
  EXPECT_FALSE(Spin().GetLastReward());
}

TEST_F(LuckySpinTest, GiftBoxesOpenIntoTheirContentsMergedInOrderOfFirstAppearance) {
  SetTable("pack_tbgiftbox", R"([{"Id":2001,"PicName":"","AwardList":[1011,1001,2002],"CountList":[1,100,1]},
                                 {"Id":2002,"PicName":"","AwardList":[1012],"CountList":[1]}])");
  LoadTables();
  Start(18);
  // Two boxes of 2001 hold 200 coins, which join the 30 already there to make 230. Box 2002 found
  // inside is not opened in turn, the unknown 9999 passes through, the item with count 0 is
  // dropped, and the fifth count has no item and is ignored.
  const auto opened = LuckySpinEvent::ExpandGiftBoxes(LuckySpinReward{
      .SlotId = 4, .Stage = 2, .AwardList = {1001, 2001, 9999, 1013}, .CountList = {30, 2, 1, 0, 7}});
  EXPECT_EQ(opened->AwardList, (std::vector{1001, 1011, 2002, 9999}));
  EXPECT_EQ(opened->CountList, (std::vector{230, 2, 2, 1}));
  EXPECT_EQ(LuckySpinEvent::RewardToLog(opened), "1001x230|1011x2|2002x2|9999x1");
  EXPECT_EQ(LuckySpinEvent::RewardToLog(std::nullopt), "<null>");
}

TEST_F(LuckySpinTest, TheWinScreenAtTheUnlockLevelOpensItOnceWhenItsContentIsReady) {
  Start(18);
  TaskLinkManager& queue = TaskLinkManager::Instance();
  open_panels = {"LevelComplete", "DailyGift"};
  // The guide queues its task only on the win screen, with no daily gift over it and the content
  // ready. Each condition is tried alone before the queue is allowed to fill.
  Activities().CheckGuide();
  EXPECT_FALSE(queue.HasTask("TaskLuckySpin")) << "the daily gift is up";
  open_panels = {"LevelComplete"};
  content_ready = false;
  Activities().CheckGuide();
  EXPECT_FALSE(queue.HasTask("TaskLuckySpin"));
  content_ready = true;
  Activities().CheckGuide();
  ASSERT_TRUE(queue.HasTask("TaskLuckySpin"));
  queue.StartTask();
  StepSeconds(0.5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "LuckySpinUI");
  EXPECT_TRUE(Data().HasShowLuckySpinPanel());
  // Closing the panel lets the queued task end. The stored mark then keeps the guide from queuing
  // it a second time.
  shown[0].second->OnDelete();
  StepSeconds(0.5);
  Activities().CheckGuide();
  EXPECT_FALSE(queue.HasTask("TaskLuckySpin"));

  // From home without its content, it fetches the content instead.
  content_ready = false;
  Spin().OpenDlg();
  EXPECT_EQ(prepared, (std::vector<std::string>{"LuckySpin"}));
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LuckySpinTest, MidnightWithThePopupOpenKeepsTheDayUntilItCloses) {
  SetClock(DateTime(2026, 3, 9, 23, 59, 58));
  Start(18);
  Spin().OnFreeSpin();
  open_panels = {"LuckySpinUI"};
  // Four seconds from 23:59:58 reach 00:00:02. With the popup open the reset is only noted, and
  // the spin used before midnight stays used.
  StepSeconds(4);
  EXPECT_TRUE(Spin().HasPendingCrossDayReset());
  EXPECT_FALSE(Spin().HasFreeSpin());
  EXPECT_EQ(Spin().GetHomeEntryTimeText("home_btn_wheel"), Localization::Get("home_btn_wheel"));
  int refreshed = 0;
  ActivityHooks::Current().refreshHomeLuckySpin = [&] { ++refreshed; };
  open_panels.clear();
  Spin().ApplyPendingCrossDayReset();
  EXPECT_TRUE(Spin().HasFreeSpin());
  EXPECT_EQ(refreshed, 1);
  // The refresh time is the start of the new day, not the moment the popup closed.
  EXPECT_EQ(Data().ActRefreshTime(), TimeUtility::DateTimeToTimeStamp(WallClock::Today()));
}

TEST_F(LuckySpinTest, TheDebugShortcutsGiveBackSpinsAndClaimEveryStage) {
  Start(18);
  Spin().OnFreeSpin();
  Spin().OnAdSpin();
  Spin().OnAdSpin();
  Spin().GrantAdSpinForDebug(1);
  // One free and two ad spins make three claims; giving one back leaves two.
  EXPECT_EQ(Data().LuckySpinDailyClaimCount(), 2);
  Spin().FillAdSpinForDebug();
  EXPECT_EQ(Spin().GetRemainingAdSpinCount(), 4);
  int slots = 0;
  int stages = 0;
  Spin().ClaimAllRewardsForDebug(slots, stages);
  EXPECT_EQ(slots, 8);
  // The spins above were random, so the stages still to claim are checked against a floor of 32,
  // out of the 40 that eight slots of five have.
  EXPECT_GE(stages, 8 * 4);
  for (int index = 0; index < 8; ++index) EXPECT_EQ(Spin().GetVisibleRewardByIndex(index)->Stage, 5);
  EXPECT_FALSE(Spin().CanSpinNow());
}

}  // namespace
}  // namespace purlwick
