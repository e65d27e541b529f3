/*
 * Carries ad and consent traffic between the game and the native SDK. Requests go out through
 * ZuBase. Init registers callbacks that parse each ad message, note the active ad of its type as
 * the addressee and emit a signal; an ad hearing it asks IsAddressee whether the message is its
 * own. The EEA answer lives in the shared consent record, which WaitGameInEea reads or waits for.
 */
#include "platform/sdk/zu_ad.h"

#include <array>
#include <utility>

#include "base/names.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "platform/sdk/zu_base.h"

namespace purlwick {
namespace {

constexpr float kDefaultEeaTimeoutSeconds = 3;
// Relies on native being the last enumerator; one added after it would index past active_ads.
constexpr size_t kAdTypeCount = static_cast<size_t>(MessageAdType::native) + 1;

// Only ever compared, and an ad takes itself out when it dies.
std::array<const AdBase*, kAdTypeCount> active_ads{};
const AdBase* addressee = nullptr;

struct Consent {
  AdCountry country = AdCountry::None;
  bool in_eea = false;
  bool settled = false;
} consent;

const AdBase*& Active(MessageAdType type) { return active_ads[static_cast<size_t>(type)]; }

void Listen(ZuSdkConst name, std::function<void(const Json&)> callback) {
  CallbackManager::AddMessageCallback(NativeNames::Of(name), std::move(callback));
}

void Route(ZuSdkConst name, AdMessage message) {
  Listen(name, [message](const Json& params) {
    const auto param = ZuBase::CheckMessageParams<AdMessageParam>(params);
    const MessageAdType type = ZuAd::GetAdPosition(param);
    // Fixed before the emit, so an ad that a listener makes active meanwhile does not take this
    // message for its own.
    addressee = Active(type);
    ZuAd::OnAdAction().Emit(type, message, param);
  });
}

void NotifyGameInEea(const Json& params) {
  // Stays false when the message is no object or lacks the member; the state is settled even then.
  bool in_eea = false;
  if (params.IsObject()) {
    for (const auto& [name, value] : params.Members()) {
      if (EqualsIgnoreCase(name, "inEea")) in_eea = value == Json(true);
    }
  }
  // Notifies even without a change: a first answer of false equals the initial value, yet waiting
  // callers need it.
  ZuAd::UpdateGameInEeaState(in_eea, true);
}

}  // namespace

void ZuAd::Init() {
  // A repeated Init forgets the country and the answer, so waiting starts over.
  consent = {};
  Route(ZuSdkConst::OnADLoaded, AdMessage::AdLoaded);
  Route(ZuSdkConst::AdDisplayed, AdMessage::AdDisplayed);
  Route(ZuSdkConst::AdReceivedReward, AdMessage::AdReceivedReward);
  Route(ZuSdkConst::ADClosed, AdMessage::AdClosed);
  Route(ZuSdkConst::AdDisplayFailed, AdMessage::AdDisplayFailed);
  Route(ZuSdkConst::AdClicked, AdMessage::AdClicked);
  Route(ZuSdkConst::AdRevenue, AdMessage::AdRevenue);
  Listen(ZuSdkConst::AdCalculateAdPrice, [](const Json& params) {
    OnAdCalculateAdPrice().Emit(ZuBase::CheckMessageParams<AdMessageParam>(params).accumulatedRevenue);
  });
  Listen(ZuSdkConst::NotifyGameInEea, NotifyGameInEea);
  ClearAllActiveInstances();
}

AdShowId ZuAd::GetAdShowId() { return ZuBase::Ask<AdShowIdResponse>(ZuSdkConst::GetAdShowId).adShowId; }

bool ZuAd::IsADCacheExisted(MessageAdType type, const std::string& position, const AdShowId& show_id,
                            bool send_event) {
  // Other ad types have no readiness request, which also keeps them out of ShowAd.
  if (type != MessageAdType::rewarded && type != MessageAdType::interstitial) return false;
  const auto method =
      type == MessageAdType::rewarded ? ZuSdkConst::IsRewardedAdReady : ZuSdkConst::IsInterstitialAdReady;
  return ZuBase::Ask<AdReadyResponse>(method, ReadyAdParam{position, send_event, show_id}).isReady;
}

bool ZuAd::IsADCacheExistedForFrequently(MessageAdType type, const std::string& position,
                                         const AdShowId& show_id) {
  return IsADCacheExisted(type, position, show_id, false);
}

bool ZuAd::ShowAd(MessageAdType type, const std::string& position, const AdShowId& show_id) {
  if (!IsADCacheExisted(type, position, show_id, true)) return false;
  ZuBase::SendRequest(
      type == MessageAdType::rewarded ? ZuSdkConst::ShowRewardedAd : ZuSdkConst::ShowInterstitialAd,
      ShowAdParam{position, show_id});
  // True means that the request was sent. Whether the ad appeared comes later, as AdDisplayed or
  // AdDisplayFailed.
  return true;
}

void ZuAd::SetBannerVisible(const std::string& position, const AdShowId& show_id, bool visible, bool is_top) {
  ZuBase::SendRequest(visible ? ZuSdkConst::LoadAndShowBannerAd : ZuSdkConst::CloseBannerAd,
                      BannerAdParam{position, show_id, is_top});
}

void ZuAd::ShowMediationDebuggerDialog() { ZuBase::SendRequest(ZuSdkConst::ShowMediationDebuggerDialog); }

void ZuAd::SetActiveInstance(MessageAdType type, const AdBase& ad) { Active(type) = &ad; }

void ZuAd::ClearActiveInstance(MessageAdType type, const AdBase& ad) {
  // An older ad that ends after a newer one took its place must not clear the newer one.
  if (IsActiveInstance(type, ad)) Active(type) = nullptr;
}

bool ZuAd::IsActiveInstance(MessageAdType type, const AdBase& ad) { return Active(type) == &ad; }

void ZuAd::ClearAllActiveInstances() { active_ads = {}; }

bool ZuAd::IsAddressee(MessageAdType type, const AdBase& ad) {
  // The first test looks at the moment the message arrived, the second at now, so an ad cleared
  // during the emit no longer counts.
  return addressee == &ad && IsActiveInstance(type, ad);
}

MessageAdType ZuAd::GetAdPosition(const AdMessageParam& param) {
  // An unknown ad type counts as rewarded.
  return ParseEnum<MessageAdType>(param.adType).value_or(MessageAdType::rewarded);
}

Signal<MessageAdType, AdMessage, const AdMessageParam&>& ZuAd::OnAdAction() {
  static Signal<MessageAdType, AdMessage, const AdMessageParam&> signal;
  return signal;
}

Signal<double>& ZuAd::OnAdCalculateAdPrice() {
  static Signal<double> signal;
  return signal;
}

AdCountry ZuAd::AdCountry() { return consent.country; }

bool ZuAd::IsGameInEea() { return consent.in_eea; }

bool ZuAd::IsGameInEeaResultReady() { return consent.settled; }

Signal<bool>& ZuAd::OnGameInEeaChanged() {
  static Signal<bool> signal;
  return signal;
}

void ZuAd::UpdateGameInEeaState(bool in_eea, bool force_notify) {
  // Brazil is treated like the EEA: with that country set, an in_eea of false is stored as true.
  const bool previous =
      std::exchange(consent.in_eea, in_eea || consent.country == purlwick::AdCountry::Brazil);
  // Set before the emit, so a listener that calls WaitGameInEea is answered at once.
  consent.settled = true;
  if (force_notify || consent.in_eea != previous) OnGameInEeaChanged().Emit(consent.in_eea);
}

namespace {

Task<> AwaitEeaState(std::function<void(bool)> on_completed, float timeout_seconds) {
  const auto complete = [&on_completed](bool in_eea) {
    // The callback is emptied before it runs, so it runs once even if it sets off another notice.
    if (const auto callback = std::exchange(on_completed, nullptr)) callback(in_eea);
  };
  // The lambda refers to on_completed in this coroutine's frame, so the connection must not
  // outlive it.
  const Connection notice = ZuAd::OnGameInEeaChanged().Connect(complete);
  co_await DelayRealtime(timeout_seconds);
  // No notice came in time. This settles the state for everyone, and the forced notice reaches the
  // lambda above, which passes true if the country is Brazil.
  if (on_completed) ZuAd::UpdateGameInEeaState(false, true);
}

}  // namespace

void ZuAd::WaitGameInEea(std::function<void(bool)> on_completed, float timeout_seconds) {
  if (!on_completed) return;
  // With the answer known, the callback runs during this call.
  if (consent.settled) return on_completed(consent.in_eea);
  // A timeout of zero or less becomes 3 seconds.
  StartRoutine(NativeCallbackHandler::Host(),
               AwaitEeaState(std::move(on_completed),
                             timeout_seconds > 0 ? timeout_seconds : kDefaultEeaTimeoutSeconds));
}

void ZuAd::PresentPrivacyUpdateForm() { ZuBase::SendRequest(ZuSdkConst::PresentPrivacyUpdateForm); }

bool ZuAd::HasBrazilConsentBeenAsked(bool has_shown_consent_dialog, bool is_consent_choice_made) {
  const auto reply = ZuBase::Ask<BrazilConsentResponse>(
      ZuSdkConst::HasBrazilConsentBeenAsked,
      BrazilConsentParam{has_shown_consent_dialog, is_consent_choice_made});
  // Only records the country; the stored EEA answer follows at the next UpdateGameInEeaState.
  if (reply.isBrazil) consent.country = purlwick::AdCountry::Brazil;
  return reply.isBrazil;
}

bool ZuAd::UserBrazilConsentResult(bool is_consent_choice_made) {
  return ZuBase::Ask<UserBrazilConsentResultResponse>(ZuSdkConst::UserBrazilConsentResult,
                                                      UserBrazilConsentResultParam{is_consent_choice_made})
      .success;
}

}  // namespace purlwick
