/*
 * Decides when the age popup is due, offers it through the task queue and runs the popup. On a
 * cold start the home entry is counted before the rules are checked, and the queue checks the
 * rules again before the view opens. The view reports a choice or a refusal to the data manager,
 * which puts the age into the user record and the refusal stage into its own save. A saved
 * visibility flag spans the popup's time on screen, so that Init can settle one that was cut off.
 */
#include "home/popups/age_survey.h"

#include "engine/ui/toggle.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

UserDataManager& User() { return UserDataManager::Instance(); }

}  // namespace

// ---- Saved state and rules

void AgeSurveyDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  // The app went away while the survey was up: that counts as closing it.
  if (!m_Data->PopupVisibleOnLastExit) return;
  // Cleared and saved whatever the check below finds, so one interrupted popup is settled once and
  // not at each start.
  m_Data->PopupVisibleOnLastExit = false;
  // An age of 1 or more is an answer and must not be overwritten with 0.
  if (User().GetAge() < 1 && !IsPermanentlyClosed()) {
    User().SetAge(0);
    ReportAgeClick(0);
    // From stage 0 this leads to 1 and a second showing later; from stage 1 it leads to 2, which
    // ends the survey.
    AdvanceDismissStage();
  }
  SaveData();
}

void AgeSurveyDataManager::OnColdStartHomeTaskChainBegin() {
  // The flag lives in memory, so it lasts for one run. It is set only when the count really moved;
  // a call turned down at stage 0 leaves it false.
  if (!IsColdStartHomeEntry() || cold_start_counted_) return;
  if (TryIncrementColdStartSinceFirstDismiss()) cold_start_counted_ = true;
}

bool AgeSurveyDataManager::TryIncrementColdStartSinceFirstDismiss() {
  // The count stops at 5, where the second showing is due, and does not grow while that showing
  // waits for the other rules.
  if (!IsExperimentEnabled() || IsPermanentlyClosed() || m_Data->DismissStage != 1 ||
      m_Data->ColdStartCountSinceFirstDismiss >= ColdStartsBeforeSecondShow) {
    return false;
  }
  ++m_Data->ColdStartCountSinceFirstDismiss;
  SaveData();
  return true;
}

bool AgeSurveyDataManager::CanShowOnHome() const {
  if (!IsExperimentEnabled() || IsPermanentlyClosed() || !MeetsLivingDaysRequirement() ||
      !HasCompletedGuideLevels()) {
    return false;
  }
  // Stage 0 is due at once. At stage 1 a count of 4 is still too early and 5 is enough; stage 2
  // was already turned away above.
  return m_Data->DismissStage <= 0 ||
         (m_Data->DismissStage == 1 && m_Data->ColdStartCountSinceFirstDismiss >= ColdStartsBeforeSecondShow);
}

bool AgeSurveyDataManager::IsExperimentEnabled() {
  // Without the A/B manager or its data the survey counts as switched off.
  return AbTestManager::HasInstance() && AbTestManager::Data() && AbTestManager::Data()->IsOpenAgeSurvey();
}

bool AgeSurveyDataManager::IsPermanentlyClosed() const {
  // An age of 0 does not close the survey, because a first refusal stores 0 and still leaves one
  // more showing.
  return User().GetAge() >= 1 || m_Data->DismissStage > 1;
}

bool AgeSurveyDataManager::MeetsLivingDaysRequirement() {
  return User().m_InstallTime() >= 1 && User().GetLivingDays() >= RequiredLivingDays;
}

bool AgeSurveyDataManager::HasCompletedGuideLevels() {
  return UserLevelDataModelManager::Instance().GetLevelId() >= MinLevelIdAfterGuide;
}

void AgeSurveyDataManager::SetPopupVisible(bool visible) {
  // Saved at once, so the flag is on disk even if the app ends without OnApplicationQuitting.
  popup_visible_ = m_Data->PopupVisibleOnLastExit = visible;
  SaveData();
}

void AgeSurveyDataManager::CommitSelection(int group) {
  if (group < 1 || group > 3) return;
  // After the final refusal a late choice is dropped, unless an answer is already stored.
  if (m_Data->DismissStage >= 2 && User().GetAge() <= 0) return;
  User().SetAge(group);
  ReportAgeClick(group);
  // Cleared at the choice, although the popup stays up for another second. If the app ends in that
  // second, the next Init finds no flag and keeps the answer.
  popup_visible_ = m_Data->PopupVisibleOnLastExit = false;
  SaveData();
}

void AgeSurveyDataManager::CommitDismissWithoutSelection() {
  // Also keeps a dismissal from replacing a chosen group with 0.
  if (IsPermanentlyClosed()) return;
  User().SetAge(0);
  ReportAgeClick(0);
  AdvanceDismissStage();
  popup_visible_ = m_Data->PopupVisibleOnLastExit = false;
  SaveData();
}

