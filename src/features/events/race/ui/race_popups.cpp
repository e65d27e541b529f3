/*
 * Runs the race's three popups: the reward of a round, the welcome and the help. OnInit takes the
 * data a popup was opened with, a button starts the closing, and the closing ends in
 * OnCloseFinish, where the popup finishes its queue task or hands it on; a path that missed that
 * step would leave the task open. Reward and help play their own animator when Content has one and
 * otherwise fall back to PopupBase. The reward popup can also add a further share of props after a
 * rewarded ad.
 */
#include "features/events/race/ui/race_popups.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/race/model/race_ui_logic.h"
#include "framework/audio/audio_const.h"
#include "framework/audio/audio_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

FennowFlightDataManager* Race() { return FennowFlightDataManager::BoundOrNull(); }

void Click(const char* button, const char* source) {
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum(button),
                                          analyze::BtnClick::SourceEnum(source));
}

void Dialog(const char* dialog, const char* source) {
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum(dialog),
                                         analyze::DlgShow::SourceEnum(source));
}

// The bonus counts as available only when its manager exists and is bound. The answer decides both
// the extra badge and the start point passed to the ad.
bool CanGrantBonus() {
  const auto* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  return bonus && bonus->IsBound() && bonus->CanGrantBonusNow();
}

// Null when Content or its animator is missing; the show and hide methods then use the base
// animations.
Ref<Animator> ContentAnimator(UIPanelBase& panel) {
  Ref<Node> content = panel.Find("Content");
  return content ? Ref<Animator>(content->GetComponent<Animator>()) : nullptr;
}

}  // namespace

// ---- Reward

void FennowFlightReward::GetComponent() {
  continue_ = Find<Button>("BtnContinue");
  claim_ = Find<Button>("RewardBtn");
  double_ = Find<Button>("RewardDoubleBtn");
  if (double_) {
    extra_ = double_->GetNode().FindDeep("Extra");
    Node* text = double_->GetNode().FindDeep("Text");
    double_text_ = text ? Ref<Label>(text->GetComponent<Label>()) : nullptr;
  }
  ranking_ = Find<Label>("TextRanking");
  message_ = Find<Label>("TextMsg");
  reward_root_ = Find("RewardRoot");
  reward_template_ = Find("RewardItemTemplate");
  animator_ = ContentAnimator(*this);
}

Animator* FennowFlightReward::GetViewAnimator() { return animator_.Get(); }

void FennowFlightReward::RegisterUIEvent() {
  UGUIUtil::BindButton(continue_, this, [this] {
    ShowTouchMask();
    CloseSelf();
  });
  // Claim adds no props itself: it reports the click and closes. The touch mask goes up first to
  // keep further taps out while the popup leaves.
  UGUIUtil::BindButton(claim_, this, [this] {
    Click("race_claim", "race_reward");
    ShowTouchMask();
    CloseSelf();
  });
  UGUIUtil::BindButton(double_, this, [this] { OnClickDouble(); });
  // bonus_changed_ holds the subscription while the popup listens; UnRegisterUIEvent drops it by
  // assigning an empty one.
  if (auto* bonus = DailyFirstAdBonusManager::InstanceOrNull())
    bonus_changed_ = bonus->ExtraPresentationChanged.Connect([this] { RefreshDailyFirstAdBonusExtra(); });
}

void FennowFlightReward::UnRegisterUIEvent() {
  for (const Ref<Button>& button : {continue_, claim_, double_}) UGUIUtil::UnbindButton(button, this);
  bonus_changed_ = {};
}

void FennowFlightReward::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowFlightRewardUIData>(data);
  has_double_claimed_ = false;
  const int rank = data_ ? data_->Rank : 0;
  UGUIUtil::SetText(ranking_, GetOrdinalRank(rank));
  // Any rank other than 1 to 3 gets the last text, including the 0 used when the popup has no
  // data.
  UGUIUtil::SetTerm(message_, rank == 1   ? "race_result_1"
                              : rank == 2 ? "race_result_2"
                              : rank == 3 ? "race_result_3"
                                          : "race_result_4_5");
  RefreshRewards(1);
  UGUIUtil::SetTerm(double_text_, "claim_double", RewardMultiplier);
  RefreshClaimButtons(true);
  Dialog("race_reward",
         data_ && data_->Source == FennowFlightOpenSource::Home ? "homepage_scr" : "game_end_scr");
}

