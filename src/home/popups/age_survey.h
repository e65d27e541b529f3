// The age survey: asked once, on home after a cold start, of players in its A/B group, from the second day
// after the install and level 4 on. Closed unanswered, it asks once more five cold starts later, then never.
// The answer lives in the user record (UserData::Age: -1 not asked, 0 refused, 1 to 3 the group).
//
// The home chain offers it with AgeSurveyUILogic::OfferOnHome(), which counts the cold start and queues
// the task when it is due.
#pragma once

#include <array>

#include "app/flow/game_flow.h"
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/timers/timer.h"
#include "framework/ui/popup_base.h"
#include "player/data_manager.h"

namespace purlwick {

class Toggle;
class ToggleGroup;

struct AgeSurveyData : BaseData {
  // Closings without an answer: 0 none, 1 once, 2 for good.
  int DismissStage = 0;
  // Counted while DismissStage is 1, up to ColdStartsBeforeSecondShow.
  int ColdStartCountSinceFirstDismiss = 0;
  // The app went away with the popup on screen; the next start takes that as a refusal.
  bool PopupVisibleOnLastExit = false;

  PURLWICK_FIELDS(AgeSurveyData, DismissStage, ColdStartCountSinceFirstDismiss, PopupVisibleOnLastExit)
};

class AgeSurveyDataManager : public DataManagerSingleton<AgeSurveyDataManager, AgeSurveyData> {
 public:
  static constexpr int RequiredLivingDays = 2;
  static constexpr int MinLevelIdAfterGuide = 4;
  static constexpr int ColdStartsBeforeSecondShow = 5;

  void Init(const std::string& file_name) override;

  // The home state records each entry's source; only START_GAME is a cold start.
  void SetHomeEnterSource(EStartFrom from) { home_enter_source_ = from; }
  bool IsColdStartHomeEntry() const { return home_enter_source_ == EStartFrom::START_GAME; }
  // Counts this run's cold start, once.
  void OnColdStartHomeTaskChainBegin();
  bool TryIncrementColdStartSinceFirstDismiss();

  bool CanShowOnHome() const;
  static bool IsExperimentEnabled();
  bool IsPermanentlyClosed() const;
  static bool MeetsLivingDaysRequirement();
  static bool HasCompletedGuideLevels();

  void SetPopupVisible(bool visible);
  // Groups 1 to 3; anything else is ignored.
  void CommitSelection(int group);
  void CommitDismissWithoutSelection();
  void NotifyPopupClosedAfterSelection();
  void OnApplicationQuitting();

  const AgeSurveyData& Data() const { return *m_Data; }

 private:
  void AdvanceDismissStage();
  static void ReportAgeClick(int group);

  EStartFrom home_enter_source_ = EStartFrom::START_GAME;
  bool popup_visible_ = false;
  bool cold_start_counted_ = false;
};

class AgeSurveyUILogic : public BaseLogic {
 public:
  // For the home chain: counts a cold start and queues the task when it is due. Does not start the queue.
  void OfferOnHome();
  // Queues "TASK_AGEGET" unless it is queued or running.
  void AddTaskItem() override;
  static bool CanShowAgeSurveyTask();
  void TryShowAgeSurvey(const TaskItemPtr& task);
  using BaseLogic::OpenUI;
  void OpenUI(const TaskItemPtr& task);
  void CloseUI() override;
  // Without any rule or task.
  void OpenUIForDebug();
};

class AgeSurveyUIView : public PopupBase {
 public:
  static constexpr float CloseDelayAfterSelectionSeconds = 1.0f;
  static constexpr int OptionCount = 3;

  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;
  void OnDelete() override;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;

 private:
  struct OptionVisualRefs {
    Ref<Node> Selected;
    Ref<Node> Image;
    Ref<Node> Text;
  };

  static Ref<Node> FindOptionText(Node& option);
  void ResetState();
  void RefreshVisuals();
  void OnToggleChanged(int group, bool on);
  void OnCloseClicked();
  void RequestClose();

  Ref<Button> close_;
  Ref<ToggleGroup> toggle_group_;
  std::array<Ref<Toggle>, OptionCount> toggles_;
  std::array<OptionVisualRefs, OptionCount> visuals_;
  int pending_group_ = 0;
  TimerPtr close_delay_;
  bool closing_ = false;
  bool selection_committed_ = false;
  bool dismiss_committed_ = false;
};

}  // namespace purlwick
