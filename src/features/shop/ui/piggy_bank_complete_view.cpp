/*
 * Runs the end-of-game piggy bank popup: the bar grows with the coins won, an ad can add more, and
 * the bank's main popup may open on top. The bank's numbers live in PiggyBankDataManager and the
 * opening and closing of popups in PiggyBankUILogic; this view keeps flags for where the flow
 * stands. DoShowAnimation starts the growth and perhaps the overlay, a granted ad plays the growth
 * again, and closing ends in OnCloseFinish, which picks the next step from those flags. Timers and
 * ad callbacks can arrive late, so the steps they start check the flags or IsDelete first.
 */
#include "features/shop/ui/piggy_bank_complete_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PiggyBankCompleteUIView";
constexpr char kAdPlacement[] = "reward_piggy_bank";

PiggyBankDataManager& Bank() { return PiggyBankDataManager::Instance(); }
PiggyBankUILogic* Logic() { return LogicManager::Find<PiggyBankUILogic>(); }

// Reports a missing node but still hands back the null, so the popup opens without that part; each
// message names what is lost.
Ref<Node> Required(Ref<Node> node, const char* error) {
  if (!node) DebugUtility::LogError(kTag, error);
  return node;
}

// The tolerance scales with the larger value: near 1000 it is about 0.001. The tiny floor matters
// because the comparison is strict: without it 0 and 0 would have tolerance 0 and count as
// different.
bool NearlyEqual(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
  return std::abs(a - b) < tolerance;
}

}  // namespace

void PiggyBankCompleteUIView::GetComponent() {
  const Ref<Node> content = Find("Content");
  animator_ = content ? content->GetComponent<Animator>() : nullptr;
  other_btns_ = Required(UGUIUtil::FindDeepChild(content, "OtherBtns"),
                         "缺少 OtherBtns，未满罐额外进度无法隐藏 Continue");
  continue_btn_ =
      Required(UGUIUtil::FindDeepChild(other_btns_, "ContinueBtn"), "缺少 ContinueBtn，结算弹层无法关闭");
  action_btns_ =
      Required(UGUIUtil::FindDeepChild(content, "ActionBtns"), "缺少 ActionBtns，无法展示广告与购买按钮");
  ad_btn_ =
      Required(UGUIUtil::FindDeepChild(action_btns_, "AdBtn"), "缺少 AdBtn，无法按满罐状态切换 RV 按钮");
  ad_text_ = UGUIUtil::FindChildText(ad_btn_, "Text");
  if (ad_btn_ && !ad_text_) DebugUtility::LogError(kTag, "缺少 AdBtn/Text，无法展示 RV 多语言文案");
  buy_btn_ = Required(UGUIUtil::FindDeepChild(action_btns_, "BuyBtn"),
                      "缺少 ActionBtns/BuyBtn，满罐时无法打开活动主 UI");
  piggy_icon_ = Required(Find("PiggyIcon"), "缺少 PiggyIcon，满罐时无法展示角标");
  badge_buy_btn_ = Required(UGUIUtil::FindDeepChild(piggy_icon_, "BuyBtn"),
                            "缺少 PiggyIcon/BuyBtn，满罐角标无法打开活动主 UI");
  coin_effect_ = Required(UGUIUtil::FindDeepChild(UGUIUtil::FindDeepChild(content, "piggy"), "CoinEffect"),
                          "缺少 piggy/CoinEffect，可购买/满罐叠主 UI 时无法先隐藏高排序特效");
  const Ref<Node> slider =
      Required(UGUIUtil::FindDeepChild(content, "Slider"), "缺少 Content/Slider，无法展示存钱罐进度");
  slider_ = slider ? slider->GetComponent<Slider>() : nullptr;
  progress_txt_ = UGUIUtil::FindChildText(slider, "ProgressTxt");
  if (slider && !progress_txt_) DebugUtility::LogError(kTag, "缺少 Slider/ProgressTxt，无法展示进度数值");

  UGUIUtil::SetTerm(ad_text_, "claim_double", RewardMultiplier);
  RefreshActionButtons(true);
  RefreshBadge(false);
  // The bar waits at the value from before this game's coins, so that the growth has somewhere to
  // start.
  PrepareBarBeforeFall();
}

