/*
 * Launches the game, with or without an app shortcut, and checks what the home panel's queued task
 * makes of the mark a shortcut leaves: a gift, the feedback form or nothing. The mark has to be
 * set before the task runs, so a test sets it through Start or Logic, then calls RunHomeTask, and
 * UntilQueueIdle sees the task end. The stock of the gift item and the mark itself tell the
 * outcomes apart.
 */
#include "features/uninstall_retention/model/uninstall_retention_data_manager.h"
#include "features/uninstall_retention/ui/uninstall_retention_logic.h"
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "home/popups/feedback_logic.h"
#include "home/popups/feedback_view.h"
#include "home/popups_fixture.h"
#include "platform/device/app_shortcuts.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

constexpr int kShrinker = UninstallRetentionDataManager::GiftItemId;

class RetentionTest : public test::PopupsFixture {
 protected:
  void Start(std::string_view shortcut = {}) {
    if (!shortcut.empty()) Play(Format("shortcut {0}", shortcut));
    Enter(12);
    UntilPlayable();
  }
  static UninstallRetentionUILogic& Logic() { return *LogicManager::Find<UninstallRetentionUILogic>(); }
  // What each home panel does as it opens.
  void RunHomeTask() {
    Logic().AddTaskItem();
    TaskLinkManager::Instance().StartTask();
    Play("wait 0.5");
  }
  void UntilQueueIdle() {
    driver.Until("the end of the task", [] { return !TaskLinkManager::Instance().HasTask(); });
  }
};

TEST_F(RetentionTest, TheShortcutGivesTwoShrinkersAtMostEveryThreeDays) {
  Start(QuorvaneAppShortcutsBootstrap::RetentionShortcutType);
  Play("expect-event app_option_click option_name=value");
  const int before = Stock(kShrinker);
  RunHomeTask();
  Play("until RewardUI\n expect-event dlg_show dlg_name=back_gift source=uninstall");
  // The gift is in stock, and the mark spent, while RewardUI is still up; closing the popup only
  // lets the queue go on.
  EXPECT_EQ(Stock(kShrinker), before + 2);
  EXPECT_FALSE(UninstallRetentionUILogic::HasUninstallRetentionEnterFlag());
  Play("wait 1.5\n tap-at 270 800\n gone RewardUI");
  UntilQueueIdle();
  EXPECT_GT(UninstallRetentionDataManager::Instance().Data().lastShowTime, 0);

  // A day later the mark is spent on nothing.
  Play("advance 86400");
  Logic().SetEnterGameFromUninstall();
  RunHomeTask();
  UntilQueueIdle();
  // The number stops short of its last digit because the time since the gift is 86400 seconds plus
  // the few that the script itself takes.
  Play("expect-log CD不够用，nowOffTime:8640");
  EXPECT_FALSE(IsOpen(UIStringConfig::REWARD_UI));
  EXPECT_EQ(Stock(kShrinker), before + 2);
  EXPECT_FALSE(UninstallRetentionUILogic::HasUninstallRetentionEnterFlag());

  // Three days to the second.
  UninstallRetentionDataManager& data = UninstallRetentionDataManager::Instance();
  // Restarting the wait here makes the bound exact: 259199 seconds is one short of 3 * 86400 =
  // 259200, and the next second is enough.
  data.SetLastShowTime();
  driver.Advance(259199);
  EXPECT_FALSE(data.IsTimeCdOk());
  driver.Advance(1);
  EXPECT_TRUE(data.IsTimeCdOk());
}

TEST_F(RetentionTest, TheFeedbackShortcutHoldsTheQueueUntilTheFormCloses) {
  Start(QuorvaneAppShortcutsBootstrap::RetentionShortcutType);
  // The later shortcut replaces the earlier mark.
  Logic().SetEnterGameFromContactUs();
  Play("expect-event app_option_click option_name=feedback");
  const int before = Stock(kShrinker);
  RunHomeTask();
  Play("until FeedBackUI/InputField\n expect-event dlg_show dlg_name=feedback source=uninstall\n wait 1");
  EXPECT_TRUE(TaskLinkManager::Instance().HasTask());
  Play("tap BtnClose\n gone FeedBackUI");
  UntilQueueIdle();
  // An unchanged stock shows that the first mark, which would have given the gift, was replaced
  // and not kept beside the second.
  EXPECT_EQ(Stock(kShrinker), before);
}

TEST_F(RetentionTest, WithoutAMarkOrOverABusyScreenItWaits) {
  Start();
  RunHomeTask();
  UntilQueueIdle();
  Play("expect-log 点击卸载弹窗, 没有点击任何按钮");

  // The form is up already: the mark stays for the next home panel.
  LogicManager::Find<FeedbackUILogic>()->OpenUI();
  Play("until FeedBackUI/InputField");
  Logic().SetEnterGameFromContactUs();
  RunHomeTask();
  UntilQueueIdle();
  Play("expect-log 有弹窗展示中, FEEDBACK_UI 展示中");
  // Unlike a gift refused for coming too soon, a task that finds a popup open ends without
  // spending the mark.
  EXPECT_TRUE(UninstallRetentionUILogic::HasUninstallRetentionEnterFlag());
}

}  // namespace
}  // namespace purlwick
