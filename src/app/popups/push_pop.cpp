/*
 * Offers the notification permission before a level starts, with a small gift for granting it.
 * TryShowPushPop takes over the action that enters the level and keeps it pending while the prompt
 * is up. Closing the prompt, a failed load, a refusal and the end of the reward display all lead
 * to RunPendingAction, so the level starts whichever way the prompt ends.
 */
#include "app/popups/push_pop.h"

#include "base/debug_utility.h"
#include "framework/device/push_module.h"
#include "framework/storage/storage_manager.h"
#include "framework/storage/version_mgr.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PushModel";
constexpr int kRewardMagnets = 1;
constexpr int kRewardCoins = 100;

}  // namespace

bool PushPopUILogic::IsDue(int level_one_based) {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  PushModule* push = ModuleManager::FindModule<PushModule>();
  // Not due for players whose first version is below 1.0.0, nor before the configured level; if
  // that were 5, level 4 is too early and 5 is due. A missing record or push module also means not
  // due.
  return VersionMgr::HasInstance() && !VersionMgr::Instance().IsFirstVersionLessThan("1.0.0") &&
         level_one_based >= ConfigHelper::GetConstTabValueByKey("push_show") && record &&
         !record->PurlwickShownPushPermissionIntroPop && push && push->CanPresentPushPermissionUi() &&
         !push->HasPushPermission();
}

bool PushPopUILogic::TryShowPushPop(int level_one_based, Action try_start_entry) {
  auto* logic = LogicManager::Find<PushPopUILogic>();
  // On false the action has not run and is dropped here, so the caller has to enter the level
  // itself; on true the prompt will run it.
  if (!logic || !IsDue(level_one_based)) return false;
  UserLevelDataModelManager& levels = UserLevelDataModelManager::Instance();
  // Recorded and saved before the panel opens, so the prompt is offered once even if the panel
  // then fails to load.
  levels.LevelData()->PurlwickShownPushPermissionIntroPop = true;
  levels.SaveData();
  logic->OpenUI(std::move(try_start_entry));
  return true;
}

void PushPopUILogic::OpenUI(Action on_done) {
  pending_ = std::move(on_done);
  // A prompt that cannot open must not hold the level's entry up.
  const auto on_loaded = [this](PushPopUIView* view) {
    if (!view) RunPendingAction();
  };
  UGUIManager::Instance().ShowUI<PushPopUIView>(UIStringConfig::PUSH_POP, nullptr, this, on_loaded, "come");
}

void PushPopUILogic::CloseUI() {
  UGUIManager::Instance().CloseUI(UIStringConfig::PUSH_POP, "out");
  RunPendingAction();
}

void PushPopUILogic::RunPendingAction() {
  // Emptied before the call, so the action runs once however many paths lead here, and it may
  // itself set a new pending one.
  if (const Action action = std::exchange(pending_, nullptr)) action();
}

void PushPopUILogic::OnOkRequestPermissionThenReward() {
  DebugUtility::Log(kTag, "OnOkRequestPermissionThenReward");
  // A flow that is already held keeps a second tap from asking, and rewarding, twice.
  if (!permission_flow_) permission_flow_ = StartRoutine(this, RequestPermissionThenMaybeReward());
}

Task<> PushPopUILogic::RequestPermissionThenMaybeReward() {
  DebugUtility::Log(kTag, "CoRequestPermissionThenMaybeReward");
  UGUIManager& ui = UGUIManager::Instance();
  // The close button would start the level in the middle of the request, so both buttons are off
  // while it runs.
  if (auto* view = ui.GetUIPanelItem<PushPopUIView>(UIStringConfig::PUSH_POP))
    view->SetPushPopButtonsInteractable(false);
  const Ref<PushModule> push = ModuleManager::FindModule<PushModule>();
  if (!push) {
    DebugUtility::Log(kTag, "CoRequestPermissionThenMaybeReward2");
    // With nothing to ask, the prompt closes and the level starts without a gift.
    co_return CloseUI();
  }

  DebugUtility::Log(kTag, "CoRequestPermissionThenMaybeReward3");
  co_await push->RequestNotificationPermissionForUiRoutine();
  // Closes the panel only. The CloseUI of this class would also run the pending action, and the
  // level would start before the reward is given and shown.
  ui.CloseUI(UIStringConfig::PUSH_POP);
  if (!push->HasPushPermission()) co_return RunPendingAction();

  {
    // The scope covers both gifts and ends before the display. They are added first, so the player
    // has them whether or not the display appears.
    const SaveTogether together;
    UserPropDataManager::Instance().AddProp(ResourceIdConfig::PurlwickMagnet, kRewardMagnets, "push_gift");
    UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, kRewardCoins, "push_gift");
  }
  if (!present_rewards) co_return RunPendingAction();
  // The two lists go by position: 1 magnet and 100 coins. The level starts when the display calls
  // back.
  present_rewards({ResourceIdConfig::PurlwickMagnet, ResourceIdConfig::Coin}, {kRewardMagnets, kRewardCoins},
                  Bound(this, [this] { RunPendingAction(); }));
}

void PushPopUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  UGUIUtil::SetNativeSize(Find<Image>("Content/Title"));
  close_button_ = BindButton("Content/CloseBtn", [] { LogicManager::Find<PushPopUILogic>()->CloseUI(); });
  ok_button_ = BindButton("Content/OkBtn",
                          [] { LogicManager::Find<PushPopUILogic>()->OnOkRequestPermissionThenReward(); });
}

void PushPopUIView::SetPushPopButtonsInteractable(bool interactable) {
  UGUIUtil::SetInteractable(close_button_, interactable);
  UGUIUtil::SetInteractable(ok_button_, interactable);
}

}  // namespace purlwick