void PiggyBankCompleteUIView::OnInit(UIDataPtr data) {
  // Cleared at each init, so no flag of an earlier showing can block a button or choose the wrong
  // ending in OnCloseFinish.
  open_activity_on_close_ = is_watching_rv_ = rv_granted_ = extra_progress_anim_started_ = false;
  overlay_main_ui_ = waiting_main_ui_overlay_ = handed_off_to_main_ui_ = close_finished_ = false;
  Bank().TryConsumePendingPiggyBankRewardedProgress();
  PopupBase::OnInit(std::move(data));
  ShowAdShow(kAdPlacement);
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNamePiggyComplete,
                                         analyze::DlgShow::SourceEnum::SourceGameEndScr);
  PiggyBankUILogic* logic = Logic();
  // Decided here and read by DoShowAnimation. The buttons are hidden already now, so they do not
  // flash up before the main popup covers this one.
  overlay_main_ui_ = logic && logic->CanOverlayMainUiOnSettlement();
  if (overlay_main_ui_) SetSettlementButtonsVisible(false);
}

void PiggyBankCompleteUIView::RegisterUIEvent() {
  BindButton("ContinueBtn", [this] { OnContinue(); });
  BindButton("AdBtn", [this] { OnAdButton(); });
  // Two nodes are called BuyBtn, one under ActionBtns and one under PiggyIcon, so these are bound
  // through the references found earlier rather than by name. Both lead to OnBankButton.
  if (buy_btn_) UGUIUtil::BindButton(buy_btn_->GetComponent<Button>(), this, [this] { OnBankButton(); });
  if (badge_buy_btn_)
    UGUIUtil::BindButton(badge_buy_btn_->GetComponent<Button>(), this, [this] { OnBankButton(); });
}

// Stops a growth still running, so it writes no more values to the bar once the events are gone.
void PiggyBankCompleteUIView::UnRegisterUIEvent() { progress_tween_.Kill(); }

// ---- The bar

int PiggyBankCompleteUIView::FullThreshold() const { return Bank().GetPiggyBankFullProgress(); }

int PiggyBankCompleteUIView::TargetProgress() const { return Bank().GetSettlementBarRange().to; }

bool PiggyBankCompleteUIView::IsFull() const { return Bank().IsPiggyBankFull(); }

// Remembers the value as well as drawing it, so a later growth starts from what the player last
// saw. With a full mark of 5000, 1250 fills a quarter of the slider and 6000 clamps to 1, while
// the text formatter gets the unclamped number. A full mark below 1 shows an empty slider and
// avoids dividing by zero.
void PiggyBankCompleteUIView::ApplyValue(float value) {
  displayed_progress_ = value;
  const int full = FullThreshold();
  if (slider_) slider_->SetValueWithoutNotify(full < 1 ? 0 : std::clamp(value / full, 0.f, 1.f));
  UGUIUtil::SetText(progress_txt_, PiggyBankDataManager::FormatProgressText(value, full));
}

void PiggyBankCompleteUIView::PrepareBarBeforeFall() {
  ApplyValue(static_cast<float>(Bank().GetSettlementBarRange().from));
}

// Replaces any running growth and starts from the displayed value, so coins from an ad continue
// the bar instead of replaying it from the beginning. The first stretch is a pause until the coins
// fall. When bar and target already agree there is no tween, just one exact write.
void PiggyBankCompleteUIView::StartGrowth() {
  progress_tween_.Kill();
  const float target = static_cast<float>(TargetProgress());
  if (NearlyEqual(displayed_progress_, target)) return ApplyValue(target);
  progress_tween_ =
      Tween::Sequence(this)
          .AppendInterval(CoinFallStartTime)
          .Append(
              Tween::Value(this, displayed_progress_, target, ComePiggyPhaseDuration, [this](float value) {
                ApplyValue(value);
              }).SetEase(Ease::Linear));
}

void PiggyBankCompleteUIView::JumpToTarget() {
  progress_tween_.Kill();
  ApplyValue(static_cast<float>(TargetProgress()));
}

// ---- Buttons shown

void PiggyBankCompleteUIView::SetSettlementButtonsVisible(bool visible) {
  UGUIUtil::SetActive(action_btns_, visible);
  UGUIUtil::SetActive(other_btns_, visible);
  // Hiding takes the badge along, but showing does not bring it back: that depends on a full bank
  // and is left to RefreshBadge.
  if (!visible) UGUIUtil::SetActive(piggy_icon_, false);
}

