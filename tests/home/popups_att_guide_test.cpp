/*
 * Checks the ATT guide from both ends: the regular offer, whose task is skipped without opening
 * anything, and the popup itself, opened by a task made for the test. Both run through the shared
 * task queue in a game at level 12.
 */
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "home/popups/att_guide.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/task_names.h"
#include "popups_fixture.h"

namespace purlwick {
namespace {

class AttGuideTest : public test::PopupsFixture {
 protected:
  AttGuideTest() {
    Enter(12);
    UntilPlayable();
  }
};

TEST_F(AttGuideTest, ItsTaskNeverShowsAndNeverBlocks) {
  Play("expect-saved ATTGUIDE_CACHE_DATA nextShowLevel 50\n expect-saved ATTGUIDE_CACHE_DATA nextShowTime 0");
  LogicManager::Find<ATTGuideUILogic>()->TryShowAttGuide();
  EXPECT_TRUE(TaskLinkManager::Instance().HasTask(TaskNameStringConfig::TASK_COMPLETE_ATT_GUIDE));
  TaskLinkManager::Instance().StartTask();
  driver.Until("the skip", [] { return !TaskLinkManager::Instance().HasTask(); });
  EXPECT_FALSE(IsOpen(UIStringConfig::ATTGUIDE_UI));
  // The logic still holds its task after the queue has dropped it, so the reason can be read here.
  EXPECT_EQ(LogicManager::Find<ATTGuideUILogic>()->m_TaskItemBase->Reason(), EFinishReason::SKIP);
}

// What the popup would do, were it ever opened.
TEST_F(AttGuideTest, TheDormantPopupPaysItsCoinsAndLeadsToTheSettings) {
  SetConstant("att_gift", 50);
  const int coins = Stock(ResourceIdConfig::Coin);
  // The condition is always true and the action opens the guide directly, so the skip seen above
  // does not apply.
  auto task = std::make_shared<TaskItemBase>(
      Owner::Forever(), "TaskAttTest", 0, [] { return true; },
      [](const TaskItemPtr& self) { LogicManager::Find<ATTGuideUILogic>()->OpenAttGuide(self); });
  TaskLinkManager::Instance().InsertTask(task);
  TaskLinkManager::Instance().StartTask();
  Play("until ATTGuideUI/BtnOk\n expect-event dlg_show dlg_name=attpush_dlg source=game_end_scr");
  // Opening already sets the next showing: level 12 + 50 = 62, and two days (172800 seconds) from
  // now, give or take 2 seconds.
  EXPECT_EQ(ATTGuideDataManager::Instance().Data().nextShowLevel, 62);
  EXPECT_NEAR(ATTGuideDataManager::Instance().Data().nextShowTime, TimeUtility::LocalTimeStamp() + 172800, 2);
  Play("wait 0.5\n tap ATTGuideUI/BtnOk\n expect-event btn_click btn_name=attyes_btn source=att_dlg");
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 50);
  // The coins are paid on the tap, but the task holds the queue until the popup has gone.
  EXPECT_FALSE(task->CheckTaskFinish());
  Play("gone ATTGuideUI\n expect-log 调起手机设置");
  EXPECT_TRUE(task->CheckTaskFinish());
}

}  // namespace
}  // namespace purlwick
