/*
 * Shows the lucky spin wheel and plays out results that the event has already decided. A free spin
 * starts at the button, an ad spin at the ad's result message; both go through ShowSpinAnim, whose
 * timers land the wheel, present the reward and unlock the view. While it spins, the description
 * is held back and the home screen's coin counter is suspended, until the claim is handled. A
 * version number voids timers left over from an earlier spin or opening. Shutdown, run on close
 * and on delete, releases whatever is still held.
 */
#include "features/activities/ui/lucky_spin_view.h"

#include <stdexcept>

#include "app/widgets/coin_display.h"
#include "base/debug_utility.h"
#include "base/names.h"
#include "base/time.h"
#include "config/tables.h"
#include "engine/animation/animator.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "features/activities/model/activity_hooks.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/lucky_spin_event.h"
#include "features/activities/ui/activity_views.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/core/module_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "LuckySpinUIView";
constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas";
// BuildRewardSlots appends the slot number, counted from 1, so the full path ends in "Icon1",
// "Icon2" and so on.
constexpr char kIconPathPrefix[] = "Root/Content/LuckySpin_anim/start/Img_2 (1)/Icon/Icon";

using Dlg = analyze::DlgShow;
using Click = analyze::BtnClick;

}  // namespace

// Looks up a part the view cannot work without and throws if it is absent. The second, untyped
// lookup just tells the two errors apart: no node at that path, or a node without the component.
// Code after BindNodes relies on this and uses parts such as spin_btn_ without testing them.
template <class T>
Ref<T> LuckySpinUIView::Require(std::string_view path) const {
  if (const Ref<T> found = Find<T>(path)) return found;
  if (!Find(path)) throw std::logic_error(Format("[LuckySpinUIView] 缺少节点：{0}", path));
  throw std::logic_error(Format("[LuckySpinUIView] 节点缺少组件 {0}：{1}", TypeName<T>(), path));
}

Animator* LuckySpinUIView::GetViewAnimator() { return GetComponent<Animator>(); }

// ---- Opening

void LuckySpinUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // The flags, the timers and the version are set up anew on opening, so nothing left from an
  // earlier one can block the button or fire into this one.
  show_anim_ = defer_description_ = closing_or_deleted_ = false;
  spin_timers_.Init();
  ++version_;
  ActivityManager* activities = ActivityManager::InstanceOrNull();
  // The event may be missing. The popup still opens, but UpdateUI and a press on the spin button
  // then do nothing.
  event_ = activities ? activities->GetGameEvent<LuckySpinEvent>(ActivityIds::LuckySpin) : nullptr;

  // BindNodes goes first because the steps after it use the nodes it finds. The coin template is
  // requested now so that it has time to load before the first win.
  BindNodes();
  CacheCoinFlyTarget();
  LoadCoinTemplate();
  ScheduleTitleEffect();
  BuildRewardSlots();

  UGUIUtil::BindButton(close_btn_, this, &LuckySpinUIView::OnCloseBtnClick);
  UGUIUtil::BindButton(spin_btn_, this, &LuckySpinUIView::OnSpinBtnClick);
  UGUIUtil::BindButton(coin_btn_, this, &LuckySpinUIView::OnCoinBtnClick);
  UpdateUI();

  // Both registrations name this view as their owner, which is how OnDelete removes them together.
  MessageManager& bus = MessageManager::Instance();
  bus.RegisterMessage(MessageIdConfig::ADS_REWARD1_REWAEDRESULT, this, &LuckySpinUIView::OnGetReward);
  bus.RegisterMessage(MessageIdConfig::CROSS_DAY, this, &LuckySpinUIView::OnCrossDay);
  if (const auto source = activity_views::DialogSource())
    AnalyticsManager::Instance().DlgShow(Dlg::DlgNameEnum::DlgNameSpinDlg, *source);
}