void FennowFlightReward::RefreshRewards(int multiplier) {
  // This runs at opening and again after the ad, so the earlier clones are removed first;
  // otherwise two sets would lie over each other.
  for (Ref<Node>& item : items_)
    if (item) item->Destroy();
  items_.clear();
  if (!reward_root_ || !reward_template_) return;
  reward_template_->SetActive(false);
  const int total = data_ ? static_cast<int>(data_->Rewards.size()) : 0;
  reward_root_->SetActive(total > 0);
  // At most four items are drawn, and their positions depend on the drawn count, not on the total.
  const int count = std::min(total, 4);
  for (int i = 0; i < count; ++i) {
    const FennowFlightRewardItemData& reward = data_->Rewards[i];
    Node& item = Cloner::Clone(*reward_template_, reward_root_.Get());
    item.SetName(Format("RewardItem ({0})", i + 1));
    item.SetActive(true);
    item.SetAnchoredPosition(GetRewardPosition(i, count));
    item.SetLocalScale(1);
    // The multiplier changes only the number shown: a Count of 3 reads x3 at opening and x6 with a
    // multiplier of 2.
    if (Node* text = item.FindDeep("TextReward"))
      UGUIUtil::SetText(text->GetComponent<Label>(), Format("x{0}", multiplier * reward.Count));
    const std::string sprite = UserPropDataManager::GetPropPicname(reward.RewardId);
    if (!sprite.empty())
      SetScopedSprite(TextureManager::CommonSpritePath, sprite, item.GetComponent<Image>());
    items_.push_back(&item);
  }
}

// True offers claim and double, false leaves only continue. The badge is refreshed last because it
// tests whether the double button is active.
void FennowFlightReward::RefreshClaimButtons(bool show) {
  UGUIUtil::SetActive(claim_, show);
  UGUIUtil::SetActive(double_, show);
  UGUIUtil::SetActive(continue_, !show);
  RefreshDailyFirstAdBonusExtra();
}

void FennowFlightReward::RefreshDailyFirstAdBonusExtra() {
  UGUIUtil::SetActive(extra_, double_ && double_->GetNode().ActiveInHierarchy() && CanGrantBonus());
}

void FennowFlightReward::OnClickDouble() {
  if (has_double_claimed_) return;
  // A start point is given only while the daily bonus can be granted: the badge's centre, or the
  // button's position when there is no badge.
  std::optional<Vec2> fly;
  if (CanGrantBonus()) {
    if (extra_) {
      fly = extra_->WorldRect().Center();
    } else if (double_) {
      fly = double_->GetNode().Position();
    }
  }
  const bool shown = ADManager::HasInstance() &&
                     ADManager::Instance().ShowRewardAd(AdUnitIdConst::FENNOW_FLIGHT_REWARD,
                                                        Bound(this, [this] { OnVideoSuccess(); }),
                                                        Bound(this, [this] { HideTouchMask(); }),
                                                        Bound(this,
                                                              [this] {
                                                                HideTouchMask();
                                                                // Once the props are granted, the buttons must not
                                                                // go back to offering the ad.
                                                                if (has_double_claimed_)
                                                                  RefreshClaimButtons(false);
                                                              }),
                                                        fly);
  // The mask goes up only when the ad call reports success, since the ad's callbacks are what lift
  // it again. The click is reported either way.
  if (shown) ShowTouchMask(2);
  Click("race_rv_claim", "race_reward");
}

void FennowFlightReward::OnVideoSuccess() {
  // The exchange lets the grant through once, however often success is reported.
  if (std::exchange(has_double_claimed_, true)) return;
  // Only the further share is added: a Count of 3 adds 3 props, while RefreshRewards shows the
  // multiplied amount. Counts below 1 are skipped.
  if (data_)
    for (const FennowFlightRewardItemData& reward : data_->Rewards)
      if (reward.Count >= 1)
        UserPropDataManager::Instance().AddProp(reward.RewardId, reward.Count, "race_rv", true, false);
  RefreshRewards(RewardMultiplier);
  HideTouchMask();
  RefreshClaimButtons(false);
}

