/*
 * Shows one batch of chest rewards and offers to double its props in return for a rewarded ad.
 * GetComponent finds the nodes, then OnInit binds the buttons and has InitData fill the slots,
 * choose the buttons and sum the shown props into reward_dic_. Showing or collecting the batch
 * grants nothing here; the props are added only in the ad's success callback. Every button but the
 * double one just closes the popup, and OnDelete then runs the m_Action callback as its last step.
 */
#include "features/journey/ui/journey_complete_box_pop.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/app_events.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "JourneyCompleteBoxPop";
constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites";

// Papers, and props without a positive id and count, fail this test, so they neither enter
// reward_dic_ nor have their text doubled.
bool IsItem(const JourneyRewardItem& reward) {
  return reward.Type == JourneyRewardType::Prop && reward.PropId > 0 && reward.Count > 0;
}

// A manager that does not exist or is not bound counts as no bonus. It is asked again at the
// click, so the answer can differ from the one that showed the extra badge.
bool CanGrantBonusNow() {
  const auto* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  return bonus && bonus->IsBound() && bonus->CanGrantBonusNow();
}

}  // namespace

Animator* JourneyCompleteBoxPop::GetViewAnimator() { return GetNode().GetComponent<Animator>(); }

void JourneyCompleteBoxPop::GetComponent() {
  reward_button_ = Find<Button>("RewardBtn");
  double_button_ = Find<Button>("RewardDoubleBtn");
  if (double_button_) {
    double_extra_ = UGUIUtil::FindChildObject(double_button_, "Extra");
    double_label_ = UGUIUtil::FindChildText(double_button_, "Text");
  }
  close_button_ = Find<Button>("CloseBtn");
  // InitData moves this button, so the authored position is kept here as the fixed point to reset
  // to and to offset from.
  if (reward_button_) reward_button_default_position_ = reward_button_->GetNode().LocalPosition();
  slots_.clear();
  for (int n = 1; n <= MaxRewardSlotCount; ++n) {
    const Ref<Node> root = Find(Format("Reward0{0}", n));
    if (!root) {
      // A missing slot is skipped, so slots_ can be shorter than MaxRewardSlotCount and its index
      // need not match the node's number: without Reward02, slots_[1] is Reward03.
      DebugUtility::LogError(kTag, Format("Reward slot Reward0{0} is missing.", n));
      continue;
    }
    RewardSlot slot{root, UGUIUtil::FindChildImage(root, Format("Reward{0}Icon", n)),
                    UGUIUtil::FindChildText(root, Format("Reward{0}Text", n)), std::nullopt};
    // An incomplete slot is still kept, which is why its icon and count are tested before use
    // further down.
    if (!slot.icon || !slot.count)
      DebugUtility::LogError(kTag, Format("Reward0{0} is missing its icon or count text.", n));
    slots_.push_back(slot);
  }
}

void JourneyCompleteBoxPop::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  ui_data_ = Data<JourneyCompleteBoxPopUIData>();
  UGUIUtil::BindButton(reward_button_, this, [this] { OnClickRewardBtn(); });
  UGUIUtil::BindButton(double_button_, this, [this] { OnClickRewardDoubleBtn(); });
  UGUIUtil::BindButton(close_button_, this, [this] { CloseSelf(); });
  InitData();
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameJourneyBox,
                                       analyze::DlgShow::SourceEnum::SourceJourneyEndScr);
}

