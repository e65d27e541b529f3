#include "features/missions/ui/missions_entrance.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/missions/ui/mission_popups.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

// The button of the home panel open now, which the guide's hand points at. The row serves every panel of the
// run, so this outlives the panel it was taken from; being a `Ref`, it tests false once that panel has gone,
// and each refresh and each queued first-unlock guide takes the button of the panel open then.
Ref<Button>& TargetButton() {
  static Ref<Button> button;
  return button;
}

DailyMissionDataManager* Missions() { return DailyMissionDataManager::BoundOrNull(); }

}  // namespace

HomeEntrance MissionsEntrance::Row() {
  return {.node = NodeName, .refresh = &Refresh, .clicked = &OnClicked};
}

void MissionsEntrance::Refresh(const HomeEntranceIcon& icon) {
  if (icon.button) TargetButton() = icon.button;
  const DailyMissionDataManager* missions = Missions();
  const bool open = missions && DailyMissionDataManager::IsDailyMissionOpen();
  icon.Show(open);
  if (!open) return;
  UGUIUtil::SetActive(icon.red_dot, missions->ShouldShowHomeEntryRedDot());
  UGUIUtil::SetText(icon.time, missions->GetHomeEntryTimeText(DailyMissionGuide::IsShowing()));
}

void MissionsEntrance::OnClicked() {
  if (TaskLinkManager::HasInstance() && TaskLinkManager::Instance().HasTask()) return;
  if (!Missions() || !DailyMissionDataManager::IsDailyMissionOpen()) return;
  using Btn = analyze::BtnClick;
  AnalyticsManager::Instance().BtnClick(Btn::BtnNameEnum::BtnNameMission, Btn::SourceEnum::SourceHomepageScr);
  if (auto* logic = LogicManager::Find<DailyMissionUILogic>())
    logic->OpenDailyMissionUI(nullptr, DailyMissionOpenSource::Default, false);
}

void MissionsEntrance::QueueFirstUnlockGuide(const HomeFacts& home) {
  const Ref<Node> node = UGUIUtil::FindDeepChild(home.home, NodeName);
  TargetButton() = node ? node->GetComponent<Button>() : nullptr;
  if (auto* logic = LogicManager::Find<DailyMissionUILogic>())
    logic->EnqueueFirstUnlockGuideTask(static_cast<bool>(TargetButton()));
}

Ref<Button> MissionsEntrance::Target() { return TargetButton(); }

bool MissionsEntrance::IsTargetActive() {
  const Ref<Button>& button = TargetButton();
  return button && button->GetNode().ActiveInHierarchy();
}

}  // namespace purlwick
