/*
 * Draws the collect event's entry on the home screen and answers taps on it. OnHomeInit brings the
 * event's period up to date and then calls OnInit, which finds the parts, binds the button and
 * draws a first state. RefreshState picks one of the looks from the data manager and records it in
 * icon_state_, which OnClickIcon later reads to decide what a tap does. RefreshState can hide the
 * bar but does not reveal it; that is left to PlayEnternceAnim, which relies on the flags set
 * before it.
 */
#include "features/events/collect/ui/collect_entrance.h"

#include <algorithm>

#include "app/popups/toast.h"
#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/text/localization.h"
#include "engine/ui/slider.h"
#include "features/events/collect/model/collect_data.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

// Fetched anew at each use and not stored, so a manager that goes away or is unbound shows up as
// null here.
CollectDataManager* Collect() { return CollectDataManager::BoundOrNull(); }

std::string RemainingTime(const CollectDataManager& collect) {
  // An end time already past counts as 0, so the text does not show a negative time before the
  // next refresh.
  return TimerUtil::FormatActivityTime(
      std::max<int64_t>(0, collect.GetEndTime() - TimeUtility::LocalTimeStamp()));
}

Ref<Label> FirstText(Node* root, std::initializer_list<std::string_view> names) {
  // The order of the names is the order of preference: a later name is tried only when the earlier
  // ones are not found.
  for (std::string_view name : names)
    if (const Ref<Label> label = UGUIUtil::FindChildText(root, name)) return label;
  return nullptr;
}

}  // namespace

void CollectEntrance::OnHomeInit(Node& home) {
  // The period is checked before the bar is drawn: it may begin the first period or roll an ended one over.
  if (CollectDataManager* collect = Collect()) {
    // Without the logic object the check still runs, with NONE as the level's chip type.
    const auto* logic = LogicManager::Find<CollectUILogic>();
    collect->CheckActive(CollectHooks::CanOpenFeature(CollectUILogic::HotUpdateFeatureId),
                         logic ? logic->GetCurrentLevelCollectChipType() : CollectChipType::NONE);
  }
  const auto* panel = home.GetComponent<UIPanelBase>();
  OnInit(UGUIUtil::FindDeepChild(&home, NodeName).Get(), panel ? panel->GetAssetScope() : nullptr);
}

void CollectEntrance::OnInit(Node* node, std::shared_ptr<AssetScope> scope) {
  // A second call before OnDelete does nothing, so the button is not bound again and the found
  // parts are kept.
  if (!node || is_init_) return;
  is_init_ = true;
  is_delete_ = false;
  node_ = node;
  scope_ = std::move(scope);
  // Remembered from this moment and not asked again: the reveal in PlayEnternceAnim is decided by
  // whether the resources were ready when the bar was set up.
  resource_ready_at_init_ = CollectUILogic::IsResourceReady();

  button_ = node->GetComponent<Button>();
  if (!button_) button_ = UGUIUtil::FindChildButton(node, "Bar");
  time_node_ = UGUIUtil::FindPathOrDeepChild(node, {"ImageTime", "Img_Time", "TextTime", "Text_Time"});
  // The label is looked for inside the time node first, then over the whole bar, which also covers
  // a layout where the time node is itself the label.
  time_text_ = UGUIUtil::FindChildText(time_node_ ? time_node_.Get() : node, "Text_Time");
  if (!time_text_) time_text_ = FirstText(node, {"TextTime", "Text_Time"});
  lock_image_ = UGUIUtil::FindChildTransform(node, "ImageLock");
  unlock_text_ = UGUIUtil::FindChildText(node, "TextUnlock");
  reward_icon_ = UGUIUtil::FindChildImage(node, "ImageReward");
  chip_icon_ = UGUIUtil::FindChildImage(node, "CollectTarget");
  finish_ = UGUIUtil::FindChildTransform(node, "Finish");
  reward_count_text_ = UGUIUtil::FindChildText(finish_ ? finish_.Get() : node, "Num");
  progress_text_ = FirstText(node, {"TextProgress", "Text_Time2"});
  next_challenge_text_ = UGUIUtil::FindChildText(node, "TextNextChallenge");
  reward_text_ = UGUIUtil::FindChildText(node, "TextReward");
  slider_node_ = UGUIUtil::FindChildTransform(node, "Slider");
  slider_ = slider_node_ ? slider_node_->GetComponent<Slider>() : nullptr;
  slider_background_ = UGUIUtil::FindChildTransform(node, "Background");
  gift_ = UGUIUtil::FindChildTransform(node, "Gift");

  // Any binding of this object is dropped before the new one is made, so one tap cannot run the
  // handler twice.
  UGUIUtil::UnbindButton(button_, this);
  UGUIUtil::BindButton(button_, this, [this] { OnClickIcon(); });
  // The bar starts hidden and waits for home's entrance animation. RefreshState then fills in its
  // content and sets is_show_entrance_ without showing it.
  node->SetActive(false);
  RefreshState();
}

