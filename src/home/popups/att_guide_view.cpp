/*
 * Opens the guide popup and takes it from a tap to its close. Opening first postpones the next
 * showing, then hands the task to the view. The ok button pays the coins, lets them fly and closes
 * the popup through the logic, while the close button just closes it. The tracking settings open
 * after the close has finished, and only if the ok path left its flag.
 */
#include "home/popups/att_guide.h"

#include "base/debug_utility.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/sdk/zu_base.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr float kFloatSeconds = 1;
constexpr float kFloatScale = 0.6f;

}  // namespace

void ATTGuideUILogic::OpenAttGuide(const TaskItemPtr& task) {
  const int level = UserLevelDataModelManager::Instance().GetLevelId();
  // At level 60 the next showing moves to level 110, and 48 hours ahead. This is saved before the
  // popup opens, so a popup that fails to appear uses up its turn too.
  ATTGuideDataManager::Instance().SetNextShowLevelAndTime(level + ATTGuideDataManager::FirstShowLevel);
  const auto data = std::make_shared<UIDataBase>();
  data->m_TaskItem = task;
  UGUIManager::Instance().ShowUI<AttGuideUIView>(UIStringConfig::ATTGUIDE_UI, data, this,
                                                 [task](AttGuideUIView* view) {
                                                   // Without a view no OnCloseFinish will come to end
                                                   // the task.
                                                   if (!view && task) task->SetAsFinish();
                                                 });
}

void ATTGuideUILogic::CloseUI() { UGUIManager::Instance().CloseUI(UIStringConfig::ATTGUIDE_UI); }

void AttGuideUIView::GetComponent() {
  close_ = Find<Button>("BtnClose");
  ok_ = Find<Button>("BtnOk");
  message_ = Find<Label>("TextMsg");
}

void AttGuideUIView::RegisterUIEvent() {
  UGUIUtil::BindButton(ok_, this, [this] { OnOkClicked(); });
  UGUIUtil::BindButton(close_, this, [this] { OnCloseClicked(); });
}

void AttGuideUIView::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(ok_, this);
  UGUIUtil::UnbindButton(close_, this);
}

void AttGuideUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // Kept in a field so that the message, the gift label and the coins paid show the same amount.
  reward_coin_ = ConfigHelper::GetConstTabValueByKey("att_gift", 0);
  UGUIUtil::SetTerm(message_, "att_text_2", reward_coin_);
  UGUIUtil::SetText(UGUIUtil::FindChildText(Find("Gift"), "Text (Label)"), Format("x{0}", reward_coin_));
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameAttpushDlg,
                                       analyze::DlgShow::SourceEnum::SourceGameEndScr);
}

void AttGuideUIView::OnOkClicked() {
  // The first tap clears can_click_, so a second one can't pay again, and the close button stays
  // dead while the coins fly.
  if (!std::exchange(can_click_, false)) return;
  ShowTouchMask();
  // Paid before the animation starts; the flight is mere display, and cutting it short costs the
  // player nothing.
  UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, reward_coin_,
                                          analyze::PropertyChange::SourceEnum::SourceAttDlg);
  // Runs when the flight reports its end, or directly below when there is no rewards logic to play
  // one.
  auto close_to_settings = Bound(this, [this] {
    open_tracking_settings_after_close_ = true;
    if (auto* logic = LogicManager::Find<ATTGuideUILogic>()) logic->CloseUI();
  });
  if (LogicManager::Find<RewardsUILogic>()) {
    RewardFloatAnimationConfig config;
    config.StartPos = ok_ ? UGUIUtil::GetButtonPosition(ok_) : Vec2{};
    config.Duration = kFloatSeconds;
    config.Delay = 0;
    config.StartScale = config.EndScale = kFloatScale;
    config.UseFade = true;
    config.KillTarget = this;
    config.AssetScope = GetAssetScope();
    RewardsUILogic::FlyReward(ResourceIdConfig::Coin, reward_coin_, config, close_to_settings);
  } else {
    close_to_settings();
  }
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameAttyesBtn,
                                        analyze::BtnClick::SourceEnum::SourceAttDlg);
}

void AttGuideUIView::OnCloseClicked() {
  if (!can_click_) return;
  ShowTouchMask();
  if (auto* logic = LogicManager::Find<ATTGuideUILogic>()) logic->CloseUI();
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameAttnoBtn,
                                        analyze::BtnClick::SourceEnum(std::string()));
}

void AttGuideUIView::OnCloseFinish() {
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
  // Reads and clears the flag in one step, so a close without ok stops here.
  if (!std::exchange(open_tracking_settings_after_close_, false)) return;
  DebugUtility::Log("ATTGuide", "调起手机设置");
  ZuBase::OpenAppTrackingSettings();
}

}  // namespace purlwick