void LuckySpinUIView::BindNodes() {
  root_animator_ = GetComponent<Animator>();
  close_btn_ = Require<Button>("Root/Top/TopBar/Btn_Close");
  spin_btn_ = Require<Button>("Root/Content/Btn_Green");
  spin_text_ = Require<Label>("Root/Content/Btn_Green/SpinText");
  free_spin_text_ = Require<Label>("Root/Content/Btn_Green/SpinText_Free");
  description_ = Require<Label>("Root/Content/DecText");
  countdown_root_ = Require<Node>("Root/Content/Time");
  wheel_animator_ = Require<Animator>("Root/Content/LuckySpin_anim");
  spin_transform_ = Require<Node>("Root/Content/LuckySpin_anim/start");
  ad_icon_ = Require<Node>("Root/Content/Btn_Green/Icon_Ads");
  // Unlike its neighbours the badge is optional: it may be null, and the places that use it allow
  // for that.
  spin_extra_ = UGUIUtil::FindChildTransform(spin_btn_, "Extra");
  title_effect_ = Require<Node>("Root/Content/TopTitle/Effect");
  gift_icon_ = Require<Image>("Root/Content/Gift");
  gift_text_ = gift_icon_->GetNode().GetComponentInChildren<Label>();
  if (!gift_text_) throw std::logic_error("[LuckySpinUIView] 节点缺少组件 Label：Root/Content/Gift");
  spin_text_ratio_ = Require<Label>("Root/Content/SpinText1");
}

void LuckySpinUIView::LoadCoinTemplate() {
  // The loading flag keeps a second request from starting while one is under way. After a failure
  // both tests are false again, so the next coin win, which calls this too, tries once more.
  if (coin_template_ || coin_template_loading_) return;
  coin_template_loading_ = true;
  LoadPageAsset<Template>(activity_views::CoinTemplateFolder, activity_views::CoinTemplateName,
                          [this](std::shared_ptr<Template> coin) {
                            // The asset can arrive after the view was deleted, in which case it is
                            // dropped.
                            if (IsDelete()) return;
                            coin_template_loading_ = false;
                            coin_template_ = std::move(coin);
                            if (!coin_template_)
                              DebugUtility::LogError(kTag, "coin fly template failed to load: ",
                                                     activity_views::CoinTemplateName);
                          });
}

void LuckySpinUIView::ScheduleTitleEffect() {
  if (!title_effect_) return;
  // An effect still waiting from an earlier call is cancelled before the new delay starts. The
  // delay runs on unscaled time, so a changed time scale does not stretch it.
  title_effect_tween_.Kill();
  title_effect_->SetActive(false);
  title_effect_tween_ = Tween::DelayedCall(this, TitleEffectShowDelay, [this] {
                          UGUIUtil::SetActive(title_effect_, true);
                        }).SetUnscaled();
}