void AgeSurveyDataManager::NotifyPopupClosedAfterSelection() { SetPopupVisible(false); }

void AgeSurveyDataManager::OnApplicationQuitting() {
  // After a choice or a dismissal popup_visible_ is false, so quitting then does not mark the
  // popup as interrupted.
  if (!popup_visible_ || !IsBound()) return;
  m_Data->PopupVisibleOnLastExit = true;
  SaveData();
}

// Moves 0 to 1 to 2 and stays there. The cold start count begins anew at the first step. Nothing
// is saved here; each caller saves afterwards.
void AgeSurveyDataManager::AdvanceDismissStage() {
  if (m_Data->DismissStage <= 0) {
    m_Data->DismissStage = 1;
    m_Data->ColdStartCountSinceFirstDismiss = 0;
  } else if (m_Data->DismissStage == 1) {
    m_Data->DismissStage = 2;
  }
}

void AgeSurveyDataManager::ReportAgeClick(int group) {
  AnalyticsManager::Track512Commit(analyze::AgeClick{group});
}

// ---- The popup task

void AgeSurveyUILogic::OfferOnHome() {
  AgeSurveyDataManager& survey = AgeSurveyDataManager::Instance();
  if (!survey.IsBound() || !survey.IsColdStartHomeEntry()) return;
  // Must come before the check below: the fifth cold start raises the count from 4 to 5, and the
  // popup is then due in that same start.
  survey.OnColdStartHomeTaskChainBegin();
  if (survey.CanShowOnHome()) AddTaskItem();
}

void AgeSurveyUILogic::AddTaskItem() {
  using Names = TaskNameStringConfig;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  if (queue.HasTask(Names::TASK_AGEGET)) return;
  m_TaskItemBase = std::make_shared<TaskItemBase>(
      this, Names::TASK_AGEGET, TaskNamePriorityConfig::TASK_AGEGET, [] { return CanShowAgeSurveyTask(); },
      [this](const TaskItemPtr& task) { TryShowAgeSurvey(task); }, [](const TaskItemPtr&) {});
  queue.InsertTask(m_TaskItemBase);
}

// Evaluated by the queue and again right before opening, since the answer may change while the
// task waits.
bool AgeSurveyUILogic::CanShowAgeSurveyTask() {
  const AgeSurveyDataManager* survey = AgeSurveyDataManager::InstanceOrNull();
  return survey && survey->IsBound() && survey->CanShowOnHome() &&
         !UGUIManager::Instance().IsUIOpen(UIStringConfig::AGE_GET);
}

void AgeSurveyUILogic::TryShowAgeSurvey(const TaskItemPtr& task) {
  if (CanShowAgeSurveyTask()) return OpenUI(task);
  // The rules no longer hold, so the task ends here without a popup.
  if (task) task->SetAsFinish();
}

void AgeSurveyUILogic::OpenUI(const TaskItemPtr& task) {
  if (!CanShowAgeSurveyTask()) {
    if (task) task->SetAsFinish();
    return;
  }
  const auto data = std::make_shared<UIDataBase>();
  // Hands the task to the view, which finishes it in OnCloseFinish.
  data->m_TaskItem = task;
  // A task must not wait on a popup that never came.
  UGUIManager::Instance().ShowUI<AgeSurveyUIView>(UIStringConfig::AGE_GET, data, this,
                                                  [task](AgeSurveyUIView* view) {
                                                    if (!view && task) task->SetAsFinish();
                                                  });
}

void AgeSurveyUILogic::CloseUI() { UGUIManager::Instance().CloseUI(UIStringConfig::AGE_GET); }

void AgeSurveyUILogic::OpenUIForDebug() {
  if (UGUIManager::Instance().IsUIOpen(UIStringConfig::AGE_GET)) return;
  UGUIManager::Instance().ShowUI<AgeSurveyUIView>(UIStringConfig::AGE_GET, std::make_shared<UIDataBase>());
}

// ---- The popup

void AgeSurveyUIView::GetComponent() {
  close_ = Find<Button>("BtnClose");
  UGUIUtil::SetInteractable(close_, true);
  const Ref<Node> content = Find("Content");
  toggle_group_ = content ? content->GetComponent<ToggleGroup>() : nullptr;
  // Without a "Content" node the options are searched for under the whole popup.
  Node& options = content ? *content : ContentRoot();
  for (int index = 0; index < OptionCount; ++index) {
    // The nodes are named "1" to "3", the same numbers that are committed as groups. A missing one
    // leaves null entries, which the later loops tolerate.
    Node* option = options.FindDeep(std::to_string(index + 1));
    if (!option) continue;
    toggles_[index] = option->GetComponent<Toggle>();
    visuals_[index] = {UGUIUtil::FindChildTransform(option, "Selected"),
                       UGUIUtil::FindChildTransform(option, "Image"), FindOptionText(*option)};
  }
}