void FennowFlightReward::DoShowAnimation(const std::string& openAni) {
  if (!animator_) return PopupBase::DoShowAnimation(openAni);
  SetMaskVisible(PopupMaskColor().a);
  ShowTouchMask();
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(AudioConst::FENNOW_FLIGHT_REWARD);
  if (animator_->HasState("FennowFlight_come")) animator_->Play("FennowFlight_come");
  // A timer ends the opening, not the animator, so OnOpenFinish is reached even when the state is
  // missing.
  Tween::DelayedCall(this, ShowAnimationDuration, [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

void FennowFlightReward::DoHideAnimation(const std::string& closeAni) {
  if (!animator_) return PopupBase::DoHideAnimation(closeAni);
  ShowTouchMask();
  if (animator_->HasState("FennowFlight_out")) animator_->Play("FennowFlight_out");
  Tween::DelayedCall(this, HideAnimationDuration, [this] {
    OnCloseFinish();
    HideTouchMask();
  });
}

void FennowFlightReward::OnCloseFinish() {
  // The callback is emptied before it runs, so it cannot run twice if closing is reached again
  // from inside it. It runs before the task is finished.
  if (data_ && data_->OnClosed) std::exchange(data_->OnClosed, nullptr)();
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

// ---- Welcome

void FennowFlightWelcome::GetComponent() {
  close_ = Find<Button>("BtnClose");
  play_ = Find<Button>("ButtonToGame");
  // The end time is looked up anew at each read, so the countdown follows the current round;
  // without a race manager it reads 0.
  countdown_.Bind(Find<Label>("Texttime"), []() -> std::optional<int64_t> {
    FennowFlightDataManager* race = Race();
    return race ? race->CurRace().endTime : 0;
  });
}

void FennowFlightWelcome::RegisterUIEvent() {
  UGUIUtil::BindButton(close_, this, [this] {
    ShowTouchMask();
    CloseSelf();
    Click("race_welcome_close", "race_welcome");
  });
  // The period is running already: play only closes.
  UGUIUtil::BindButton(play_, this, [this] {
    ShowTouchMask();
    CloseSelf();
    Click("race_welcome_go", "race_welcome");
  });
}

void FennowFlightWelcome::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(close_, this);
  UGUIUtil::UnbindButton(play_, this);
}

void FennowFlightWelcome::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<FennowFlightWelcomeUIData>(data);
  // Both settlement sources, and a popup without data, are reported as opened from the game end.
  Dialog("race_welcome",
         data_ && data_->Source == FennowFlightWelcomeSource::Home ? "homepage_scr" : "game_end_scr");
  countdown_.Restart();
}

void FennowFlightWelcome::OnUpdate() {
  PopupBase::OnUpdate();
  countdown_.Tick();
}

void FennowFlightWelcome::OnCloseFinish() {
  if (data_ && data_->OpenMainAfterClose) {
    // The first period: the race screen takes the task over.
    std::function<void()> closed = std::exchange(data_->OnClosed, nullptr);
    data_->m_TaskItem = nullptr;
    PopupBase::OnCloseFinish();
    if (closed) closed();
    return;
  }
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

// ---- Help

void FennowFlightHelpView::GetComponent() {
  continue_ = Find<Button>("ButtonContinue");
  animator_ = ContentAnimator(*this);
}

Animator* FennowFlightHelpView::GetViewAnimator() { return animator_.Get(); }

void FennowFlightHelpView::RegisterUIEvent() {
  // Closing goes through the UI logic instead of CloseSelf; when that logic is not found, the tap
  // is only logged.
  UGUIUtil::BindButton(continue_, this, [] {
    DebugUtility::Log("FennowFlightHelp", "点击 Help Continue");
    if (auto* logic = LogicManager::Find<FennowFlightUILogic>()) logic->CloseHelp();
  });
}

void FennowFlightHelpView::UnRegisterUIEvent() { UGUIUtil::UnbindButton(continue_, this); }

void FennowFlightHelpView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  // Data and task may both be null; the log then shows empty strings in place of the name and id.
  const TaskItemBase* task = data ? data->m_TaskItem.get() : nullptr;
  DebugUtility::Log("FennowFlightHelp", Format("Help UI 初始化，task={0}#{1}", task ? task->Name() : "",
                                               task ? std::to_string(task->CheckTaskID()) : ""));
}

void FennowFlightHelpView::DoShowAnimation(const std::string& openAni) {
  if (!animator_) return PopupBase::DoShowAnimation(openAni);
  SetMaskVisible(PopupMaskColor().a);
  ShowTouchMask();
  if (animator_->HasState("MissionsHelp_come")) animator_->Play("MissionsHelp_come");
  // The wait of 0.87 seconds runs whether or not the state exists, so the mask is lifted and the
  // opening completed in both cases.
  Tween::DelayedCall(this, 0.87f, [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

void FennowFlightHelpView::DoHideAnimation(const std::string& closeAni) {
  if (!animator_) return PopupBase::DoHideAnimation(closeAni);
  ShowTouchMask();
  if (animator_->HasState("MissionsHelp_out")) animator_->Play("MissionsHelp_out");
  // The background fades over the same 0.27 seconds as the closing timer, so it has faded out by
  // the time the popup finishes closing.
  Tween::Value(this, PopupMaskColor().a, 0, 0.27f, [this](float alpha) { SetMaskVisible(alpha); });
  Tween::DelayedCall(this, 0.27f, [this] {
    OnCloseFinish();
    HideTouchMask();
  });
}

void FennowFlightHelpView::OnCloseFinish() {
  DebugUtility::Log("FennowFlightHelp", "Help UI 关闭完成，准备结束任务");
  TaskSetAsFinish();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
