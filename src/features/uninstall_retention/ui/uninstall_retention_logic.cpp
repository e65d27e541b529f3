/*
 * Turns the mark left by a shortcut into one home task that ends in a gift, the feedback form or
 * nothing. The two setters write the marks on UninstallRetentionDataManager, AddTaskItem queues
 * the task with CanShowUninstallRetentionTask as its condition, and TryShowUninstallRetentionTip
 * spends the marks. Each path there clears both marks, and either passes the task on to the window
 * it opens or finishes it itself.
 */
#include "features/uninstall_retention/ui/uninstall_retention_logic.h"

#include "features/uninstall_retention/model/uninstall_retention_data_manager.h"

#include "base/debug_utility.h"
#include "framework/storage/storage_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "home/popups/feedback_logic.h"
#include "home/rewards/rewards_logic.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "Uninstall";

UninstallRetentionDataManager& Marks() { return UninstallRetentionDataManager::Instance(); }

bool IsOpen(const char* panel) { return UGUIManager::Instance().IsUIOpen(panel); }

}  // namespace

// Sets one mark and clears the other, as its feedback twin does, so the latest shortcut wins and
// both are never set together by these two.
void UninstallRetentionUILogic::SetEnterGameFromUninstall() {
  Marks().IsClickUninstallEnterGame = true;
  Marks().IsClickUninstallEnterGame2 = false;
  AnalyticsManager::Track512Commit(
      analyze::AppOptionClick{analyze::AppOptionClick::OptionNameEnum::OptionNameValue});
  LogMarks();
}

void UninstallRetentionUILogic::SetEnterGameFromContactUs() {
  Marks().IsClickUninstallEnterGame = false;
  Marks().IsClickUninstallEnterGame2 = true;
  AnalyticsManager::Track512Commit(
      analyze::AppOptionClick{analyze::AppOptionClick::OptionNameEnum::OptionNameFeedback});
  LogMarks();
}

void UninstallRetentionUILogic::LogMarks() {
  DebugUtility::Log(kTag, Format("点击卸载弹窗，奖励:{0},反馈：{1}", Marks().IsClickUninstallEnterGame,
                                 Marks().IsClickUninstallEnterGame2));
}

// Reads through InstanceOrNull, unlike Marks(), so a manager that does not exist yet simply counts
// as no mark.
bool UninstallRetentionUILogic::HasUninstallRetentionEnterFlag() {
  const UninstallRetentionDataManager* marks = UninstallRetentionDataManager::InstanceOrNull();
  return marks && (marks->IsClickUninstallEnterGame || marks->IsClickUninstallEnterGame2);
}

void UninstallRetentionUILogic::AddTaskItem() {
  m_TaskItemBase = std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_UNINSTALLRETENTION_GUIDE,
      TaskNamePriorityConfig::TASK_UNINSTALLRETENTION_GUIDE, CanShowUninstallRetentionTask,
      [this](const TaskItemPtr& task) { TryShowUninstallRetentionTip(task); }, [](const TaskItemPtr&) {});
  TaskLinkManager::Instance().InsertTask(m_TaskItemBase);
}

// A busy screen leaves the mark for the next home panel.
bool UninstallRetentionUILogic::CanShowUninstallRetentionTask() {
  // Tested first, so a run without a mark never asks about open panels.
  if (!HasUninstallRetentionEnterFlag()) {
    DebugUtility::Log(kTag, "点击卸载弹窗, 没有点击任何按钮");
    return false;
  }
  if (IsOpen(UIStringConfig::REWARD_UI_CHEST)) {
    DebugUtility::Log(kTag, "有弹窗展示中, RewardUIChest 展示中");
    return false;
  }
  if (IsOpen(UIStringConfig::REWARD_UI)) {
    DebugUtility::Log(kTag, "有弹窗展示中, RewardUI 展示中");
    return false;
  }
  if (IsOpen(UIStringConfig::FEEDBACK_UI)) {
    DebugUtility::Log(kTag, "有弹窗展示中, FEEDBACK_UI 展示中");
    return false;
  }
  return true;
}

// The gift needs both its mark and an elapsed cooldown. A gift mark 100000 seconds after the last
// gift falls through to the lower half, where feedback is false, so the mark is spent and the task
// finishes with no window.
void UninstallRetentionUILogic::TryShowUninstallRetentionTip(const TaskItemPtr& task) {
  UninstallRetentionDataManager& marks = Marks();
  if (marks.IsClickUninstallEnterGame && marks.IsTimeCdOk()) {
    using Data = UninstallRetentionDataManager;
    // Stays in scope until the return, so it spans both the prop grant and the save inside
    // SetLastShowTime.
    const SaveTogether together;
    UserPropDataManager::Instance().AddProp(Data::GiftItemId, Data::GiftCount,
                                            analyze::PropertyChange::SourceEnum::SourceUninstall);
    marks.IsClickUninstallEnterGame = marks.IsClickUninstallEnterGame2 = false;
    marks.SetLastShowTime();
    // The props are already added above, so the gift does not depend on this window; without it
    // the task must be finished here.
    if (auto* rewards = LogicManager::Find<RewardsUILogic>()) {
      rewards->OpenUI({Data::GiftItemId}, {Data::GiftCount}, {}, RewardUIType::Normal, task, true, true,
                      nullptr, false);
    } else {
      task->SetAsFinish();
    }
    DebugUtility::Log(kTag, "弹出奖励");
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameBackGift,
                                         analyze::DlgShow::SourceEnum::SourceUninstall);
    return;
  }
  // Copied before the marks are cleared, since the choice of form below still needs it.
  const bool feedback = marks.IsClickUninstallEnterGame2;
  marks.IsClickUninstallEnterGame = marks.IsClickUninstallEnterGame2 = false;
  auto* form = feedback ? LogicManager::Find<FeedbackUILogic>() : nullptr;
  if (!form) {
    task->SetAsFinish();
    DebugUtility::Log(kTag, "啥都不弹");
    return;
  }
  form->OpenTaskUI(task);
  DebugUtility::Log(kTag, "弹出反馈");
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameFeedback,
                                       analyze::DlgShow::SourceEnum::SourceUninstall);
}

}  // namespace purlwick
