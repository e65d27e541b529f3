/*
 * Turns the native side's ad messages into the callbacks of one show. A show takes a new id, makes
 * its object the receiver for its ad type and calls ZuAd; full-screen ads also arm a guard that
 * closes the caller's loading overlay. Messages reach every ad object, and OnBack drops those
 * addressed to another before calling the virtual hooks. Full-screen ads hold their callbacks in
 * pending_ until the outcome is known.
 */
#include "platform/ads/ad_objects.h"

#include <utility>

#include "base/scheduler.h"
#include "platform/sdk/zu_ad.h"

namespace purlwick {
namespace {

constexpr float kVideoLoadingTimeoutSeconds = 5;

}  // namespace

void VideoLoadingGuard::Begin(AdCallback on_close, float timeout_seconds) {
  // Has to come before the new callback is stored, or it would wipe it; it also stops an old timer
  // from closing the new overlay early.
  StopTimerAndClear();
  on_close_ = std::move(on_close);
  timeout_ = StartRoutine(this, TimeoutRoutine(timeout_seconds));
}

void VideoLoadingGuard::Close() {
  // Taken out first because StopTimerAndClear empties the field. Later calls find nothing to run,
  // so a display followed by a close message closes the overlay once.
  const AdCallback on_close = std::exchange(on_close_, nullptr);
  StopTimerAndClear();
  if (on_close) on_close();
}

void VideoLoadingGuard::StopTimerAndClear() {
  on_close_ = nullptr;
  timeout_.Stop();
}

Task<> VideoLoadingGuard::TimeoutRoutine(float seconds) {
  co_await Delay(seconds);
  Close();
}

AdBase::AdBase(std::string position_id, MessageAdType type)
    : position_id_(std::move(position_id)),
      type_(type),
      messages_(ZuAd::OnAdAction().Connect(
          [this](MessageAdType of, AdMessage message, const AdMessageParam&) { OnBack(of, message); })) {}

AdBase::~AdBase() { SetCanInvoke(false); }

bool AdBase::IsADCacheExistedForFrequently() const {
  return ZuAd::IsADCacheExistedForFrequently(type_, position_id_, show_id_);
}

void AdBase::PreShow() { show_id_ = ZuAd::GetAdShowId(); }

void AdBase::SetCanInvoke(bool can_invoke) {
  if (can_invoke) {
    ZuAd::SetActiveInstance(type_, *this);
  } else {
    ZuAd::ClearActiveInstance(type_, *this);
  }
}

void AdBase::OnBack(MessageAdType type, AdMessage message) {
  if (!ZuAd::IsAddressee(type, *this)) return;
  switch (message) {
    case AdMessage::AdDisplayed:
      // Outside listeners hear of the display before the object's own hook, which for full-screen
      // ads closes the loading overlay.
      OnAdDisplayed.Emit();
      OnAdShow();
      break;
    case AdMessage::AdReceivedReward: OnAdReceivedReward(); break;
    case AdMessage::AdClosed:
      // Given up before the hook runs, because the hook's callback may start another show of this
      // type, and clearing afterwards would take the receiver role from that show.
      SetCanInvoke(false);
      OnADClosed();
      break;
    case AdMessage::AdDisplayFailed:
      SetCanInvoke(false);
      OnAdDisplayFailed();
      break;
    case AdMessage::AdClicked: OnAdClick.Emit(); break;
    case AdMessage::AdLoaded:
    // Prices reach ADManager through a ZuAd signal of their own, so nothing is done with them
    // here.
    case AdMessage::AdRevenue:
    case AdMessage::AdCalculateAdPrice: break;
  }
}

BannerAd::BannerAd(std::string position_id, bool is_top)
    : AdBase(std::move(position_id), MessageAdType::banner), is_top_(is_top) {}

void BannerAd::SetVisible(bool visible) {
  // Until a first display is reported, a repeated show request claims the receiver role again,
  // even though the next line then returns.
  if (visible && !has_been_displayed_) SetCanInvoke(true);
  if (visible == visible_) return;
  visible_ = visible;
  // Only showing takes a new id; hiding passes the id of the show it ends.
  if (visible) PreShow();
  SetCanInvoke(visible);
  ZuAd::SetBannerVisible(PositionId(), ShowId(), visible, is_top_);
}

// True means that the callbacks are still owed and the caller must store them. False means that
// `fail` has already run, so nothing may be stored.
bool FullScreenAd::Show(const AdCallback& fail, AdCallback on_video_loading_close) {
  PreShow();
  SetCanInvoke(true);
  guard_.Begin(std::move(on_video_loading_close), kVideoLoadingTimeoutSeconds);
  if (ZuAd::ShowAd(Type(), PositionId(), ShowId())) return true;
  SetCanInvoke(false);
  Finish(fail);
  return false;
}

void FullScreenAd::Finish(AdCallback last) {
  if (last) last();
  guard_.Close();
}

InterstitialAd::InterstitialAd(std::string position_id)
    : FullScreenAd(std::move(position_id), MessageAdType::interstitial) {}

void InterstitialAd::CheckShow(AdCallback close, AdCallback fail, AdCallback on_video_loading_close) {
  if (Show(fail, std::move(on_video_loading_close))) pending_ = {std::move(close), std::move(fail)};
}

// pending_ is emptied before the callback runs, so a new show started inside it can store its own
// callbacks. The unused `close` is dropped with it.
void InterstitialAd::OnAdDisplayFailed() { Finish(std::exchange(pending_, {}).fail); }

void InterstitialAd::OnADClosed() { Finish(std::exchange(pending_, {}).close); }

RewardedAd::RewardedAd(std::string position_id)
    : FullScreenAd(std::move(position_id), MessageAdType::rewarded) {}

void RewardedAd::ShowRewardAd(AdCallback reward, AdCallback fail, AdCallback close,
                              AdCallback on_video_loading_close) {
  if (Show(fail, std::move(on_video_loading_close)))
    pending_ = {std::move(reward), std::move(fail), std::move(close)};
}

void RewardedAd::OnAdDisplayFailed() { Finish(std::exchange(pending_, {}).fail); }

void RewardedAd::OnADClosed() { Finish(std::exchange(pending_, {}).close); }

void RewardedAd::OnAdReceivedReward() {
  // Once rewarded, a later display failure can no longer report `fail`. `close` stays for the
  // closing message, and taking `reward` out makes a repeated reward message do nothing.
  pending_.fail = nullptr;
  if (const AdCallback reward = std::exchange(pending_.reward, nullptr)) reward();
}

}  // namespace purlwick