// Tries the known names in order, one of them with a trailing space, then takes the first other
// child that carries a Label. Null if there is none.
Ref<Node> AgeSurveyUIView::FindOptionText(Node& option) {
  for (const char* name : {"Text (Label)", "Text (Label) ", "Text"}) {
    if (const Ref<Node> text = UGUIUtil::FindChildTransform(option, name)) return text;
  }
  for (Node& child : option.Children()) {
    const std::string& name = child.Name();
    if (name != "Selected" && name != "Image" && name != "ball" && child.GetComponent<Label>()) return child;
  }
  return nullptr;
}

void AgeSurveyUIView::RegisterUIEvent() {
  UGUIUtil::BindButton(close_, this, [this] { OnCloseClicked(); });
  for (int index = 0; index < OptionCount; ++index) {
    if (toggles_[index]) {
      toggles_[index]->onValueChanged.Connect(this,
                                              [this, index](bool on) { OnToggleChanged(index + 1, on); });
    }
  }
}

void AgeSurveyUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  ResetState();
  AgeSurveyDataManager::Instance().SetPopupVisible(true);
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameAgeDlg,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
}

void AgeSurveyUIView::ResetState() {
  pending_group_ = 0;
  closing_ = selection_committed_ = dismiss_committed_ = false;
  timers.Remove(std::exchange(close_delay_, nullptr));
  // No option is selected at the start, so the group has to allow that state until the first
  // choice.
  if (toggle_group_) toggle_group_->allowSwitchOff = true;
  for (const Ref<Toggle>& toggle : toggles_) {
    if (!toggle) continue;
    // Each toggle leaves the group while it is switched off, and the change is made without
    // notification, so a reset cannot reach OnToggleChanged and be stored as an answer.
    toggle->SetGroup(nullptr);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(toggle_group_);
    toggle->interactable = true;
  }
  if (toggle_group_) toggle_group_->SetEnabled(true);
  RefreshVisuals();
  UGUIUtil::SetInteractable(close_, true);
}

void AgeSurveyUIView::RefreshVisuals() {
  for (int index = 0; index < OptionCount; ++index) {
    const bool selected = toggles_[index] && toggles_[index]->IsOn();
    UGUIUtil::SetActive(visuals_[index].Selected, selected);
    UGUIUtil::SetActive(visuals_[index].Image, selected);
    UGUIUtil::SetActive(visuals_[index].Text, !selected);
  }
}

void AgeSurveyUIView::OnToggleChanged(int group, bool on) {
  if (closing_) return;
  if (on) {
    pending_group_ = group;
    selection_committed_ = true;
    if (toggle_group_) toggle_group_->allowSwitchOff = false;
    AgeSurveyDataManager::Instance().CommitSelection(group);
    // Another choice within the delay counts too, and starts the delay again.
    timers.Remove(std::exchange(close_delay_, nullptr));
    close_delay_ = timers.Delay(CloseDelayAfterSelectionSeconds, [this] {
      close_delay_ = nullptr;
      if (!closing_ && pending_group_ > 0) RequestClose();
    });
  }
  RefreshVisuals();
}

void AgeSurveyUIView::OnCloseClicked() {
  // Once an option is chosen the close button does nothing, and the delay closes the popup; a
  // choice can't turn into a refusal.
  if (closing_ || dismiss_committed_ || selection_committed_) return;
  dismiss_committed_ = true;
  AgeSurveyDataManager::Instance().CommitDismissWithoutSelection();
  RequestClose();
}

void AgeSurveyUIView::RequestClose() {
  // Both the delay and the close button lead here; only the first call goes on.
  if (std::exchange(closing_, true)) return;
  for (const Ref<Toggle>& toggle : toggles_) UGUIUtil::SetInteractable(toggle, false);
  if (toggle_group_) toggle_group_->SetEnabled(false);
  if (auto* logic = LogicManager::Find<AgeSurveyUILogic>()) {
    logic->CloseUI();
  } else {
    CloseSelf();
  }
}

void AgeSurveyUIView::OnCloseFinish() {
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

void AgeSurveyUIView::OnDelete() {
  // The delayed callback uses this view, so it must be gone before the view is.
  timers.Remove(std::exchange(close_delay_, nullptr));
  if (AgeSurveyDataManager* survey = AgeSurveyDataManager::InstanceOrNull(); survey && survey->IsBound()) {
    if (selection_committed_) {
      survey->NotifyPopupClosedAfterSelection();
    } else {
      // Clears the flag without advancing the stage: a popup removed with neither a choice nor a
      // dismissal does not count as a refusal.
      survey->SetPopupVisible(false);
    }
  }
  PopupBase::OnDelete();
}

}  // namespace purlwick
