/*
 * Checks the colour collection from two sides: the event that the manager builds from the tables,
 * and events made by hand in a chosen state. Both work on the records that Start sets up, so Start
 * has to run before Make. Collected numbers wait in the event until DealReward or GuideColor turns
 * them into ColorCube props, and the tasks handed to those calls must end whatever the outcome.
 */
#include "activities_fixture.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/color_collected_event.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {

class ColorCollectedTest : public test::ActivitiesFixture {
 protected:
  // A colour collection of its own, outside the manager, already in the state given.
  ColorCollectedEvent& Make(EventStatus status) {
    // Stage rows count from 1, so a stage below that is reset first; a stage already reached is
    // left alone.
    if (Data().ColorCollectedStage() < 1) Data().ResetColorCollectedStage();
    items_.push_back({.Id = 100003, .Status = status});
    event_ = std::make_unique<ColorCollectedEvent>(items_.back());
    return *event_;
  }
  // A task outside the queue, so a test can ask it directly whether the event finished it.
  static TaskItemPtr Task() {
    return std::make_shared<TaskItemBase>(Owner::Forever(), "t", 0, nullptr, nullptr);
  }

  // The event works on the item it was given, not on a copy. A list keeps earlier items in place
  // as it grows, and being declared before event_ it is destroyed after it.
  std::list<ActivityDataItem> items_;
  std::unique_ptr<ColorCollectedEvent> event_;
};

TEST_F(ColorCollectedTest, TheShippedEventNeverStartsAndItsTasksNeverHoldTheQueue) {
  Start(300);
  auto* colors = Activities().GetGameEvent<ColorCollectedEvent>(100003);
  ASSERT_NE(colors, nullptr);
  // Even at level 300 the event is still Waiting, so the number is refused, before and after
  // SetEnterGame.
  EXPECT_FALSE(Activities().AddColorCollectedNum(5));
  Activities().SetEnterGame();
  EXPECT_FALSE(Activities().AddColorCollectedNum(5));
  TaskLinkManager& queue = TaskLinkManager::Instance();
  // Both tasks are queued although the event is not running, so they must end by themselves or
  // whatever is queued behind them would never run.
  Activities().CheckGuide();
  EXPECT_TRUE(queue.HasTask("TaskCollectColor"));
  EXPECT_TRUE(queue.HasTask("TaskCollectColorGuide"));
  queue.StartTask();
  StepSeconds(2);
  EXPECT_FALSE(queue.HasTask());
  EXPECT_EQ(colors->Status(), EventStatus::Waiting);
  EXPECT_EQ(Data().ColorCollectedNum(), 0);
}

TEST_F(ColorCollectedTest, TheWeekRunsFromMondayMidnight) {
  const DateTime sunday_night(2026, 3, 15, 23);
  // 15 March 2026 is a Sunday and still belongs to the week begun on the 9th, while Monday the
  // 16th at midnight already starts its own.
  EXPECT_EQ(ColorCollectedEvent::GetWeekStart(sunday_night), DateTime(2026, 3, 9));
  EXPECT_EQ(ColorCollectedEvent::GetWeekStart(DateTime(2026, 3, 16)), DateTime(2026, 3, 16));
  Start(1);
  // A stored start that is not a Monday moves to the Monday of its week when the end is made.
  Data().SetColorCollectedStartStamp(activity_clock::LocalClockSeconds(DateTime(2026, 3, 12, 8)));
  // Making the event is what moves the stored start, here from Thursday the 12th at 8:00 back to
  // Monday the 9th at midnight.
  ColorCollectedEvent& colors = Make(EventStatus::Running);
  const int64_t monday = activity_clock::LocalClockSeconds(DateTime(2026, 3, 9));
  EXPECT_EQ(Data().ColorCollectedStartStamp(), monday);
  // A week is 604800 seconds; with 15 hours (54000) of it gone, 550800 are left to show.
  EXPECT_EQ(colors.GetTextToString(), TimerUtil::FormatActivityTime(604800 - 15 * 3600));
}

TEST_F(ColorCollectedTest, BankingPaysOneStageAndFinishesItsTask) {
  Start(1);
  ColorCollectedEvent& colors = Make(EventStatus::Running);
  ASSERT_TRUE(colors.TryAddCollectedNum(10));
  UserPropDataManager::Instance().AddProp(Items::ColorCube, 5, "test");
  // Stage 1 needs 12, which neither the 10 collected nor the 5 cubes held reach alone. Together
  // they make 15, and paying 12 leaves 3.
  SetTable("activity_tbcolorcollected", R"([{"Stage":1,"Reward":1011,"Num":2,"CollectNum":12},
                                             {"Stage":2,"Reward":1001,"Num":9,"CollectNum":99}])");
  LoadTables();
  int rewards = 0;
  MessageManager::Instance().RegisterMessage(MessageIdConfig::MSG_COLOR_COLLECTED_REWARD, Owner::Forever(),
                                             [&](const ColorCollectedRewardData&) { ++rewards; });
  EXPECT_TRUE(colors.HasReward());
  const int magnets = Held(Items::PurlwickMagnet);
  const TaskItemPtr task = Task();
  colors.DealReward(task);
  EXPECT_TRUE(colors.ColorReward().HasReward);
  EXPECT_EQ(colors.ColorReward().OldNum, 5);
  EXPECT_EQ(colors.ColorReward().NewNum, 3);
  EXPECT_EQ(colors.ColorReward().Stage, 2);
  EXPECT_EQ(Held(Items::ColorCube), 3);
  EXPECT_EQ(Held(Items::PurlwickMagnet), magnets + 2);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(task->CheckTaskFinish());

  // With every stage done the task ends too, silently.
  Data().AddColorCollectedStage();
  // The stage is now 3, past the table's two rows. No reward is due, and OldNum shows 99, the
  // CollectNum of the last row.
  ASSERT_TRUE(colors.TryAddCollectedNum(1));
  const TaskItemPtr last = Task();
  colors.DealReward(last);
  EXPECT_FALSE(colors.ColorReward().HasReward);
  EXPECT_EQ(colors.ColorReward().OldNum, 99);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(last->CheckTaskFinish());
}

TEST_F(ColorCollectedTest, TheWeekEndsIntoTheNextUnlessCubesWaitToBeBanked) {
  // The event is made two seconds before Monday, so its end is the coming midnight and the jump of
  // three seconds passes it.
  SetClock(DateTime(2026, 3, 15, 23, 59, 58));
  Start(1);
  ColorCollectedEvent& colors = Make(EventStatus::Running);
  ASSERT_TRUE(colors.TryAddCollectedNum(30));
  SetClock(DateTime(2026, 3, 16, 0, 0, 1));
  EXPECT_TRUE(colors.CheckEnd());
  EXPECT_EQ(colors.Status(), EventStatus::WaitClose) << "cubes to bank";
  // The guide banks them as cubes and ends its task; then nothing is left, and the week restarts as far
  // as its level allows.
  const TaskItemPtr task = Task();
  colors.GuideColor(task);
  EXPECT_TRUE(task->CheckTaskFinish());
  EXPECT_EQ(Held(Items::ColorCube), 30);
  // With the 30 banked nothing holds the old week open, so the status can leave WaitClose.
  EXPECT_FALSE(colors.CheckCondition());
  EXPECT_EQ(colors.Status(), EventStatus::Waiting);
}

}  // namespace
}  // namespace purlwick
