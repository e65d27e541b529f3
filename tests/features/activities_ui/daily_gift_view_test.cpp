#include "features/activities/ui/daily_gift_view.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "features/activities/model/activity_data.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_gift_event.h"
#include "framework/tasks/task_link_manager.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

constexpr int kCoin = ResourceIdConfig::Coin;

class DailyGiftViewTest : public test::PopupsFixture {
 protected:
  void StartAtHome() {
    Play(
        R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 0, "piggy_switch_1": 0, "race_switch_1": 0}, "ads": {"rewarded": "completed", "seconds": 0}})");
    Play("level 25\n until MainUI/Btn_Level\n gone LoadingCanvas");
  }
  void Open() { Play("tap GiftBox\n until DailyGift/Btn_Close\n wait 0.5"); }
  static DailyGiftUIView& View() { return *Panel<DailyGiftUIView>(UIStringConfig::DAILY_GIFT_UI); }
  static DailyGiftEvent& Gift() {
    return *ActivityManager::Instance().GetGameEvent<DailyGiftEvent>(ActivityIds::DailyGift);
  }
  static int Claimed() { return ActivityDataManager::Instance().DailyGiftCollectedNum(); }
  static bool ItemShows(int item, std::string_view part) {
    const Ref<Node> root = View().Find(Format("DailyGiftRewardItem{0}", item));
    return root && Shows(root->FindDeep(part));
  }
};

TEST_F(DailyGiftViewTest, StepsClaimInOrderAdStepsAfterTheAdThenTheCountdown) {
  StartAtHome();
  Open();
  // Step 1 is free, step 2 needs an ad; the later ones are locked.
  EXPECT_TRUE(ItemShows(1, "Select"));
  EXPECT_TRUE(ItemShows(1, "NormalBtn"));
  EXPECT_TRUE(ItemShows(2, "ADBtn"));
  EXPECT_TRUE(ItemShows(2, "GrayBtn"));
  EXPECT_FALSE(ItemShows(2, "Select"));
  EXPECT_FALSE(Shows(View().Find("Root/TimeNode").Get()));

  // Only the current step answers.
  View().OnClickRewradBtn(2);
  EXPECT_EQ(Claimed(), 0);

  const int coins = Stock(kCoin);
  Play("tap DailyGiftRewardItem1/NormalBtn\n wait 0.2");
  EXPECT_EQ(Claimed(), 1);
  EXPECT_EQ(Stock(kCoin), coins + 5);
  EXPECT_TRUE(ItemShows(1, "Finish"));
  EXPECT_FALSE(ItemShows(1, "NormalBtn"));
  EXPECT_TRUE(ItemShows(2, "Select"));
  EXPECT_FALSE(ItemShows(2, "GrayBtn"));

  // An ad step waits for the ad's result.
  const int coins_before_ad = Stock(kCoin);
  Play("tap DailyGiftRewardItem2/ADBtn");
  EXPECT_EQ(Claimed(), 1);
  EXPECT_EQ(Stock(kCoin), coins_before_ad);
  driver.Until("the ad's reward", [] { return Claimed() == 2; }, 15);
  EXPECT_EQ(Stock(kCoin), coins_before_ad + 5);

  Play("wait 1.5\n tap DailyGiftRewardItem3/NormalBtn\n wait 1.5");
  for (int item : {4, 5}) Play(Format("tap DailyGiftRewardItem{0}/ADBtn\n wait 4", item));
  EXPECT_EQ(Claimed(), 5);
  EXPECT_FALSE(Gift().HasReward());
  Play("wait 1.2");
  EXPECT_TRUE(Shows(View().Find("Root/TimeNode").Get()));
  EXPECT_FALSE(ItemShows(5, "Select"));
}

// A locked step's grey button can do nothing, so a finger held on it leaves it whole over the step's own
// button, and a tap claims nothing.
TEST_F(DailyGiftViewTest, ALockedStepsGreyButtonDoesNotSinkUnderAFinger) {
  StartAtHome();
  Open();
  for (int item : {2, 3}) {
    SCOPED_TRACE(Format("step {0}", item));
    const Node& grey = *View().Find(Format("DailyGiftRewardItem{0}", item))->FindDeep("GrayBtn");
    ASSERT_TRUE(Shows(&grey));
    const Vec2 centre = ScreenRect(grey).Center();
    driver.Press(centre);
    Play("wait 0.3");
    EXPECT_FLOAT_EQ(grey.GetComponent<Button>()->PressScale(), 1);
    driver.Release();
    Play("wait 0.3");
  }
  EXPECT_EQ(Claimed(), 0);
}

TEST_F(DailyGiftViewTest, MidnightWithThePopupOpenResetsOnCloseAndAQuitLosesNothing) {
  StartAtHome();
  Open();
  Play("tap DailyGiftRewardItem1/NormalBtn\n wait 1.5");
  ASSERT_EQ(Claimed(), 1);
  Play(Format("advance {0}\n wait 1.5", Gift().GetCountdownUntilNextDailyReset() + 1));
  EXPECT_TRUE(Gift().HasPendingCrossDayReset());
  // The marks stay as they were until the popup closes.
  EXPECT_TRUE(ItemShows(1, "Finish"));
  EXPECT_EQ(Claimed(), 1);

  // Killed with the popup open: the new day comes again at the next start.
  Play("relaunch\n until MainUI/Btn_Level\n gone LoadingCanvas");
  EXPECT_EQ(Claimed(), 0);
  Open();
  EXPECT_TRUE(ItemShows(1, "NormalBtn"));
  Play("tap Btn_Close\n gone DailyGift");

  // Closed normally, the reset applies at the close.
  Open();
  Play("tap DailyGiftRewardItem1/NormalBtn\n wait 1.5");
  Play(Format("advance {0}\n wait 1.5", Gift().GetCountdownUntilNextDailyReset() + 1));
  EXPECT_EQ(Claimed(), 1);
  Play("tap Btn_Close\n gone DailyGift");
  EXPECT_EQ(Claimed(), 0);
}

TEST_F(DailyGiftViewTest, ItOpensItselfOnceOnTheWinScreenThatReachesItsLevel) {
  Enter(21);
  // Level 21 brings a new obstacle in first.
  Play("until ObstacleUI/Btn_Level\n wait 0.5\n tap ObstacleUI/Btn_Level\n gone ObstacleUI");
  ASSERT_EQ(Gift().GetActivityData().UnlockLevel(), 22);
  Win();
  WaitFor<DailyGiftUIView>(UIStringConfig::DAILY_GIFT_UI);
  EXPECT_TRUE(ActivityDataManager::Instance().HasShowDailyGiftPanel());
  Play("wait 1\n tap Btn_Close\n gone DailyGift");
}

}  // namespace
}  // namespace purlwick
