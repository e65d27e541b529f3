/*
 * Runs the popup in which the player opens one of three pinatas, and the HUD basket that shows
 * collected ones arriving. In the popup the first tap fixes which reward lies in which slot and
 * opens that slot; a rewarded video then opens the other two. The popup's delays share a timer
 * group, which has to be set up before the opening animation and is destroyed with the popup. The
 * basket flies a copy of its icon along a curve, then updates its count and completes a source
 * that callers can wait on. A new flight or board first stops the old one and releases its
 * waiters.
 */
#include "features/shop/ui/pinata_views.h"

#include <algorithm>

#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "engine/animation/components.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

constexpr char kAdPlacement[] = "pinata_reward";
// Seconds to wait when the length of the opening or closing clip cannot be resolved, so the popup
// still finishes both steps.
constexpr float kOpenFallback = 2;
constexpr float kCloseFallback = 1;

using Btn = analyze::BtnClick::BtnNameEnum;

void ReportClick(Btn button) {
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(button, analyze::BtnClick::SourceEnum::SourcePinataReward);
}

// Without a bonus manager the answer is no, which keeps the extra badge hidden and the flight's
// start point empty.
bool CanGrantBonusNow() {
  return DailyFirstAdBonusManager::InstanceOrNull() &&
         DailyFirstAdBonusManager::Instance().CanGrantBonusNow();
}

}  // namespace

// ---- The reward popup

void PinataGiftPackUIView::GetComponent() {
  animator_ = Find<Animator>("Content");
  for (int n = 1; n <= PinataDataManager::RewardSlots; ++n) {
    // Node names count from 1 and the array from 0: slot 1 uses Item1Btn and Pinata_juese01_skel
    // and is stored at index 0.
    PinataGiftPackItemNodes& item = item_nodes_[n - 1];
    item.Button = Find<Button>(Format("Item{0}Btn", n));
    item.Effect = Find(Format("Effect{0}", n));
    item.Skeleton = Find<SkeletonGraphic>(Format("Pinata_juese{0:00}_skel", n));
    item.RewardIcon = Find<Image>(Format("RewardItem{0}", n));
    item.RewardText = Find<Label>(Format("RewardNum{0}", n));
    // The number label may have either of two names; the second is tried if the first is not
    // found.
    if (!item.RewardText) item.RewardText = Find<Label>(Format("RewardText{0}", n));
  }
  ad_btn_ = Find<Button>("AdBtn");
  if (ad_btn_) ad_btn_extra_ = UGUIUtil::FindDeepChild(ad_btn_, "Extra");
  continue_btn_ = Find("ContinueBtn");
  tip_text_ = Find("Tip");
  continue_btn_text_ = Find<Label>("ContinueBtnText");
}

void PinataGiftPackUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNamePinataReward,
                                         analyze::DlgShow::SourceEnum::SourceGameEndScr);
  AudioManager::Instance().PlaySound(AudioConst::PINATA_REWARD);
  InitData();
}

// Returns the popup to its unopened state: pinatas and tip visible, rewards, effects and both
// lower buttons hidden.
void PinataGiftPackUIView::InitData() {
  // The group has to be ready before DoShowAnimation puts its first delay in it.
  timer_group_.Init();
  click_index_ = 0;
  has_selected_reward_ = false;
  item_rewards_ = {};
  for (const PinataGiftPackItemNodes& item : item_nodes_) {
    UGUIUtil::SetActive(item.Button, true);
    UGUIUtil::SetActive(item.Effect, false);
    UGUIUtil::SetActive(item.Skeleton, true);
    UGUIUtil::SetActive(item.RewardIcon, false);
    UGUIUtil::SetActive(item.RewardText, false);
  }
  UGUIUtil::SetActive(tip_text_, true);
  UGUIUtil::SetActive(ad_btn_, false);
  UGUIUtil::SetInteractable(ad_btn_, true);
  UGUIUtil::SetActive(continue_btn_, false);
  UGUIUtil::SetTerm(continue_btn_text_, "common_continue");
  // Comes after the ad button is hidden, because the badge follows that button's visibility.
  RefreshDailyFirstAdBonusExtra();
}

