/*
 * Keeps one home screen open across the daily reset and checks that its popup chain runs once more
 * and that the lucky spin entrance offers a free spin again. The test first lets the opening chain
 * finish, then adds a counting popup row and uses up the spins through the event itself. Only then
 * does it advance the clock, so both effects can be put down to the reset.
 */
#include "engine/ui/label.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/lucky_spin_event.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/popups_fixture.h"
#include "home/screen/home_logic.h"
#include "home/screen/home_rows.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

class HomeCrossDayTest : public test::PopupsFixture {
 protected:
  // The collect event's welcome would hold home's chain; its own tests show it.
  HomeCrossDayTest() { Play(R"(host {"ab": {"colletc_switch_3": 0}})"); }

  static LuckySpinEvent& Spin() {
    return *ActivityManager::Instance().GetGameEvent<LuckySpinEvent>(ActivityIds::LuckySpin);
  }
  static Node* SpinEntrance(std::string_view part) {
    return UGUIUtil::FindDeepChild(Panel(UIStringConfig::MAIN_UI)->GetNode(), "LuckySpin")->FindDeep(part);
  }
};

TEST_F(HomeCrossDayTest, AHomeLeftOpenPastMidnightRunsItsPopupChainAgain) {
  Play(
      R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 0, "piggy_switch_1": 0, "race_switch_1": 0}})");
  Play("level 25\n until MainUI/Btn_Level\n gone LoadingCanvas");
  driver.Until("the home chain", [] { return !TaskLinkManager::Instance().HasTask(); });
  int chains = 0;
  // Pushed after the first chain has ended, so the opening run is not counted.
  HomeRows::Current().popups.push_back([&chains](const HomeFacts&) { ++chains; });

  // The day's spins are used: the entrance counts down, without its red dot.
  ASSERT_GT(Spin().OnFreeSpin(), 0);
  while (Spin().HasAdSpin()) ASSERT_GT(Spin().OnAdSpin(), 0);
  // The spins were taken on the event, not through its popup, so the entrance is asked to redraw
  // here.
  LogicManager::Find<HomeUILogic>()->RefreshEntrance("LuckySpin");
  EXPECT_FALSE(Shows(SpinEntrance("Icon_RedDots")));
  EXPECT_NE(SpinEntrance("Text_Time")->GetComponent<Label>()->Text(), "Lucky Spin");

  // One second more than the countdown lands past the reset: with 10 seconds left, the clock moves
  // 11.
  Play(Format("advance {0}\n wait 2", Spin().GetCountdownUntilNextDailyReset() + 1));
  EXPECT_EQ(chains, 1);
  EXPECT_TRUE(Spin().HasFreeSpin());
  EXPECT_TRUE(Shows(SpinEntrance("Icon_RedDots")));
  EXPECT_EQ(SpinEntrance("Text_Time")->GetComponent<Label>()->Text(), "Lucky Spin");
}

}  // namespace
}  // namespace purlwick