// Needs slots_ and the default button position from GetComponent, and ui_data_ from OnInit.
// Without data the list of valid rewards stays empty and the popup ends up with just its close
// button.
void JourneyCompleteBoxPop::InitData() {
  reward_dic_.clear();
  ad_request_pending_ = false;
  UGUIUtil::SetTerm(double_label_, "claim_double", 2);
  if (close_button_) close_button_->GetNode().SetActive(false);
  if (reward_button_) reward_button_->GetNode().SetLocalPosition(reward_button_default_position_);
  UGUIUtil::SetInteractable(double_button_, true);

  std::vector<JourneyRewardItem> valid;
  if (ui_data_) {
    for (const JourneyRewardItem& item : ui_data_->RewardBatch.Items)
      if (item.IsValid()) valid.push_back(item);
  }
  // Rewards beyond this number are dropped from the doubling too, because reward_dic_ is filled in
  // the slot loop: four valid rewards on three slots show and sum the first three.
  const size_t shown = std::min({valid.size(), slots_.size(), static_cast<size_t>(MaxRewardSlotCount)});
  for (size_t i = 0; i < slots_.size(); ++i) {
    RewardSlot& slot = slots_[i];
    slot.reward = i < shown ? std::optional(valid[i]) : std::nullopt;
    slot.root->SetActive(slot.reward.has_value());
    if (!slot.reward) continue;
    const JourneyRewardItem& reward = *slot.reward;
    std::string sprite;
    if (IsItem(reward)) {
      // Two slots with the same prop merge into one entry: counts of 2 and 3 make a single grant
      // of 5.
      reward_dic_[reward.PropId] += reward.Count;
      sprite = UserPropDataManager::GetPropPicname(reward.PropId);
    } else if (reward.Type == JourneyRewardType::Paper) {
      sprite = PaperRewardIconName;
    }
    if (slot.icon && !sprite.empty()) {
      slot.icon->SetEnabled(true);
      SetScopedSprite(kCommonAtlas, sprite, slot.icon);
    }
    UGUIUtil::SetText(slot.count, "x" + ToText(reward.Count));
  }
  // The shown slots: one in the middle, two side by side, three in a triangle.
  const std::vector<std::vector<Vec2>> layouts{
      {{0, 0}},
      {{-RewardTwoHorizontalOffset, 0}, {RewardTwoHorizontalOffset, 0}},
      {{0, RewardThreeVerticalOffset},
       {-RewardThreeHorizontalOffset, -RewardThreeVerticalOffset},
       {RewardThreeHorizontalOffset, -RewardThreeVerticalOffset}}};
  // With nothing shown, shown - 1 would wrap around to a huge index. Two rewards read layouts[1],
  // the side-by-side pair.
  if (shown > 0) {
    for (size_t i = 0; i < shown; ++i) slots_[i].root->SetAnchoredPosition(layouts[shown - 1][i]);
  }
  const int main_level = UserLevelDataModelManager::Instance().GetLevelId();
  // The level before the current one is compared: with a constant of 10 the offer starts at level
  // id 11. A batch of papers alone leaves reward_dic_ empty and gets no offer.
  const bool offered =
      main_level - 1 >= ConfigHelper::GetConstTabValueByKey("chest_video_start") && !reward_dic_.empty();
  UGUIUtil::SetActive(double_button_, offered);
  UGUIUtil::SetActive(reward_button_, shown > 0);
  // Without the double button the collect button stands alone and shifts by 250. The shift starts
  // from the stored default, so running InitData again does not add it twice.
  if (!offered && shown > 0 && reward_button_)
    reward_button_->GetNode().SetLocalPosition(reward_button_default_position_ + Vec2{0, 250});
  if (shown == 0) {
    UGUIUtil::SetActive(double_button_, false);
    UGUIUtil::SetActive(close_button_, true);
  }
  // Comes last because it reads whether the double button is active, which the lines above decide.
  RefreshDailyFirstAdBonusExtra();
}

void JourneyCompleteBoxPop::RefreshDailyFirstAdBonusExtra() {
  UGUIUtil::SetActive(double_extra_,
                      double_button_ && double_button_->GetNode().ActiveInHierarchy() && CanGrantBonusNow());
}

// Touches stay masked until the end step has run. If the animator or its state is missing, that
// step runs at once, so OnOpenFinish is reached either way.
void JourneyCompleteBoxPop::DoShowAnimation(const std::string&) {
  ShowTouchMask();
  SetMaskVisible(0);
  SetContentVisible(1, 1, 0);
  Animator* animator = GetViewAnimator();
  const auto end = [this] {
    open_timer_ = nullptr;
    // The animator is looked up again because this step may run a whole clip after the pointer
    // above was taken.
    if (Animator* now = GetViewAnimator()) now->SetEnabled(false);
    OnOpenFinish();
    HideTouchMask();
  };
  if (!animator || !animator->HasState(OpenAnimationState)) return end();
  animator->SetEnabled(true);
  animator->Play(OpenAnimationState);
  animator->Advance(0);
  AudioManager::Instance().PlaySound(AudioConst::CHEST_DROP);
  open_timer_ = timers.Delay(animator->ClipLength(OpenAnimationState, OpenAnimationFallback), end);
}

// There is no closing clip, so the close finishes immediately.
void JourneyCompleteBoxPop::DoHideAnimation(const std::string&) { OnCloseFinish(); }

void JourneyCompleteBoxPop::OnClickRewardBtn() {
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyBoxCollect,
                                        analyze::BtnClick::SourceEnum::SourceJourneyBox);
  CloseSelf();
}

