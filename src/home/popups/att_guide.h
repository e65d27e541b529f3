// The guide to the tracking permission. This platform has no such permission, so the guide is switched off:
// it only holds its place in the win screens' popup queues, where it is skipped, and in the saves. Its popup
// is built all the same, and opens only through ATTGuideUILogic::OpenAttGuide, which nothing calls.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/popup_base.h"
#include "player/data_manager.h"

namespace purlwick {

class Label;

struct ATTGuideData : BaseData {
  // The first main-line level at which the guide may show again; a first start makes it 50.
  int nextShowLevel = 0;
  // Unix seconds; the guide may show again only after it.
  int64_t nextShowTime = 0;

  PURLWICK_FIELDS(ATTGuideData, nextShowLevel, nextShowTime)
};

class ATTGuideDataManager : public DataManagerSingleton<ATTGuideDataManager, ATTGuideData> {
 public:
  static constexpr int FirstShowLevel = 50;
  static constexpr int64_t ShowIntervalSeconds = 48 * 3600;

  void Init(const std::string& file_name) override;
  // From that level on, and not within two days.
  void SetNextShowLevelAndTime(int level);
  bool CanShowAttGuide(int level) const;

  const ATTGuideData& Data() const { return *m_Data; }
};

class ATTGuideUILogic : public BaseLogic {
 public:
  // Queues "TaskCompleteGuideAtt", whose condition is always false. Does not start the queue.
  void TryShowAttGuide();
  static bool CanShowAttGuide() { return false; }
  // Sets the next showing 50 levels and two days ahead, and opens the popup with the task.
  void OpenAttGuide(const TaskItemPtr& task);
  void OpenUI() override {}
  void CloseUI() override;
};

// Offers coins for allowing tracking, then leads to the system's tracking settings.
class AttGuideUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;

 private:
  void OnOkClicked();
  void OnCloseClicked();

  Ref<Button> close_;
  Ref<Button> ok_;
  Ref<Label> message_;
  int reward_coin_ = 0;
  bool can_click_ = true;
  bool open_tracking_settings_after_close_ = false;
};

}  // namespace purlwick
