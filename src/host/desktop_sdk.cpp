/*
 * Turns each JSON request into a JSON reply: HandleRequest logs and parses it, Answer picks the
 * work by method, and a JsonError thrown on the way becomes an error code with its message. Some
 * methods reply with an empty object while their effect goes elsewhere, to the ad player, the
 * message queue or the application. The A/B values depend on order, since a group set by one
 * request changes what later ones find.
 */
#include "host/desktop_sdk.h"

#include <utility>

#include "base/format.h"
#include "engine/storage/application.h"
#include "platform/sdk/wire.h"

namespace purlwick {
namespace {

constexpr int kBadRequest = 400;

}  // namespace

std::string DesktopSdk::HandleRequest(const std::string& request) {
  // Logged before parsing, so a malformed request is on record too.
  log_.Append(request);
  // The first request shows that the bridge is up and listening.
  if (!std::exchange(announced_, true)) messages_.Post(ZuSdkConst::AbLoadSuccess);

  NativeResponse reply;
  // Stays -1 when the request cannot be parsed. Once it is, the caller's number is set before the
  // method is looked up, so even an unknown method is refused under its own number.
  reply.requestId = -1;
  try {
    const auto parsed = FromJson<OptimizedNativeRequest>(Json::Parse(request));
    reply.requestId = parsed.requestId;
    const std::optional<ZuSdkConst> method = NativeNames::Find(parsed.method);
    if (!method) throw JsonError(Format("there is no method \"{0}\"", parsed.method));
    reply.data = Answer(*method, parsed.params);
  } catch (const JsonError& error) {
    reply.code = kBadRequest;
    reply.msg = error.what();
  }
  return ToJson(reply).Dump();
}

Json DesktopSdk::Answer(ZuSdkConst method, const Json& params) {
  using enum ZuSdkConst;
  switch (method) {
    case GetAdShowId: return ToJson(AdShowIdResponse{Format("show-{0}", ++shows_)});
    case IsRewardedAdReady: return ToJson(AdReadyResponse{ads_.IsReady(MessageAdType::rewarded)});
    case IsInterstitialAdReady: return ToJson(AdReadyResponse{ads_.IsReady(MessageAdType::interstitial)});
    // The reply says nothing of how the ad ends; it is an empty object, as for every case that
    // breaks out of the switch.
    case ShowRewardedAd: ads_.Show(MessageAdType::rewarded); break;
    case ShowInterstitialAd: ads_.Show(MessageAdType::interstitial); break;
    case LoadAndShowBannerAd: ads_.SetBannerVisible(true); break;
    case CloseBannerAd: ads_.SetBannerVisible(false); break;

    case GetIntValue: return AnswerAb(params, &Json::IsInteger, MobileDefault::DefaultINT);
    case GetFloatValue: return AnswerAb(params, &Json::IsNumber, MobileDefault::DefaultFloat);
    case GetStringValue: return AnswerAb(params, &Json::IsString, "");
    case GetBoolValue: return AnswerAb(params, &Json::IsBool, false);
    case SetABGroupId: SetAbGroup(FromJson<AbGroupParam>(params).abGroupId); break;

    case PresentPrivacyUpdateForm:
      // The region travels as a message, and the reply itself stays empty.
      messages_.Post(NotifyGameInEea, Json::Object({{"inEea", settings_.region == HostRegion::eea}}));
      break;
    case HasBrazilConsentBeenAsked:
      return ToJson(BrazilConsentResponse{settings_.region == HostRegion::brazil});
    case UserBrazilConsentResult: return ToJson(UserBrazilConsentResultResponse{true});
    case GetLanguage: return ToJson(LanguageResponse{settings_.language});
    case GetMediaSource: return ToJson(MediaSourceResponse{settings_.mediaSource});
    case ExitAppProcess: Application::Quit(); break;

    // The log is all there is to these.
    case TrackEvent:
    case TrackCampaignAndBiEvent:
    case ReportGrtThreshold:
    case SetABTestDyeing:
    case OpenAppInStore:
    case ShowMediationDebuggerDialog: break;

    // NativeNames may know a name that has no case here; it is refused like an unknown one, with
    // code 400.
    default: throw JsonError(Format("{0} is a message, not a request", method));
  }
  return Json::Object();
}

Json DesktopSdk::AnswerAb(const Json& params, bool (Json::*fits)() const, Json none) const {
  const std::string& key = params["paramKey"].AsString();
  const Json* value = FindAbValue(key);
  // A null counts as no value. Since FindAbValue stops at the group's entry, a null there yields
  // `none` even if the common table has a value.
  if (!value || value->IsNull()) return Json::Object({{"success", std::move(none)}});
  if (!(value->*fits)())
    throw JsonError(Format("the host file's A/B value {0}: {1} is of the wrong kind", key, value->Dump()));
  return Json::Object({{"success", *value}});
}

const Json* DesktopSdk::FindAbValue(const std::string& key) const {
  // With no group chosen, or one the settings do not list, the search falls through to the common
  // table. If the group holds speed 5 and the common table speed 3 and lives 4, speed gives 5 and
  // lives gives 4.
  const auto group = ab_group_ ? settings_.abGroups.find(*ab_group_) : settings_.abGroups.end();
  const Json* value = group == settings_.abGroups.end() ? nullptr : group->second.Find(key);
  return value ? value : settings_.ab.Find(key);
}

void DesktopSdk::SetAbGroup(int group) {
  // An empty optional differs from any number, so the first choice is announced whatever it is,
  // and repeating the same group is not. The new group is stored before the message is posted.
  if (std::exchange(ab_group_, group) != group) messages_.Post(ZuSdkConst::AbDataUpdated);
}

}  // namespace purlwick
