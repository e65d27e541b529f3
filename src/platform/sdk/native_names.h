// The names of the requests and messages that cross the bridge to the native SDK.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purlwick {

enum class ZuSdkConst {
  // Requests.
  GetAdShowId,
  IsRewardedAdReady,
  IsInterstitialAdReady,
  ShowRewardedAd,
  ShowInterstitialAd,
  LoadAndShowBannerAd,
  CloseBannerAd,
  ShowMediationDebuggerDialog,
  GetIntValue,
  GetFloatValue,
  GetStringValue,
  GetBoolValue,
  SetABGroupId,
  SetABTestDyeing,
  PresentPrivacyUpdateForm,
  HasBrazilConsentBeenAsked,
  UserBrazilConsentResult,
  GetLanguage,
  GetMediaSource,
  OpenAppInStore,
  ExitAppProcess,
  TrackEvent,
  TrackCampaignAndBiEvent,
  ReportGrtThreshold,
  // Messages.
  OnADLoaded,
  AdDisplayed,
  AdReceivedReward,
  ADClosed,
  AdDisplayFailed,
  AdClicked,
  AdRevenue,
  AdCalculateAdPrice,
  NotifyGameInEea,
  AbLoadSuccess,
  AbDataUpdated,
};

// An SDK may come with wire names of its own, enciphered. Without them a name is spelled as above.
class NativeNames {
 public:
  using Entry = std::vector<int>;

  // `table` is indexed by ZuSdkConst. Each entry is the name's bytes XOR the repeated key text.
  static void Configure(std::string key, std::vector<Entry> table);

  // Empty when a table is configured and has no entry for the name.
  static std::string Of(ZuSdkConst name);
  static std::optional<ZuSdkConst> Find(std::string_view wire_name);
};

}  // namespace purlwick