void PinataGiftPackUIView::RegisterUIEvent() {
  for (int n = 1; n <= PinataDataManager::RewardSlots; ++n) {
    // The slot number is captured by value, so each button keeps its own; the click is reported
    // even if OnClickItemBtn then ignores it.
    UGUIUtil::BindButton(item_nodes_[n - 1].Button, this, [this, n] {
      ReportClick(n == 1   ? Btn::BtnNamePinataOpen1
                  : n == 2 ? Btn::BtnNamePinataOpen2
                           : Btn::BtnNamePinataOpen3);
      OnClickItemBtn(n);
    });
  }
  UGUIUtil::BindButton(ad_btn_, this, [this] { OnClickAdBtn(); });
  BindButton("ContinueBtn", [this] { OnClickContinueBtn(); });
  // The bonus state can change while the popup is open, so the badge follows the manager's signal
  // until UnRegisterUIEvent disconnects it.
  if (DailyFirstAdBonusManager::InstanceOrNull())
    extra_changed_ = DailyFirstAdBonusManager::Instance().ExtraPresentationChanged.Connect(
        [this] { RefreshDailyFirstAdBonusExtra(); });
}

void PinataGiftPackUIView::UnRegisterUIEvent() {
  for (const PinataGiftPackItemNodes& item : item_nodes_) UGUIUtil::UnbindButton(item.Button, this);
  UGUIUtil::UnbindButton(ad_btn_, this);
  extra_changed_.Disconnect();
}

// Takes an index from 0, unlike the slot numbers from 1 used elsewhere, and gives null outside the
// array.
const PinataGiftPackItemNodes* PinataGiftPackUIView::GetItemNode(int index) const {
  return index >= 0 && index < std::ssize(item_nodes_) ? &item_nodes_[index] : nullptr;
}

// The badge is shown only with a visible ad button and a bonus ready to grant. Whoever shows or
// hides that button has to call this afterwards.
void PinataGiftPackUIView::RefreshDailyFirstAdBonusExtra() {
  const bool ad_shown = ad_btn_ && ad_btn_->GetNode().ActiveSelf();
  UGUIUtil::SetActive(ad_btn_extra_, ad_shown && CanGrantBonusNow());
}

// Plays the entrance once and then loops the idle. A skeleton with no entrance goes straight to
// the idle.
void PinataGiftPackUIView::PlaySkeletonEnterAnimation(SkeletonGraphic& skeleton) {
  skeleton.EnsureInitialized();
  // Clears what the track still held, so the entrance starts from the beginning.
  skeleton.ClearTrack(0);
  const bool has_come = skeleton.HasAnimation(SkeletonComeAnimation);
  const bool has_idle = skeleton.HasAnimation(SkeletonIdleAnimation);
  if (has_come && has_idle) {
    skeleton.SetAnimation(SkeletonComeAnimation, false, 0);
    // A negative delay counts back from the end of the entrance, so the idle begins while the
    // entrance is still running. The mix duration is set to the same length to blend the two over
    // that overlap.
    if (const Ref<TrackEntry> idle =
            skeleton.AddAnimation(SkeletonIdleAnimation, true, -SkeletonIdleMixOverlap, 0))
      idle->mixDuration = SkeletonIdleMixOverlap;
  } else if (has_idle) {
    skeleton.SetAnimation(SkeletonIdleAnimation, true, 0);
  }
}

void PinataGiftPackUIView::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  for (const PinataGiftPackItemNodes& item : item_nodes_)
    if (item.Skeleton) PlaySkeletonEnterAnimation(*item.Skeleton);
  // With no animator there is nothing to wait for, so the opening finishes at once and no touch
  // mask is raised.
  if (!animator_) return OnOpenFinish();
  ShowTouchMask();
  animator_->SetEnabled(true);
  animator_->Advance(0);
  animator_->Play(OpenAnimationName);
  // The end of the opening is timed by the clip's length, not reported by the animator. The mask
  // blocks taps on the pinatas until then.
  timer_group_.Delay(UGUIUtil::ResolveAnimationClipLength(animator_, OpenAnimationName, kOpenFallback),
                     [this] {
                       HideTouchMask();
                       OnOpenFinish();
                     });
}

