/*
 * Forwards wins, rewards and guide state to the schedule in PinataDataManager, and handles the two
 * things shown to the player: the reward popup and the in-level guide tip. The guide is queued as
 * a task whose condition and action reach the level only through the callbacks held by Guide().
 * The popup is awaited through a completion that either its closing or a failure to open sets.
 */
#include "features/shop/model/pinata_logic.h"

#include "engine/text/localization.h"
#include "features/shop/model/pinata_data_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

constexpr const char* kPopup = UIStringConfig::PINATA_GIFTPACK_UIVIEW;

PinataDataManager& Schedule() { return PinataDataManager::Instance(); }

}  // namespace

PinataGuideAccess& PinataUILogic::Guide() {
  static PinataGuideAccess access;
  return access;
}

void PinataUILogic::OnLevelCompleted(bool pinata_collected, bool current_is_journey, int current_level_id,
                                     bool next_is_journey, int next_level_id,
                                     bool next_is_element_unlock_level, int next_level_difficulty,
                                     bool next_can_place_pinata) {
  // A win without the pinata draws nothing but is still passed on below.
  if (pinata_collected) SaveLevelRewards();
  Schedule().OnLevelCompleted(current_is_journey, current_level_id, next_is_journey, next_level_id,
                              next_is_element_unlock_level, next_level_difficulty, next_can_place_pinata);
}

void PinataUILogic::SaveLevelRewards() { Schedule().SaveLevelRewards(); }
void PinataUILogic::SaveAllLevelRewards() { Schedule().SaveAllLevelRewards(); }
bool PinataUILogic::GetGuideFinish() const { return Schedule().GetGuideFinish(); }
void PinataUILogic::SetGuideFinish() { Schedule().SetGuideFinish(); }

void PinataUILogic::AddGuideTipTask() {
  if (!TaskLinkManager::HasInstance()) return;
  auto condition = [this] {
    const PinataGuideAccess& guide = Guide();
    // An empty std::function throws when called, so the callback is tested first; until it is
    // plugged in, the condition is just false.
    return !GetGuideFinish() && guide.has_guide_target && guide.has_guide_target();
  };
  auto action = [](const std::shared_ptr<TaskItemBase>& task) {
    const PinataGuideAccess& guide = Guide();
    // Without a HUD to show it in, the task ends and the guide waits for the next pinata.
    if (!guide.show_guide_tip || !guide.show_guide_tip(Localization::Get("pinata_guide"), task))
      task->SetAsFinish();
  };
  TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_PINATA_GUIDE_TIP, GuideTaskPriority, condition, action));
}

Task<> PinataUILogic::OpenUIAsync() {
  // The lambdas hold copies of this source, so it must outlive the function through them and the
  // returned task.
  const CompletionSource<> closed;
  auto data = std::make_shared<PinataGiftPackUIData>();
  data->OnClosed = [closed] { closed.SetResult(); };
  // Without a manager or a config for the popup, OnClosed would never run and the awaiting caller
  // would hang, so the result is set here.
  if (!UGUIManager::HasInstance() || !UGUIManager::Instance().GetUIConfig(kPopup)) {
    closed.SetResult();
  } else {
    UGUIManager::Instance().ShowUI<UIPanelBase>(kPopup, data, Owner::Forever(), [closed](UIPanelBase* view) {
      // A null view means the popup did not open, so no closing will follow to end the wait.
      if (!view) closed.SetResult();
    });
  }
  return AsTask(closed);
}

void PinataUILogic::OpenUI() { StartRoutine(this, OpenUIAsync()); }

void PinataUILogic::CloseUI() {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().CloseUI(kPopup);
}

}  // namespace purlwick