void CollectEntrance::OnHomeAnimation(std::string_view state) {
  if (!node_ || !node_->GetComponent<Animator>()) return;
  // Any state other than HomeEnterState counts as home leaving and plays the exit animation.
  PlayEnternceAnim(state == HomeEnterState);
}

void CollectEntrance::PlayEnternceAnim(bool is_show) {
  if (!node_) return;
  const Ref<Animator> animator = node_->GetComponent<Animator>();
  if (!is_show) {
    if (animator) AnimationUtil::PlayAnimator(animator, "out", 0);
    return;
  }
  // is_show_entrance_ comes from the latest RefreshState, so a refresh has to come before the
  // entrance for the bar to appear.
  if (!CollectUILogic::ShouldRevealHomeCollectBar(is_show_entrance_, resource_ready_at_init_)) return;
  // The node is switched on before its animator is played, and the update by 0 then applies the
  // first frame at once, so the bar is not drawn in its old pose.
  node_->SetActive(true);
  if (!animator) return;
  AnimationUtil::PlayAnimator(animator, "come", 0);
  AnimationUtil::UpdateAnimator(animator, 0);
}

// The checks run from the broadest to the narrowest: no event or a closed test, an entrance not to
// be shown, a level too low, a period already done, and last the running event. An event that
// becomes available while home is open appears only at the next entrance animation.
void CollectEntrance::RefreshState() {
  if (!is_init_ || is_delete_ || !node_) return;
  CollectDataManager* collect = Collect();
  if (!collect || !CollectDataManager::AbIsOpen()) {
    icon_state_ = IconState::Lock;
    is_show_entrance_ = false;
    node_->SetActive(false);
    return;
  }
  is_show_entrance_ = collect->IsShowActEntrence();
  if (!is_show_entrance_) {
    icon_state_ = IconState::Lock;
    node_->SetActive(false);
    return;
  }
  const std::string chip = CollectDataManager::GetCollectChipName(collect->GetEntryChipType());
  UGUIUtil::SetActive(chip_icon_, !chip.empty());
  if (!chip.empty() && chip_icon_)
    TextureManager::Instance().SetScopedSprite(TextureManager::CommonChipsSpriteAtlasPath, chip, chip_icon_,
                                               scope_, true);
  if (!collect->IsUnlock()) return ShowLocked();
  if (collect->IsNextChallenge()) return ShowNextChallenge();
  ShowRunning();
}

// Switches the parts that depend on the look alone; texts and values are filled in by the caller.
// UnLock is the look that shows the padlock and the required level, while Lock stands for a hidden
// bar and is not passed here.
void CollectEntrance::SetLook(IconState look) {
  icon_state_ = look;
  const bool locked = look == IconState::UnLock;
  const bool running = look == IconState::Runing;
  const bool finished = look == IconState::Finish;
  UGUIUtil::SetActive(lock_image_, locked);
  UGUIUtil::SetActive(unlock_text_, locked);
  UGUIUtil::SetActive(time_node_, running);
  UGUIUtil::SetActive(progress_text_, running);
  UGUIUtil::SetActive(reward_text_, running);
  UGUIUtil::SetActive(next_challenge_text_, finished);
  UGUIUtil::SetActive(finish_, finished);
  // The gift is switched off here but not on in the other branch, because whether it shows then
  // depends on the look and the reward: ShowLocked hides it and ShowReward decides for itself.
  if (finished) {
    UGUIUtil::SetActive(gift_, false);
    UGUIUtil::SetActive(slider_node_, false);
    UGUIUtil::SetActive(slider_background_, false);
  } else {
    UGUIUtil::SetActive(slider_node_, true);
    UGUIUtil::SetActive(slider_background_, true);
  }
}

void CollectEntrance::ShowLocked() {
  SetLook(IconState::UnLock);
  UGUIUtil::SetText(unlock_text_,
                    Format(Localization::Get("collect_unlock_level"), CollectDataManager::UnlockLevel()));
  UGUIUtil::SetText(progress_text_, "");
  UGUIUtil::SetText(reward_count_text_, "");
  UGUIUtil::SetActive(reward_icon_, false);
  UGUIUtil::SetActive(gift_, false);
  if (slider_) slider_->SetValueWithoutNotify(0);
}

void CollectEntrance::ShowNextChallenge() {
  SetLook(IconState::Finish);
  // Collect() is used without a check because RefreshState, which calls this, has just found it
  // non-null. The same holds for ShowRunning and ShowReward.
  UGUIUtil::SetText(next_challenge_text_,
                    Format(Localization::Get("collect_next_challenge"), RemainingTime(*Collect())));
  UGUIUtil::SetText(progress_text_, "");
  if (slider_) slider_->SetValueWithoutNotify(0);
}