// Accepts the first valid tap and ignores later ones. The rewards are dealt out here, after the
// choice, so the free one lies in whichever slot was tapped.
void PinataGiftPackUIView::OnClickItemBtn(int slot) {
  if (has_selected_reward_ || slot < 1 || slot > PinataDataManager::RewardSlots) return;
  click_index_ = slot;
  const PinataRewardData& rewards = PinataDataManager::Instance().RewardData();
  // A list that is too short gives an empty entry, and ShowRewardItem leaves such a slot unopened.
  const auto entry = [](const std::vector<RewardData>& list, std::size_t index) -> std::optional<RewardData> {
    return index < list.size() ? std::optional(list[index]) : std::nullopt;
  };
  const std::optional<RewardData> free = entry(rewards.RandomRewardDataList, 0);
  const std::optional<RewardData> video_1 = entry(rewards.RewardDataList, 0);
  const std::optional<RewardData> video_2 = entry(rewards.RewardDataList, 1);
  // The opened slot holds the free reward; the others the video's, in slot order.
  switch (slot) {
    // Tapping slot 2, for example, gives {first video reward, free, second video reward}.
    case 1: item_rewards_ = {free, video_1, video_2}; break;
    case 2: item_rewards_ = {video_1, free, video_2}; break;
    default: item_rewards_ = {video_1, video_2, free}; break;
  }
  // Needs item_rewards_ filled in first, as it reads the slot's reward from there.
  ShowRewardItem(slot);
  has_selected_reward_ = true;
  for (const PinataGiftPackItemNodes& item : item_nodes_) UGUIUtil::SetActive(item.Button, false);
  UGUIUtil::SetActive(tip_text_, false);
  PinataDataManager& schedule = PinataDataManager::Instance();
  const bool ad_shown = ad_btn_ && ad_btn_->GetNode().ActiveSelf();
  // The schedule decides whether the video may be offered, and the showing is recorded with it so
  // that the schedule can count it.
  if (!ad_shown && ad_btn_ && schedule.CanShowPinataRewardAdButton()) {
    UGUIUtil::SetActive(ad_btn_, true);
    schedule.RecordPinataRewardAdButtonShown();
    if (AnalyticsManager::HasInstance())
      AnalyticsManager::Instance().BtnShow(analyze::BtnShow::BtnNameEnum::BtnNamePinataRvAll,
                                           analyze::BtnShow::SourceEnum::SourcePinataReward);
  } else if (continue_btn_) {
    // With no ad button newly shown, the continue button moves to a fixed place of its own.
    continue_btn_->SetLocalPosition({0, -490});
  }
  UGUIUtil::SetActive(continue_btn_, true);
  RefreshDailyFirstAdBonusExtra();
}

// Shows the rewarded video. Its success callback grants the rewards first and then, if the popup
// still exists, opens the two remaining slots.
void PinataGiftPackUIView::OnClickAdBtn() {
  ReportClick(Btn::BtnNamePinataRvAll);
  std::optional<Vec2> fly_start;
  // The start of the bonus flight is taken now, while the badge is still on screen; the badge's
  // centre is preferred to the ad button's position.
  if (CanGrantBonusNow()) {
    if (ad_btn_extra_) {
      fly_start = ad_btn_extra_->WorldRect().Center();
    } else if (ad_btn_) {
      fly_start = ad_btn_->GetNode().Position();
    }
  }
  // The reward is the logic's: it is granted even when the popup has gone by the time the video ends.
  const Ref<PinataGiftPackUIView> self = this;
  ADManager::Instance().ShowRewardAd(
      kAdPlacement,
      [self] {
        PinataDataManager::Instance().RecordPinataRewardAdButtonClicked();
        if (auto* logic = LogicManager::Find<PinataUILogic>()) logic->SaveAllLevelRewards();
        // Everything below touches the popup and needs it alive; the recording and saving above do
        // not.
        if (!self) return;
        self->get_ad_reward_ = true;
        UGUIUtil::SetTerm(self->continue_btn_text_, "pinata_collect_all");
        if (!PinataDataManager::Instance().RewardData().RewardDataList.empty()) {
          // The unopened slots follow half a second apart. If slot 2 was tapped, slot 1 opens at
          // once and slot 3 after 0.5 seconds.
          float delay = 0;
          for (int n = 1; n <= PinataDataManager::RewardSlots; ++n) {
            if (n == self->click_index_) continue;
            self->timer_group_.Delay(delay, [self, n] {
              if (self) self->ShowRewardItem(n);
            });
            delay += 0.5f;
          }
        }
        UGUIUtil::SetActive(self->ad_btn_, false);
        UGUIUtil::SetInteractable(self->ad_btn_, false);
        // Runs after the ad button is hidden, so the badge disappears with it.
        self->RefreshDailyFirstAdBonusExtra();
      },
      nullptr, nullptr, fly_start);
}