void LuckySpinUIView::DoShowAnimation(const std::string&) {
  // Input stays masked for the length of the opening clip, and the popup is reported open when the
  // timer, not the clip, ends.
  ShowTouchMask();
  AnimationUtil::PlayAnimator(root_animator_, "come_new", 0);
  timers.Delay(ShowAnimationTime(), [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

void LuckySpinUIView::DoHideAnimation(const std::string&) {
  ShowTouchMask();
  AnimationUtil::PlayAnimator(root_animator_, "out_new", 0);
  timers.Delay(HideAnimationTime(), [this] { OnCloseFinish(); });
}

// The order counts: UpdateSpinButton reads the state_ that UpdateState sets, and it also writes
// the description text for an ad spin, where UpdateDescription merely makes the label visible.
void LuckySpinUIView::UpdateUI() {
  if (!event_) return;
  RefreshRewardSlots();
  UpdateState();
  UpdateDescription();
  UpdateSpinButton();
}

// ---- The slots

void LuckySpinUIView::BuildRewardSlots() {
  reward_images_.clear();
  // The picture names count from 1 and the vector from 0, so "Icon1" is entry 0. PresentReward
  // makes the same shift.
  for (int i = 1; i <= SlotCount; ++i)
    reward_images_.push_back(Require<Image>(Format("{0}{1}", kIconPathPrefix, i)));
  RefreshRewardSlots();
}

void LuckySpinUIView::RefreshRewardSlots() {
  for (int i = 0; i < std::ssize(reward_images_); ++i) RefreshRewardSlotByVisibleIndex(i);
}

// A gift box is no inventory item: its picture comes from its own table.
std::string LuckySpinUIView::SlotSprite(int item) const {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (const auto* box = tables ? tables->TbGiftBox.GetOrDefault(item) : nullptr) return box->PicName;
  return UserPropDataManager::GetPropPicname(item);
}

void LuckySpinUIView::RefreshRewardSlotByVisibleIndex(int index) {
  if (!Alive() || index < 0 || index >= std::ssize(reward_images_) || !event_) return;
  const Ref<Image> image = reward_images_[index];
  if (!image) return;
  const std::optional<LuckySpinReward> reward = event_->GetVisibleRewardByIndex(index);
  // A slot without a reward is hidden, not left with its old picture; the next refresh that finds
  // a reward shows it again.
  if (!reward || reward->AwardList.empty() || reward->CountList.empty()) {
    image->GetNode().SetActive(false);
    return;
  }
  image->GetNode().SetActive(true);
  // A slot has room for one picture and one count, so the first award stands for the whole reward.
  const std::string sprite = SlotSprite(reward->AwardList.front());
  if (!sprite.empty()) SetScopedSprite(kCommonAtlas, sprite, image, true);
  UGUIUtil::SetText(image->GetNode().GetComponentInChildren<Label>(),
                    Format("x{0}", reward->CountList.front()));
}

// ---- State, description and button

void LuckySpinUIView::UpdateState() {
  if (!event_) {
    state_ = ViewState::Countdown;
  } else if (event_->HasFreeSpin()) {
    state_ = ViewState::FreeSpin;
  } else if (event_->HasAdSpin()) {
    state_ = ViewState::AdSpin;
  } else {
    state_ = ViewState::Countdown;
  }
}

void LuckySpinUIView::OnUpdate() {
  PopupBase::OnUpdate();
  // Works on every 30th frame, about twice a second at 60 frames a second. It stays out while the
  // wheel turns or the description is held back, so a poll cannot change the button or text in the
  // middle of a spin.
  if (Time::FrameCount() % 30 != 0 || !Alive() || show_anim_ || defer_description_) return;
  const ViewState before = state_;
  UpdateState();
  if (state_ == ViewState::Countdown) UpdateDescription();
  // The button is redrawn on the change to a free spin and not on each poll, which catches a new
  // day arriving while the popup is open.
  if (state_ == ViewState::FreeSpin && before != ViewState::FreeSpin) {
    UpdateDescription();
    UpdateSpinButton();
  }
}

// Chooses between no text, the free spin text, the ad spin text and the countdown. It reads the
// event directly and not state_, so it is right even when UpdateState has not run.
void LuckySpinUIView::UpdateDescription() {
  if (!Alive() || !event_ || !description_ || !countdown_root_) return;
  // While a spin is being shown or a day reset is waiting, the event's numbers are not yet meant
  // for display, so both texts are hidden.
  if (defer_description_ || event_->HasPendingCrossDayReset()) {
    description_->GetNode().SetActive(false);
    countdown_root_->SetActive(false);
    return;
  }
  if (event_->HasFreeSpin()) {
    last_countdown_ = -1;
    hide_countdown_ = false;
    description_->GetNode().SetActive(true);
    UGUIUtil::SetTerm(description_, "act_wheel_free");
    countdown_root_->SetActive(false);
    return;
  }
  // The wording for an ad spin depends on the spins left and is set by SetSpinButtonText; here the
  // label is just made visible.
  if (event_->HasAdSpin()) {
    last_countdown_ = -1;
    hide_countdown_ = false;
    description_->GetNode().SetActive(true);
    countdown_root_->SetActive(false);
    return;
  }
  const int seconds = event_->GetCountdownUntilNextDailyReset();
  // Detects the clock wrapping at the change of day. If the last reading was 1, within the
  // threshold, and the next is 86399, the value has grown and the countdown is hidden; going from
  // 3 to 2 does not trigger it. A stored -1 means there is no earlier reading.
  if (last_countdown_ >= 0 && last_countdown_ <= CrossDayCountdownFlashThresholdSeconds &&
      last_countdown_ < seconds)
    hide_countdown_ = true;
  last_countdown_ = seconds;
  description_->GetNode().SetActive(true);
  // The flag sticks until a free or an ad spin turns up, so the restarted countdown does not flash
  // past before the new day's spin is offered.
  if (hide_countdown_) {
    countdown_root_->SetActive(false);
    return;
  }
  countdown_root_->SetActive(true);
  UGUIUtil::SetTerm(description_, "act_wheel_next", TimerUtil::FormatActivityTime(seconds));
}

// Draws the button for state_, so callers that may hold an old state run UpdateState first. The
// text goes into both labels, and the branch decides which one is visible.
void LuckySpinUIView::UpdateSpinButton() {
  if (event_ && state_ == ViewState::FreeSpin) {
    spin_btn_->GetNode().SetActive(true);
    SetSpinButtonText(Localization::Get("act_wheel_btn"), false);
    ad_icon_->SetActive(false);
    free_spin_text_->GetNode().SetActive(true);
    spin_text_->GetNode().SetActive(false);
  } else if (event_ && state_ == ViewState::AdSpin) {
    ShowAdShow(LuckySpinEvent::AdPlacement);
    spin_btn_->GetNode().SetActive(true);
    const std::string* text = Localization::Find("act_wheel_btn");
    SetSpinButtonText(text ? *text : std::string(), true);
    ad_icon_->SetActive(true);
    spin_text_->GetNode().SetActive(true);
    free_spin_text_->GetNode().SetActive(false);
  } else {
    spin_btn_->GetNode().SetActive(false);
    ad_icon_->SetActive(false);
    spin_text_->GetNode().SetActive(true);
    free_spin_text_->GetNode().SetActive(false);
    spin_text_ratio_->GetNode().SetActive(false);
  }
  // Runs last because in the ad state it may replace the ad icon set above with the bonus badge.
  RefreshDailyFirstAdBonusExtra();
}

void LuckySpinUIView::SetSpinButtonText(const std::string& text, bool show_ratio) {
  spin_text_->SetText(text);
  free_spin_text_->SetText(text);
  spin_text_ratio_->GetNode().SetActive(false);
  // A missing event counts as no spins left.
  const int left = event_ ? event_->GetRemainingDailySpinCount() : 0;
  if (show_ratio) spin_text_ratio_->SetText(Format("{0}/{1}", left, LuckySpinEvent::MaxDailyClaimCount));
  if (!description_ || !event_) return;
  // The order matters: no spins left wins over the rest, then a free spin, then the number left.
  // The singular key is for exactly 1: with 3 left it is "act_wheel_remaining" and the number 3.
  if (left < 1) {
    UGUIUtil::SetTerm(description_, "act_wheel_next",
                      TimerUtil::FormatActivityTime(event_->GetCountdownUntilNextDailyReset()));
  } else if (event_->HasFreeSpin()) {
    UGUIUtil::SetTerm(description_, "act_wheel_free");
  } else {
    UGUIUtil::SetTerm(description_, left > 1 ? "act_wheel_remaining" : "act_wheel_remaining_1", left);
  }
}

void LuckySpinUIView::RefreshDailyFirstAdBonusExtra() {
  // The daily first-ad bonus is switched off, so the ad badge shows and "Extra" stays hidden.
  const bool ad_open = event_ && event_->HasAdSpin() && spin_btn_ && spin_btn_->GetNode().ActiveInHierarchy();
  const bool extra = ad_open && activity_views::CanGrantDailyFirstAdBonus();
  UGUIUtil::SetActive(spin_extra_, extra);
  // Outside an ad spin the icon is left as UpdateSpinButton set it.
  if (ad_open) UGUIUtil::SetActive(ad_icon_, !extra);
}

void LuckySpinUIView::RefreshForDebug() {
  if (!Alive() || !event_) return;
  RefreshRewardSlots();
  // During a spin the slots are redrawn but the button and text are left alone, since the sequence
  // updates them at its end.
  if (show_anim_) return;
  UpdateState();
  UpdateDescription();
  UpdateSpinButton();
}

// ---- Spinning

void LuckySpinUIView::OnSpinBtnClick() {
  if (!event_ || show_anim_) return;
  if (event_->HasFreeSpin()) {
    if (const auto source = activity_views::ClickSource())
      AnalyticsManager::Instance().BtnClick(Click::BtnNameEnum::BtnNameSpinStart, *source);
    // The home counter is suspended before the event grants the reward, so the won coins do not
    // show there ahead of the wheel.
    HoldHomeCoins();
    ShowSpinAnim(event_->OnFreeSpin());
  } else if (event_->HasAdSpin()) {
    if (const auto source = activity_views::ClickSource())
      AnalyticsManager::Instance().BtnClick(Click::BtnNameEnum::BtnNameSpinStartAd, *source);
    // The spin waits for the ad's result message.
    ADManager::Instance().ShowRewardAd(LuckySpinEvent::AdPlacement, nullptr);
  }
}

// The message reports ads from other placements too, so a result has to be a success for this
// wheel's placement before it counts.
void LuckySpinUIView::OnGetReward(const Message& message) {
  const auto* result = dynamic_cast<const RewardResultMsg*>(&message);
  if (!result) return DebugUtility::LogWarning(kTag, "[LuckySpinUIView] RewardResultMsg <UNK>");
  if (!result->m_ShowResult || result->m_AdUnit != LuckySpinEvent::AdPlacement) {
    return DebugUtility::LogWarning(
        kTag, Format("[LuckySpinUIView] RewardResultMsg {0} {1}", result->m_AdUnit, result->m_ShowResult));
  }
  // Checked again here because the ad ran in between: the spin may no longer be available, and a
  // repeated message must not start a second one over the first.
  if (!Alive() || !event_ || show_anim_ || !event_->HasAdSpin()) return;
  // The bonus is taken out of the pending list now and kept until PresentReward knows whether a
  // rewards page will show it or it has to fly by itself.
  StashDailyFirstAdBonus();
  HoldHomeCoins();
  ShowSpinAnim(event_->OnAdSpin());
}

void LuckySpinUIView::ShowSpinAnim(int index) {
  // A negative index starts nothing: flags, timers and version stay as they were.
  if (index < 0) return;
  // Two flags, because they end at different times: show_anim_ blocks the buttons until
  // SequenceEnd, while defer_description_ lasts until the reward is claimed, which for a gift box
  // waits for the rewards popup.
  show_anim_ = defer_description_ = true;
  spin_timers_.RemoveAll();
  const int version = ++version_;
  UpdateDescription();

  AnimationUtil::PlayAnimator(wheel_animator_, "none", 0);
  AnimationUtil::PlayAnimator(wheel_animator_, "start", 0);
  AudioManager::Instance().PlaySound(AudioConst::ACT_WHEEL_SPIN);
  if (auto* vibrate = ModuleManager::FindModule<VibrateModule>())
    vibrate->PlayContinuousVibrate(vibrate->vibrateTime, vibrate->vibrateInterval);

  // The earlier turn is stopped first, so that two tweens do not pull the wheel towards different
  // angles.
  wheel_tween_.Kill();
  wheel_tween_ = Tween::Rotate(spin_transform_, LuckySpinEvent::StopAngleDegrees(index), WheelTurnSeconds)
                     .SetDelay(WheelTurnDelay);

  // A timer acts only if no later spin, opening or shutdown has raised version_ since and the view
  // is alive.
  const auto current = [this, version] { return version == version_ && Alive(); };
  spin_timers_.Delay(LandingAt, [current] {
    if (!current()) return;
    if (auto* vibrate = ModuleManager::FindModule<VibrateModule>())
      vibrate->PlayVibrate(EVibrationType::LEVEL2);
    AudioManager::Instance().PlaySound(AudioConst::GIFT_GET);
  });
  spin_timers_.Delay(PresentAt, [this, current, index] {
    if (current()) PresentReward(index);
  });
  spin_timers_.Delay(SequenceEnd, [this, current] {
    if (!current()) return;
    ClearAdShow();
    // If a gift box is still unclaimed, this keeps the text hidden; ReleaseDescription draws it
    // later.
    UpdateDescription();
    UpdateSpinButton();
    AnimationUtil::PlayAnimator(wheel_animator_, "idle", 0);
    show_anim_ = false;
  });
}

// Shows the reward the event has stored in one of four ways: nothing to show, a gift box in the
// rewards popup, coins flying to the counter, or a single item with the "gift" clip. Each way is
// meant to end by letting go of the description and the home coins.
void LuckySpinUIView::PresentReward(int index) {
  // The spin's index counts from 1, the pictures from 0: a result of 3 is picture 2.
  const int visible_index = index - 1;
  const std::optional<LuckySpinReward> reward = event_ ? event_->GetLastReward() : std::nullopt;
  if (!reward || reward->AwardList.empty() || reward->CountList.empty()) {
    ReleaseDescription(true);
    activity_views::DiscardPendingHomeRewardPresentations();
    ReleaseHomeCoins(0);
  } else if (reward->IsGiftBoxReward) {
    // The box's coins show in the wheel's counter once the rewards popup has presented them (the claim).
    RestoreDailyFirstAdBonus();
    if (auto* rewards = LogicManager::Find<RewardsUILogic>()) {
      rewards->OpenUI(reward->AwardList, reward->CountList, {}, RewardUIType::Normal, nullptr, true, true,
                      Bound(this, [this] { HandleRewardClaimed(0); }), false);
    } else {
      // Without the rewards logic there is no popup whose closing could report the claim, so it is
      // handled at once.
      HandleRewardClaimed(0);
    }
  } else if (reward->AwardList.front() == ResourceIdConfig::Coin) {
    PlayLuckySpinCoinFly(visible_index, reward->CountList.front(),
                         [this] { HandleRewardClaimed(LuckySpinClaimCoinFlyDelay); });
    // Starts right away and does not wait for the coins, whose claim is handled when their flight
    // ends.
    FlyDailyFirstAdBonus();
  } else {
    ShowSingleItem(reward->AwardList.front());
    FlyDailyFirstAdBonus();
    HandleRewardClaimed(LuckySpinClaimCoinFlyDelay);
  }
  // Redrawn last, so the slot takes on whatever the event now offers there after the presentation
  // has begun.
  RefreshRewardSlotByVisibleIndex(visible_index);
}

void LuckySpinUIView::ShowSingleItem(int item) {
  if (!Alive() || !gift_icon_) return;
  // Handed to the sprite loading as its callback, so the clip starts with the new picture in
  // place. The view is tested again because it may have closed by then.
  const auto play = [this] {
    if (!Alive() || !gift_text_ || !root_animator_) return;
    gift_text_->SetText("");
    AnimationUtil::PlayAnimator(root_animator_, "gift", 0);
  };
  const std::string sprite = SlotSprite(item);
  // With no picture known the clip still plays, using the image as it stands.
  if (sprite.empty()) return play();
  SetScopedSprite(kCommonAtlas, sprite, gift_icon_, true, play);
}

void LuckySpinUIView::ReleaseDescription(bool refresh) {
  // The exchange lets the first call after a spin do the work and turns later ones into no-ops.
  // Without refresh, just the flag is cleared.
  if (!std::exchange(defer_description_, false) || !refresh || !Alive()) return;
  UpdateState();
  UpdateDescription();
  UpdateSpinButton();
}

void LuckySpinUIView::HandleRewardClaimed(float delay) {
  ReleaseDescription(true);
  // With the view gone there is no flight to wait for, so the home counter resumes without delay.
  if (!Alive()) return ReleaseHomeCoins(0);
  activity_views::DiscardPendingHomeRewardPresentations();
  ShowCoinCount(TopBarCoinDisplayHelper::GetLiveCoinCount());
  // Tested before releasing, because ReleaseHomeCoins clears the flag. The home counter is
  // refreshed only if this view had suspended it.
  if (holding_home_coins_) {
    ReleaseHomeCoins(delay);
    activity_views::RefreshHomeCoinsFromLiveData();
  }
}

// ---- The daily first-ad bonus

void LuckySpinUIView::StashDailyFirstAdBonus() {
  DailyFirstAdBonusManager* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  if (!bonus) return;
  std::vector<std::pair<int, int>> taken;
  for (const cfg::AwardItem& item : bonus->TryConsumePendingDisplayRewards())
    taken.emplace_back(item.ItemID, item.ItemCnt);
  // An empty result does not overwrite the stash, so a bonus still waiting to be shown is kept.
  if (!taken.empty()) bonus_stash_ = std::move(taken);
}

// A reward page shows the bonus beside the spin's own items.
void LuckySpinUIView::RestoreDailyFirstAdBonus() {
  // Emptying the stash here means the same bonus cannot also fly from the button afterwards.
  std::vector<std::pair<int, int>> stash = std::exchange(bonus_stash_, {});
  DailyFirstAdBonusManager* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  if (stash.empty() || !bonus) return;
  DailyFirstAdBonusManager::Rewards rewards;
  for (const auto& [item, count] : stash) rewards.push_back({.ItemID = item, .ItemCnt = count});
  bonus->RestorePendingDisplayRewards(std::move(rewards));
}

// Without a page the bonus flies from the spin button's badge.
void LuckySpinUIView::FlyDailyFirstAdBonus() {
  const std::vector<std::pair<int, int>> stash = std::exchange(bonus_stash_, {});
  if (!stash.empty() && LogicManager::Find<RewardsUILogic>()) {
    // The start point falls back from the badge to the button, and with neither to the origin.
    Vec2 start{};
    if (spin_extra_) {
      start = UGUIUtil::GetTransformPosition(spin_extra_);
    } else if (spin_btn_) {
      start = spin_btn_->GetNode().Position();
    }
    for (int k = 0; k < std::ssize(stash); ++k) {
      RewardFloatAnimationConfig config;
      config.StartPos = start;
      config.AssetScope = GetAssetScope();
      config.StartScale = config.EndScale = DailyFirstAdBonusFlyItemScale;
      // Staggered by position: the first item leaves at once, the second after one step, the third
      // after two.
      config.Delay = static_cast<float>(k) * DailyFirstAdBonusFlyItemStaggerDelay;
      config.UseFade = true;
      config.ShowExtraBadge = true;
      RewardsUILogic::FlyReward(stash[k].first, stash[k].second, config);
    }
  }
  // Runs even when nothing flew, since the badge may have to change now that the bonus is used.
  RefreshDailyFirstAdBonusExtra();
}

// ---- Coins

void LuckySpinUIView::CacheCoinFlyTarget() {
  if (!Alive() || !PopupContentRoot()) return;
  Node& root = *PopupContentRoot();
  TopBarCoinDisplayHelper::TryBind(root, coin_btn_, coin_text_, {"Root/Top/Btn_Coin", "Btn_Coin"});
  TopBarCoinDisplayHelper::TryBindAddFlag(root, add_flag_, {"addFlag"});
  ShowCoinCount(TopBarCoinDisplayHelper::GetLiveCoinCount());
}

void LuckySpinUIView::ShowCoinCount(int count) {
  TopBarCoinDisplayHelper::RefreshCoinText(coin_text_, count);
  UGUIUtil::SetActive(coin_btn_, true);
  UGUIUtil::SetActive(add_flag_, false);
}

// Lets the counter trail behind the real balance: the coins are already granted, so the count
// shown is first lowered, then set to the live value when they land. on_end follows the landing,
// or comes early when there is nothing to fly.
void LuckySpinUIView::PlayLuckySpinCoinFly(int visible_index, int coins, std::function<void()> on_end) {
  if (!Alive()) return;
  if (coins <= 0) return on_end();
  Vec2 start{};
  if (visible_index >= 0 && visible_index < std::ssize(reward_images_) && reward_images_[visible_index]) {
    start = UGUIUtil::GetTransformPosition(&reward_images_[visible_index]->GetNode());
  } else if (spin_transform_) {
    start = spin_transform_->Position();
  }
  // Second chances: the counter is bound again if it was not found before, and a template that
  // failed to load gets the following delay to arrive.
  if (!coin_btn_ || !coin_text_) CacheCoinFlyTarget();
  LoadCoinTemplate();
  const int live = TopBarCoinDisplayHelper::GetLiveCoinCount();
  // With 350 coins owned and 100 of them just won, the counter shows 250 until the landing. The
  // floor of 0 covers a balance that has meanwhile dropped below the win.
  ShowCoinCount(std::max(0, live - coins));
  // Uses spin_timers_, so a new spin's RemoveAll or Shutdown cancels a flight that has not
  // started.
  spin_timers_.Delay(LuckySpinClaimCoinFlyDelay, [this, start, coins, on_end = std::move(on_end)] {
    const Ref<Node> target = coin_btn_ ? UGUIUtil::FindChildTransform(coin_btn_, "Image") : nullptr;
    Node* overlay = RewardsUILogic::OverlayRoot();
    // If a part of the flight is missing, the final count is shown directly and on_end still runs,
    // so the claim does not depend on the animation.
    if (!target || !overlay || !coin_template_) {
      ShowCoinCount(TopBarCoinDisplayHelper::GetLiveCoinCount());
      return on_end();
    }
    RewardsUILogic::PlayFlyCoin(
        start, target->Position(), std::min(coins, MaxFlyingCoins), overlay, coin_template_,
        Bound(this,
              [this, on_end] {
                ShowCoinCount(TopBarCoinDisplayHelper::GetLiveCoinCount());
                AudioManager::Instance().PlaySound(AudioConst::COIN_GET);
                on_end();
              }),
        [] { AudioManager::Instance().PlaySound(AudioConst::COIN_FLY); },
        Bound(this, [this] { AnimationUtil::PlayAnimator(root_animator_, "btn_coin", 0); }), this);
  });
}

void LuckySpinUIView::HoldHomeCoins() {
  // A second hold changes nothing, and the flag is set only when the suspension succeeded, so each
  // resume answers a real suspension.
  if (holding_home_coins_ || !activity_views::SuspendHomeCoins()) return;
  holding_home_coins_ = true;
}

void LuckySpinUIView::ReleaseHomeCoins(float delay) {
  if (!std::exchange(holding_home_coins_, false)) return;
  activity_views::ResumeHomeCoins(delay);
}

// ---- Day change and closing

void LuckySpinUIView::OnCrossDay() { UpdateUI(); }

void LuckySpinUIView::OnCloseBtnClick() {
  // Closing is refused while the wheel turns, so a spin is normally seen through to its reward.
  if (show_anim_) return;
  UGUIManager::Instance().CloseUI(UIStringConfig::LUCKY_SPIN_UI, "out");
}

// Called from OnClose and again from OnDelete, so its steps have to bear repeating. Raising the
// version voids outstanding spin callbacks, and the home coins are given back even if the claim
// was not handled.
void LuckySpinUIView::Shutdown() {
  closing_or_deleted_ = true;
  ++version_;
  show_anim_ = false;
  spin_timers_.Destroy();
  title_effect_tween_.Kill();
  RewardsUILogic::KillFlyCoin(this);
  defer_description_ = false;
  ReleaseHomeCoins(0);
  // Left until the end, so that a day reset the event has put off takes effect once the view has
  // stopped showing the old day.
  if (event_) event_->ApplyPendingCrossDayReset();
}

void LuckySpinUIView::OnClose(const std::string& closeAni) {
  Shutdown();
  PopupBase::OnClose(closeAni);
}

void LuckySpinUIView::OnDelete() {
  // The teardown runs once; the base delete comes last, after the handlers and messages that point
  // at this view are removed.
  if (IsDelete()) return;
  Shutdown();
  bonus_stash_.clear();
  UGUIUtil::UnbindButton(close_btn_, this);
  UGUIUtil::UnbindButton(spin_btn_, this);
  UGUIUtil::UnbindButton(coin_btn_, this);
  if (MessageManager* bus = MessageManager::InstanceOrNull()) bus->UnregisterMessages(this);
  coin_template_.reset();
  coin_template_loading_ = false;
  PopupBase::OnDelete();
}

}  // namespace purlwick