void CollectEntrance::ShowRunning() {
  SetLook(IconState::Runing);
  const CollectDataManager& collect = *Collect();
  UGUIUtil::SetText(time_text_, RemainingTime(collect));
  const std::optional<CollectRewardData> reward = collect.GetCurReward();
  // A current reward sets the need; without one the manager's own figure is used.
  const int need = reward ? std::max(0, reward->NeedChip) : collect.GetNeedChip();
  const bool done = collect.IsAllDone();
  // Once everything is done the count is shown as the full need, whatever chips are held.
  // Otherwise 4 chips toward 10 give 4/10 and a slider at 0.4, and 12 chips toward 10 are capped
  // at 10/10.
  const int count = done ? need : std::clamp(collect.ChipCount(), 0, need);
  // A need below 1 cannot be divided by, so the slider is then either full, when all is done, or
  // empty.
  const float progress = need < 1
                             ? (done ? 1.f : 0.f)
                             : std::clamp(static_cast<float>(count) / static_cast<float>(need), 0.f, 1.f);
  UGUIUtil::SetText(progress_text_, Format("{0}/{1}", count, need));
  if (slider_) slider_->SetValueWithoutNotify(progress);
  ShowReward();
}

void CollectEntrance::ShowReward() {
  const std::optional<CollectRewardData> reward = Collect()->GetCurReward();
  if (!reward) {
    UGUIUtil::SetActive(reward_icon_, false);
    UGUIUtil::SetActive(gift_, false);
    UGUIUtil::SetText(reward_count_text_, "");
    return;
  }
  // An endless step shows its chest, picked by the chest id, with a fixed count of one in place of
  // an item and its amount.
  if (reward->IsEndless) {
    UGUIUtil::SetActive(reward_icon_, true);
    UGUIUtil::SetActive(gift_, true);
    if (reward_icon_)
      TextureManager::Instance().SetScopedSprite(
          TextureManager::CollectHatSpriteAtlasPath,
          Format("{0}{1}", CollectConst::EndlessChestSpritePrefix, reward->EndlessChestId), reward_icon_,
          scope_, true);
    UGUIUtil::SetText(reward_count_text_, "x1");
    UGUIUtil::SetText(reward_text_, "x1");
    return;
  }
  if (reward->Items.empty()) return;
  const CollectRewardItemData& item = reward->Items.front();
  const std::string icon = UserPropDataManager::GetPropPicname(item.ItemId);
  UGUIUtil::SetActive(reward_icon_, !icon.empty());
  if (!icon.empty() && reward_icon_)
    TextureManager::Instance().SetScopedSprite(TextureManager::CommonSpritePath, icon, reward_icon_, scope_,
                                               true);
  UGUIUtil::SetActive(gift_, true);
  const std::string count = Format("x{0}", item.Count);
  UGUIUtil::SetText(reward_count_text_, count);
  UGUIUtil::SetText(reward_text_, count);
}

void CollectEntrance::OnClickIcon() {
  if (!is_init_ || is_delete_) return;
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameCollectEnter,
                                        analyze::BtnClick::SourceEnum::SourceHomepageScr);
  const CollectDataManager* collect = Collect();
  // The tap follows the look last drawn, not a fresh query, so it matches what the player sees.
  // The hidden state has nothing to answer.
  switch (icon_state_) {
    case IconState::Lock: return;
    case IconState::UnLock:
      return ToastUILogic::ShowMsg(
          Format(Localization::Get("collect_unlock_toast"), CollectDataManager::UnlockLevel()), false);
    case IconState::Finish:
      // The manager may have gone since the last refresh, and without it there is no remaining
      // time to tell.
      if (collect)
        ToastUILogic::ShowMsg(Format(Localization::Get("collect_next_starts_toast"), RemainingTime(*collect)),
                              false);
      return;
    case IconState::Runing:
      if (auto* logic = LogicManager::Find<CollectUILogic>()) logic->OpenCollectUI();
      return;
  }
}

void CollectEntrance::OnDelete() {
  if (!is_init_) return;
  // Clearing is_init_ lets OnInit set the bar up again, while is_delete_ stops refreshes and taps
  // until then.
  is_init_ = false;
  is_delete_ = true;
  // Unbinding needs the button, so it comes before the reference is dropped.
  UGUIUtil::UnbindButton(button_, this);
  button_ = nullptr;
  slider_ = nullptr;
  scope_.reset();
  resource_ready_at_init_ = false;
  time_node_ = lock_image_ = finish_ = slider_node_ = slider_background_ = gift_ = nullptr;
  time_text_ = unlock_text_ = reward_count_text_ = progress_text_ = next_challenge_text_ = reward_text_ =
      nullptr;
  reward_icon_ = chip_icon_ = nullptr;
}

}  // namespace purlwick