void PinataGiftPackUIView::OnClickContinueBtn() {
  // Once the video's rewards are in, the button collects them all and is no longer counted as a
  // plain continue.
  if (!get_ad_reward_) ReportClick(Btn::BtnNamePinataContinue);
  if (UGUIManager::HasInstance())
    UGUIManager::Instance().CloseUI(UIStringConfig::PINATA_GIFTPACK_UIVIEW, CloseAnimationName);
}

// Opens one slot, counted from 1: the pinata gives way to the burst effect, the number and the
// icon. It does nothing for a slot without nodes or without a reward.
void PinataGiftPackUIView::ShowRewardItem(int slot) {
  const PinataGiftPackItemNodes* item = GetItemNode(slot - 1);
  if (!item || !item_rewards_[slot - 1]) return;
  const RewardData& reward = *item_rewards_[slot - 1];
  UGUIUtil::SetText(item->RewardText, Format("x{0}", reward.RewardNum));
  const std::string picture = UserPropDataManager::GetPropPicname(reward.RewardId);
  if (!picture.empty() && item->RewardIcon)
    SetScopedSprite(TextureManager::CommonSpritePath, picture, item->RewardIcon);
  AudioManager::Instance().PlaySound(AudioConst::PINATA_BURST);
  UGUIUtil::SetActive(item->Effect, true);
  UGUIUtil::SetActive(item->Skeleton, false);
  UGUIUtil::SetActive(item->RewardText, true);
  if (const Ref<Image> icon = item->RewardIcon) {
    icon->GetNode().SetActive(true);
    // The icon is shrunk before its delay begins; otherwise it would stand at full size for 0.3
    // seconds and then jump to nothing. It settles one second after the burst.
    icon->GetNode().SetLocalScale(0);
    Tween::Scale(&icon->GetNode(), 1, 0.7f).SetEase(Ease::OutBack).SetDelay(0.3f).SetLink(this);
  }
}

// Plays the closing clip and finishes when its length has passed, or at once if there is no
// animator.
void PinataGiftPackUIView::DoHideAnimation(const std::string&) {
  if (!animator_) return OnCloseFinish();
  ShowTouchMask();
  animator_->Play(CloseAnimationName);
  timer_group_.Delay(UGUIUtil::ResolveAnimationClipLength(animator_, CloseAnimationName, kCloseFallback),
                     [this] {
                       // The mask stays up until the close has been handled, so no tap reaches the
                       // popup in between.
                       OnCloseFinish();
                       HideTouchMask();
                     });
}

// The callback is taken before the teardown drops it with the data, and is called once, after it.
void PinataGiftPackUIView::OnCloseFinish() {
  if (std::exchange(close_handled_, true)) return;
  auto* data = Data<PinataGiftPackUIData>();
  std::function<void()> on_closed = data ? data->TakeOnClosed() : nullptr;
  PopupBase::OnCloseFinish();
  if (on_closed) on_closed();
}

void PinataGiftPackUIView::OnDelete() {
  // Drops the pending delays before the base teardown, so no late reveal or close step runs on a
  // deleted popup.
  timer_group_.Destroy();
  PopupBase::OnDelete();
}

// ---- The HUD's basket

PinataBasketItem::PinataBasketItem(Node& root)
    : root_(root),
      icon_image_(UGUIUtil::FindChildImage(root, "Icon")),
      num_(UGUIUtil::FindChildText(root, "Num")),
      animator_(root.GetComponent<Animator>()),
      effect_(UGUIUtil::FindDeepChild(root, "Effect")) {
  // The flying copy hangs from the canvas, outside the basket, so the basket's own pop-in does not
  // scale it. The basket's root stands in if there is no canvas.
  Canvas* canvas = root.GetComponentInParent<Canvas>();
  fly_parent_ = canvas ? &canvas->GetNode() : &root;
}

// Releases whoever still waits for a flight, besides stopping the animation.
PinataBasketItem::~PinataBasketItem() { StopShowAnimation(); }

// A new board's basket does not finish the flight of the board before it.
void PinataBasketItem::Init(const MvpLevelRuntime* runtime) {
  StopShowAnimation();
  UGUIUtil::SetActive(root_, false);
  UGUIUtil::SetActive(effect_, false);
  RefreshNum(runtime);
}