// The pending flag turns away a second click while an ad request is open; a request that ends
// without success makes the button clickable again.
void JourneyCompleteBoxPop::OnClickRewardDoubleBtn() {
  if (ad_request_pending_) return;
  ad_request_pending_ = true;
  UGUIUtil::SetInteractable(double_button_, false);
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyBoxDouble,
                                        analyze::BtnClick::SourceEnum::SourceJourneyBox);
  // Stays empty unless the daily bonus can be granted now; otherwise it is the centre of the extra
  // badge, or the button's position if there is no badge.
  std::optional<Vec2> fly_start;
  if (CanGrantBonusNow()) {
    if (double_extra_) {
      fly_start = double_extra_->TransformPoint(double_extra_->LocalRect().Center());
    } else if (double_button_) {
      fly_start = double_button_->GetNode().Position();
    }
  }
  // The grant belongs to the ad's answer, not to the popup: it happens even once the popup has gone.
  auto pending = std::make_shared<bool>(true);
  const Ref<JourneyCompleteBoxPop> self(this);
  // A copy, so the grant does not read the popup's own map after the popup has gone.
  const std::map<int, int> rewards = reward_dic_;
  // Returns true for the first answer only. The flag is shared because each of the three callbacks
  // holds its own copy of this lambda; whichever comes first clears it for the others, so the
  // props cannot be granted twice.
  const auto end_request = [pending, self] {
    if (!*pending) return false;
    *pending = false;
    if (self) self->ad_request_pending_ = false;
    return true;
  };
  ADManager::Instance().ShowRewardAd(
      AdUnitIdConst::JOURNEY_BOX_REWARD,
      [end_request, rewards, self] {
        if (!end_request()) return;
        for (const auto& [item, count] : rewards)
          if (count >= 1)
            UserPropDataManager::Instance().AddProp(
                item, count, analyze::PropertyChange::SourceEnum::SourceLevelChestVideo);
        // Only the display depends on the popup still being there; the grant above has already
        // been made.
        if (self && !self->IsDelete()) self->ShowDoubleSuccess();
      },
      [end_request, self] {
        // end_request stands first in the condition so that the request is closed even when the
        // popup no longer exists.
        if (end_request() && self && !self->IsDelete()) UGUIUtil::SetInteractable(self->double_button_, true);
      },
      [end_request, self] {
        if (end_request() && self && !self->IsDelete()) UGUIUtil::SetInteractable(self->double_button_, true);
      },
      fly_start);
}

// Each prop slot shows twice its own count, so "x3" becomes "x6", while the ad added reward_dic_
// once. Papers keep their text. Afterwards the close button replaces the other two.
void JourneyCompleteBoxPop::ShowDoubleSuccess() {
  for (const RewardSlot& slot : slots_) {
    if (!slot.reward || !IsItem(*slot.reward) || !slot.count) continue;
    UGUIUtil::SetText(slot.count, "x" + ToText(slot.reward->Count * 2));
    const Ref<Node> text(&slot.count->GetNode());
    tweens_.push_back(Tween::Sequence(this)
                          .Append(Tween::Scale(text, 1.3f, 0.3f).SetEase(Ease::OutBack))
                          .Append(Tween::Scale(text, 1, 0.3f).SetEase(Ease::InBack)));
  }
  UGUIUtil::SetActive(close_button_, true);
  UGUIUtil::SetActive(reward_button_, false);
  UGUIUtil::SetActive(double_button_, false);
  RefreshDailyFirstAdBonusExtra();
}

void JourneyCompleteBoxPop::OnDelete() {
  UGUIUtil::UnbindButton(reward_button_, this);
  UGUIUtil::UnbindButton(double_button_, this);
  UGUIUtil::UnbindButton(close_button_, this);
  // The callback is moved out before ui_data_ is dropped, and the exchange leaves an empty one
  // behind, so it cannot run a second time from the same data.
  std::function<void()> callback = ui_data_ ? std::exchange(ui_data_->m_Action, nullptr) : nullptr;
  ui_data_ = nullptr;
  // The label tweens are stopped before the base class tears the popup down.
  for (const Tween& tween : std::exchange(tweens_, {})) tween.Kill();
  PopupBase::OnDelete();
  DebugUtility::Log("Journey",
                    Format("Journey chest popup deleted. callbackFound={0}", callback ? "True" : "False"));
  // Runs last, from a local copy, so it touches no member of the popup after the teardown.
  if (callback) callback();
}

}  // namespace purlwick