void PiggyBankCompleteUIView::RefreshActionButtons(bool allow_bank_button) {
  UGUIUtil::SetActive(ad_btn_, Bank().CanAddPiggyBankRewardedProgress());
  UGUIUtil::SetActive(buy_btn_, allow_bank_button && IsFull());
}

void PiggyBankCompleteUIView::RefreshBadge(bool allowed) {
  UGUIUtil::SetActive(piggy_icon_, allowed && IsFull());
}

// Undoes the locking of an ad that brought nothing: the touch mask goes, and the ad button returns
// if the bank can still take rewarded coins.
void PiggyBankCompleteUIView::RestoreAfterAd() {
  is_watching_rv_ = false;
  HideTouchMask();
  RefreshActionButtons(true);
}

void PiggyBankCompleteUIView::RestoreAdBtnAfterRvFailed() { RestoreAfterAd(); }

// The effect is sorted high and would draw over the main popup, so it is hidden before that opens
// and restored when the growth plays again.
void PiggyBankCompleteUIView::HidePiggyCoinEffect() { UGUIUtil::SetActive(coin_effect_, false); }

void PiggyBankCompleteUIView::RestorePiggyCoinEffect() { UGUIUtil::SetActive(coin_effect_, true); }

// ---- Opening

void PiggyBankCompleteUIView::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  // Without an animator no clip is there to wait for: the bar jumps to its end, and the overlay
  // and the end of opening follow at once.
  if (!animator_) {
    JumpToTarget();
    if (overlay_main_ui_) {
      waiting_main_ui_overlay_ = true;
      SetSettlementButtonsVisible(false);
      OpenOverlay();
    }
    return OnOpenFinish();
  }
  ShowTouchMask();
  animator_->SetEnabled(true);
  animator_->Play(ComeState);
  AudioManager::Instance().PlaySound(AudioConst::PIGGY_BANK_ADD_COIN);
  StartGrowth();
  if (overlay_main_ui_) {
    waiting_main_ui_overlay_ = true;
    SetSettlementButtonsVisible(false);
    // The overlay waits for the coin phase but not for the whole clip, whose end is handled by the
    // timer below.
    timers.Delay(ComePiggyPhaseDuration, [this] { OpenOverlay(); });
  }
  timers.Delay(UGUIUtil::ResolveAnimationClipLength(animator_, ComeState, ComeFallbackDuration), [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

void PiggyBankCompleteUIView::OnOpenFinish() {
  PopupBase::OnOpenFinish();
  // While the main popup is on top or has taken over, the badge and the mark for the full
  // settlement belong to that path, so they are skipped here.
  if (IsDelete() || waiting_main_ui_overlay_ || handed_off_to_main_ui_) return;
  if (IsFull()) {
    RefreshBadge(true);
    Bank().MarkPiggyBankFullSettlementShown();
  }
}

// Leads to one of three ends. If the main popup does not open, the flow goes on as if it had just
// been closed. If it opens over a bank that is not full, this popup stays beneath, still waiting
// for OnMainUiOverlayClosed. If the bank is full, the main popup takes over and this one closes.
void PiggyBankCompleteUIView::OpenOverlay() {
  if (IsDelete() || !waiting_main_ui_overlay_ || handed_off_to_main_ui_) return;
  SetSettlementButtonsVisible(false);
  HidePiggyCoinEffect();
  HideTouchMask();
  PiggyBankUILogic* logic = Logic();
  if (!logic || !logic->TryOpenMainUiOverSettlement()) return OnMainUiOverlayClosed();
  if (!IsFull()) return;
  overlay_main_ui_ = waiting_main_ui_overlay_ = false;
  // Set before the close below, since OnCloseFinish branches on it and, without an animator, may
  // run as soon as the hide starts.
  handed_off_to_main_ui_ = true;
  Bank().MarkPiggyBankFullSettlementShown();
  HidePiggyCoinEffect();
  logic->OnSettlementHandedOffToMainUi();
  logic->CloseCompleteUI();
}

void PiggyBankCompleteUIView::OnMainUiOverlayClosed() {
  if (!waiting_main_ui_overlay_ || IsDelete()) return;
  overlay_main_ui_ = waiting_main_ui_overlay_ = false;
  // When the overlay came after an ad's growth, that sequence still has to be finished, so its
  // ending is used instead of restoring the settlement buttons.
  if (extra_progress_anim_started_) return FinishExtraAnim();
  UGUIUtil::SetActive(action_btns_, true);
  UGUIUtil::SetActive(other_btns_, true);
  RefreshActionButtons(true);
  RefreshBadge(true);
  HideTouchMask();
}

bool PiggyBankCompleteUIView::TryStartOverlayAfterExtra() {
  PiggyBankUILogic* logic = Logic();
  if (waiting_main_ui_overlay_ || !logic || !logic->CanOverlayMainUiOnSettlement()) return false;
  overlay_main_ui_ = waiting_main_ui_overlay_ = true;
  SetSettlementButtonsVisible(false);
  OpenOverlay();
  // True even when the main popup failed to open: OpenOverlay then reaches FinishExtraAnim through
  // OnMainUiOverlayClosed, so the caller must not finish a second time.
  return true;
}

// ---- Buttons

void PiggyBankCompleteUIView::OnContinue() {
  if (is_watching_rv_ || waiting_main_ui_overlay_) return;
  ShowTouchMask();
  if (PiggyBankUILogic* logic = Logic()) {
    logic->CloseCompleteUI();
  } else {
    CloseSelf();
  }
}

// Does not open the bank popup itself: it sets the flag and closes, and OnCloseFinish opens the
// bank. The flag also makes a second press do nothing.
void PiggyBankCompleteUIView::OnBankButton() {
  if (is_watching_rv_ || open_activity_on_close_ || waiting_main_ui_overlay_) return;
  open_activity_on_close_ = true;
  ShowTouchMask();
  if (PiggyBankUILogic* logic = Logic()) {
    logic->CloseCompleteUI();
  } else {
    CloseSelf();
  }
}

void PiggyBankCompleteUIView::OnAdButton() {
  if (is_watching_rv_ || waiting_main_ui_overlay_ || !Bank().CanAddPiggyBankRewardedProgress()) return;
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNamePiggyRvBtn,
                                          analyze::BtnClick::SourceEnum::SourceGameEndScr);
  UGUIUtil::SetActive(ad_btn_, false);
  // Reset per ad, so that a grant or growth from an earlier one is not taken for this one's.
  rv_granted_ = extra_progress_anim_started_ = false;
  std::optional<Vec2> fly_start;
  if (DailyFirstAdBonusManager::InstanceOrNull() && DailyFirstAdBonusManager::Instance().CanGrantBonusNow() &&
      ad_btn_)
    fly_start = ad_btn_->WorldRect().Center();
  // The ad may answer after this popup has gone; the reward is the bank's and is kept regardless. An ad that
  // was never ready answers with a failure too, and then the button stays away: pressing it again would only
  // find no ad again.
  const Ref<PiggyBankCompleteUIView> self = this;
  const bool ready = ADManager::Instance().HasAdCache(kAdPlacement);
  const bool shown = ADManager::Instance().ShowRewardAd(
      kAdPlacement,
      [self] {
        // The bank is credited before looking at whether the popup still exists; what follows
        // concerns the display alone.
        const bool granted = Bank().OnPiggyBankRewardedVideoSuccess();
        if (!self) return;
        self->rv_granted_ = granted;
        if (!granted) self->RestoreAfterAd();
      },
      [self, ready] {
        // A failure reported after the reward was granted must not unlock the buttons, as the
        // growth is still to come.
        if (self && ready && !self->rv_granted_) self->RestoreAfterAd();
      },
      [self] {
        if (!self) return;
        if (!self->rv_granted_) return self->RestoreAfterAd();
        // TryPlayExtraProgressAnim can start the same growth from outside; the flag lets whichever
        // comes first play it, once.
        if (!self->extra_progress_anim_started_) self->StartExtraProgressAnim();
      },
      fly_start);
  if (shown) ShowTouchMask(2);
}

// ---- The extra coins of an ad

bool PiggyBankCompleteUIView::TryPlayExtraProgressAnim() {
  if (extra_progress_anim_started_) return false;
  StartExtraProgressAnim();
  return true;
}

void PiggyBankCompleteUIView::StartExtraProgressAnim() {
  extra_progress_anim_started_ = true;
  // Kept set during the growth as well as the ad, so Continue, the ad button and the bank buttons
  // ignore presses until the coins are in.
  is_watching_rv_ = true;
  const bool full = IsFull();
  PiggyBankUILogic* logic = Logic();
  const bool overlay = !waiting_main_ui_overlay_ && logic && logic->CanOverlayMainUiOnSettlement();
  RefreshBadge(false);
  // With a full bank and no overlay coming, the player stays here, so the buttons are shown at
  // once and the clip plays out. Otherwise they are hidden and the wait is just the coin phase, as
  // this popup is about to be covered or closed.
  if (full && !overlay) {
    UGUIUtil::SetActive(action_btns_, true);
    UGUIUtil::SetActive(other_btns_, true);
    RefreshActionButtons(true);
  } else {
    RefreshActionButtons(false);
    UGUIUtil::SetActive(action_btns_, false);
    UGUIUtil::SetActive(other_btns_, false);
  }
  if (!animator_) {
    JumpToTarget();
    return OnExtraFinished();
  }
  ShowTouchMask();
  // OpenOverlay may have hidden the effect earlier, and the clip needs it visible.
  RestorePiggyCoinEffect();
  animator_->Play(ComeState);
  AudioManager::Instance().PlaySound(AudioConst::PIGGY_BANK_ADD_COIN);
  StartGrowth();
  const float wait = full && !overlay
                         ? UGUIUtil::ResolveAnimationClipLength(animator_, ComeState, ComeFallbackDuration)
                         : ComePiggyPhaseDuration;
  timers.Delay(wait, [this] { OnExtraFinished(); });
}

void PiggyBankCompleteUIView::OnExtraFinished() {
  if (IsDelete()) return;
  is_watching_rv_ = false;
  if (TryStartOverlayAfterExtra()) return;
  FinishExtraAnim();
}

void PiggyBankCompleteUIView::FinishExtraAnim() {
  is_watching_rv_ = false;
  // A full bank keeps the popup open for the player. Below full there is nothing more to decide,
  // so it closes by itself, with the mask up to keep presses out meanwhile.
  if (IsFull()) {
    RefreshActionButtons(true);
    RefreshBadge(true);
    Bank().MarkPiggyBankFullSettlementShown();
    HideTouchMask();
    return;
  }
  ShowTouchMask();
  HidePiggyCoinEffect();
  if (PiggyBankUILogic* logic = Logic()) {
    logic->CloseCompleteUI();
  } else {
    CloseSelf();
  }
}

// ---- Closing

void PiggyBankCompleteUIView::DoHideAnimation(const std::string&) {
  if (!animator_) return OnCloseFinish();
  ShowTouchMask();
  animator_->Play(OutState);
  timers.Delay(UGUIUtil::ResolveAnimationClipLength(animator_, OutState, OutFallbackDuration), [this] {
    // The mask goes last, so no press gets through while the closing work is done.
    OnCloseFinish();
    HideTouchMask();
  });
}

void PiggyBankCompleteUIView::OnCloseFinish() {
  // The first call does the work and later ones return, so the task and the settlement are not
  // ended twice.
  if (std::exchange(close_finished_, true)) return;
  // An exception in the settlement steps is logged and goes no further, so the base class still
  // completes the close.
  try {
    Bank().MarkPiggyBankFullSettlementShown();
    PiggyBankUILogic* logic = Logic();
    UIDataBase* data = Data();
    if (open_activity_on_close_) {
      // The task is taken out of this popup's data and handed to the bank popup instead of being
      // finished here, so it now ends with that popup.
      std::shared_ptr<TaskItemBase> task = data ? std::exchange(data->m_TaskItem, nullptr) : nullptr;
      if (logic) logic->OpenUIAfterSettlementBuy(std::move(task));
    } else if (handed_off_to_main_ui_) {
      TaskSetAsFinish();
    } else {
      TaskSetAsFinish();
      if (logic) logic->OnSettlementCompleteClosed();
    }
  } catch (const std::exception& error) {
    DebugUtility::LogError(kTag, Format("OnCloseFinish 异常：{0}", error.what()));
  }
  // Copied before the base class completes the close; the code after that call reads no member of
  // this popup.
  const bool handed_off = handed_off_to_main_ui_;
  PopupBase::OnCloseFinish();
  // Once this popup no longer counts as open: the bank popup may already have closed over it.
  if (PiggyBankUILogic* logic = handed_off ? Logic() : nullptr)
    logic->TryCompleteGameSettlementAfterPiggyFlow();
}

}  // namespace purlwick