// Without a level the count reads x0.
void PinataBasketItem::RefreshNum(const MvpLevelRuntime* runtime) {
  UGUIUtil::SetText(num_, Format("x{0}", runtime ? runtime->CollectedPinataCount() : 0));
}

// The sequence is killed before the flying copy is destroyed, since its steps move that copy.
// Completing the source lets waiters go on instead of hanging on a flight that will not land.
void PinataBasketItem::StopShowAnimation() {
  show_sequence_.Kill();
  if (root_) Tween::KillAll(root_.Get());
  if (fly_item_) fly_item_->Destroy();
  fly_item_ = nullptr;
  if (fly_in_) fly_in_->SetResult();
  fly_in_.reset();
}

void PinataBasketItem::PlayState(std::string_view state) {
  // A missing animator or state is passed over, and the basket then appears without that
  // animation.
  if (!animator_ || !animator_->HasState(state)) return;
  animator_->SetEnabled(true);
  animator_->Play(state);
}

// Gives the icon's place in the fly layer's own coordinates. On failure the position is left
// untouched, so a flight keeps its last target.
bool PinataBasketItem::TryGetIconLocalPosition(Vec2& position) const {
  if (!fly_parent_ || !icon_image_) return false;
  position = fly_parent_->InverseTransformPoint(icon_image_->GetNode().Position());
  return true;
}

void PinataBasketItem::ShowPinataBasket(const MvpLevelRuntime* runtime,
                                        std::optional<Vec2> start_world_position) {
  if (!root_) return;
  // Has to come before the new source is made, because it completes and clears whatever source it
  // finds.
  StopShowAnimation();
  fly_in_.emplace();
  // Numbers the flight, so a wait begun for an earlier one cannot complete this one when it times
  // out.
  ++fly_generation_;
  UGUIUtil::SetActive(effect_, false);
  root_->SetActive(true);
  PlayState("PinataBasketItem_come");
  // UI and world share their coordinates, so the board's point is one of the fly layer at once.
  Vec2 end;
  if (start_world_position && fly_parent_ && icon_image_ && icon_image_->sprite &&
      TryGetIconLocalPosition(end))
    return PlayFly(runtime, fly_parent_->InverseTransformPoint(*start_world_position));
  // With no start point, or no icon to copy, the basket counts as arrived at once and waiters are
  // not held up.
  ShowArrived(runtime);
}

// The landing: sound, effect, new count and release of the waiters. The basket then stays for
// StayDuration before leaving, and waiters do not wait for that.
void PinataBasketItem::ShowArrived(const MvpLevelRuntime* runtime) {
  AudioManager::Instance().PlaySound(AudioConst::PINATA_ARRIVE);
  UGUIUtil::SetActive(effect_, true);
  RefreshNum(runtime);
  if (fly_in_) fly_in_->SetResult();
  show_sequence_ = Tween::Sequence(root_.Get()).AppendInterval(StayDuration).AppendCallback([this] {
    PlayState("PinataBasketItem_out");
  });
}

// Bends the path sideways and to a lower y before it reaches the basket. A start well left of the
// centre bends right, and any other start bends left. At a distance of 1000 the offsets are 450
// and 350 before their limits apply.
Vec2 PinataBasketItem::ResolveControlPoint(Vec2 start, Vec2 end, const Rect& bounds) {
  const float distance = (end - start).Length();
  const float side = std::clamp(0.45f * distance, MinControlSideOffset, ControlSideOffset);
  const float down = std::clamp(0.35f * distance, MinControlDownOffset, ControlDownOffset);
  Vec2 control{start.x < -CenterLineDeadZone ? start.x + side : start.x - side, start.y - down};
  // Written out because std::clamp is undefined when low exceeds high, which happens if the bounds
  // are narrower than twice the padding. Here such a case still gives one of the two limits.
  const auto clamp = [](float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
  };
  control.x = clamp(control.x, bounds.x + FlyPathPadding, bounds.x + bounds.width - FlyPathPadding);
  control.y = clamp(control.y, bounds.y + FlyPathPadding, bounds.y + bounds.height - FlyPathPadding);
  return control;
}

