/*
 * Shows the outline pieces that a locked cell's edges call for, offers the ad button where this
 * cover has one, and fades the cover out. Bind must come first, since it stores the paid callback
 * and finds the button node that the other methods use. A click leads to the rewarded ad, whose
 * paid path hides the button and then runs the stored callback. The fade is a separate step,
 * started through PlayUnlockEffect.
 */
#include "puzzle/hud/locks/piece_lock_view.h"

#include "base/scheduler.h"
#include "engine/animation/particle_player.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/button_handler.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "puzzle/hud/hud_hooks.h"

namespace purlwick {

void MvpPieceLockView::Bind(Callback on_paid, std::optional<Vec2> button, const LockEdgeState& edges,
                            bool play_come_animation) {
  on_paid_ = std::move(on_paid);
  ShowPart("OutLineLefttBg", edges.Left);
  ShowPart("OutLineRightBg", edges.Right);
  ShowPart("OutLineUpBg", edges.Up);
  ShowPart("OutLineDownBg", edges.Down);
  ShowPart("OutLineInnerCornerLeftUpBg", edges.InnerCornerLeftUp);
  ShowPart("OutLineInnerCornerRightUpBg", edges.InnerCornerRightUp);
  ShowPart("OutLineInnerCornerLeftDownBg", edges.InnerCornerLeftDown);
  ShowPart("OutLineInnerCornerRightDownBg", edges.InnerCornerRightDown);

  button_ = GetNode().FindDeep("LockBtn");
  // Without a place or a button node the cover is only decoration: the button is hidden and
  // neither the click nor the bonus signal is connected.
  if (!button || !button_) return HideButton();
  button_->SetLocalPosition(*button);
  UGUIUtil::BindButtonHandle(button_->GetComponent<ButtonHandler>(), this, nullptr, nullptr,
                             [this] { OnLockButtonClick(); });
  if (play_come_animation) AnimationUtil::PlayAnimator(GetComponent<Animator>(), "LockBtn_come");
  DailyFirstAdBonusManager::Instance().ExtraPresentationChanged.Connect(
      this, [this] { RefreshDailyFirstAdBonusExtra(); });
  RefreshDailyFirstAdBonusExtra();
}

void MvpPieceLockView::ShowPart(std::string_view name, bool shown) {
  UGUIUtil::SetActive(GetNode().FindDeep(name), shown);
}

void MvpPieceLockView::HideButton() {
  UGUIUtil::SetActive(button_, false);
  RefreshDailyFirstAdBonusExtra();
}

// The extra needs both an active button and a bonus that can be granted now, so HideButton must
// switch the button off before it calls this.
void MvpPieceLockView::RefreshDailyFirstAdBonusExtra() {
  ShowPart("Extra",
           button_ && button_->ActiveSelf() && DailyFirstAdBonusManager::Instance().CanGrantBonusNow());
}

void MvpPieceLockView::OnLockButtonClick() {
  std::optional<Vec2> bonus_start;
  if (DailyFirstAdBonusManager::Instance().CanGrantBonusNow()) {
    const Node* extra = GetNode().FindDeep("Extra");
    bonus_start = (extra ? *extra : GetNode()).Position();
  }
  // Both outcomes report the end of the ad, and the paid one does so before its reward is handled.
  // It captures nothing, so it does not depend on this cover.
  const auto ended = [] {
    if (LevelHudReports* page = HudHooks::Current().level()) page->NotifyCollectRewardedAdEnded();
  };
  ADManager::Instance().ShowRewardAd(AdUnitIdConst::MAP_HOLE,
                                     Bound(this,
                                           [this, ended] {
                                             ended();
                                             OnAdPaid();
                                           }),
                                     ended, nullptr, bonus_start);
}

void MvpPieceLockView::OnAdPaid() {
  HideButton();
  if (LevelBoosterReports* page = HudHooks::Current().boosters()) page->RecordGameProgressBoosterUsed();
  if (on_paid_) on_paid_();
  AudioManager::Instance().PlaySound(AudioConst::PIECE_LOCK);
}

void MvpPieceLockView::PlayUnlockEffect(Callback on_complete) {
  HideButton();
  Node* effect = GetNode().FindDeep("Effect");
  // With no effect node there is nothing to wait for, so completion is reported at once, inside
  // this call, and the sprites are not faded.
  if (!effect) return on_complete();
  effect->SetActive(true);
  ParticlePlayer::RestartAll(*effect);
  StartRoutine(this, Dissolve(std::move(on_complete)));
}

Task<> MvpPieceLockView::Dissolve(Callback on_complete) {
  for (SpriteRenderer* sprite : GetNode().GetComponentsInChildren<SpriteRenderer>(false))
    Tween::Fade(sprite, 0, UnlockVisualFadeDuration).SetDelay(UnlockVisualFadeDelay);
  // The fades end 0.7 + 0.3 = 1.0 second after the start, so a delay of 1.5 leaves half a second
  // with the sprites gone before completion is reported.
  co_await Delay(UnlockEffectRefreshDelay);
  on_complete();
}

}  // namespace purlwick