// At t = 0 this is the start and at t = 1 the end. At 0.5 it weighs start, control and end as
// 0.25, 0.5 and 0.25, so the path is drawn towards the control point without touching it.
Vec2 PinataBasketItem::EvaluateQuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t) {
  const float u = 1 - t;
  return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

// Grows from StartScale to PeakScale over the first half and goes on to ArriveScale over the
// second. At t = 0.25 it is midway between the first two.
float PinataBasketItem::ScaleAt(float t) {
  if (t < 0.5f) return StartScale + (PeakScale - StartScale) * 2 * t;
  return PeakScale + (ArriveScale - PeakScale) * std::min(2 * (t - 0.5f), 1.f);
}

// The icon's scale in the fly layer as the basket shows it at rest: the basket is only beginning its pop-in
// when the flight starts, and the flying copy must not take that first, tiny frame's scale.
Vec2 PinataBasketItem::RestingIconScale() const {
  Vec2 scale{1, 1};
  // Multiplies the scales from the icon up to the root but leaves the root's own out, as that is
  // the one still popping in. An icon at 0.8, with 1.5 both above the basket and on the fly layer,
  // gives 0.8.
  for (const Node* node = &icon_image_->GetNode(); node && node != root_.Get(); node = node->Parent())
    scale = scale * node->LocalScale();
  if (const Node* above = root_->Parent()) scale = scale * above->LossyScale();
  return scale / fly_parent_->LossyScale();
}

// Relies on ShowPinataBasket having checked the fly layer, the icon and its sprite.
void PinataBasketItem::PlayFly(const MvpLevelRuntime* runtime, Vec2 start) {
  Node& item = fly_parent_->CreateChild("PinataFlyItem");
  fly_item_ = &item;
  item.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  item.SetPivot({0.5f, 0.5f});
  item.SetLocalPosition(start);
  item.SetSizeDelta(icon_image_->GetNode().Size());
  Image& image = item.AddComponent<Image>();
  image.sprite = icon_image_->sprite;
  image.color = icon_image_->color;
  // The copy is for show and must not catch taps meant for what lies beneath it.
  image.raycastTarget = false;
  const Vec2 base = RestingIconScale();
  item.SetLocalScale(base * StartScale);
  AudioManager::Instance().PlaySound(AudioConst::PINATA_FLY);
  Vec2 end;
  TryGetIconLocalPosition(end);
  const Rect bounds = fly_parent_->LocalRect();
  const Ref<Node> flying = fly_item_;
  // The basket outlives the boards it counts for: the flight goes with the board it flew from.
  const Ref<const MvpLevelRuntime> level = runtime;
  show_sequence_ =
      Tween::Sequence(root_.Get())
          .SetLink(runtime ? Owner(level) : Owner::Forever())
          .Append(Tween::Value(root_.Get(), 0.f, 1.f, FlyDuration,
                               [this, flying, start, base, bounds, end](float t) mutable {
                                 if (!flying) return;
                                 // The basket may still be moving as it pops in, so target and
                                 // control point are worked out again on every step while the
                                 // start stays fixed.
                                 TryGetIconLocalPosition(end);
                                 const Vec2 control = ResolveControlPoint(start, end, bounds);
                                 flying->SetLocalPosition(EvaluateQuadraticBezier(start, control, end, t));
                                 flying->SetLocalScale(base * ScaleAt(t));
                               })
                      .SetEase(Ease::InOutSine))
          .AppendCallback([this, level] {
            // The copy is removed before the arrival is shown, so it does not lie over the
            // basket's own icon.
            if (fly_item_) fly_item_->Destroy();
            fly_item_ = nullptr;
            ShowArrived(level.Get());
          });
}

// Finishes at once when no flight is pending. Otherwise it ends with the landing, a stop or the
// timeout, whichever comes first.
Task<> PinataBasketItem::WaitFlyInCompleteAsync() {
  if (!fly_in_ || fly_in_->IsCompleted()) return []() -> Task<> { co_return; }();
  return WaitFor(this, *fly_in_, fly_generation_);
}

// The arguments are taken by value because a coroutine keeps them across its suspension, while
// fly_in_ may be reset or the basket may be gone by then.
Task<> PinataBasketItem::WaitFor(Ref<PinataBasketItem> self, CompletionSource<> waiter, int generation) {
  co_await WhenAny(AsTask(waiter), AsTask(Delay(FlyInWaitTimeoutMilliseconds / 1000.0)));
  // A fly-in that never arrived is released here, if it is still the one running.
  if (self && self->fly_generation_ == generation && self->fly_in_) {
    // An ordinary arrival passes here too, which clears the source; a later wait then returns at
    // once.
    self->fly_in_->SetResult();
    self->fly_in_.reset();
  }
}

}  // namespace purlwick
