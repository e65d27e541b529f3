// The ads and consent side of the bridge: requests about ads, the routing of ad messages, and whether the
// player is where consent must be asked.
#pragma once

#include <functional>
#include <string>

#include "base/signal.h"
#include "platform/ads/ad_types.h"
#include "platform/sdk/wire.h"

namespace purlwick {

class AdBase;

enum class AdCountry { None, Brazil };

class ZuAd {
 public:
  static void Init();

  static AdShowId GetAdShowId();
  static bool IsADCacheExisted(MessageAdType type, const std::string& position, const AdShowId& show_id,
                               bool send_event);
  // For polling: the native side does not count it as an ad opportunity.
  static bool IsADCacheExistedForFrequently(MessageAdType type, const std::string& position,
                                            const AdShowId& show_id);
  // False, with nothing sent, when no ad is ready.
  static bool ShowAd(MessageAdType type, const std::string& position, const AdShowId& show_id);
  static void SetBannerVisible(const std::string& position, const AdShowId& show_id, bool visible,
                               bool is_top);
  static void ShowMediationDebuggerDialog();

  // Messages name only a type, so at most one object of each type is showing.
  static void SetActiveInstance(MessageAdType type, const AdBase& ad);
  static void ClearActiveInstance(MessageAdType type, const AdBase& ad);
  static bool IsActiveInstance(MessageAdType type, const AdBase& ad);
  static void ClearAllActiveInstances();
  // Whether the message being delivered is for `ad`: it is active now and was when the message arrived. One
  // ad's close must not also reach the next ad, started from its close callback.
  static bool IsAddressee(MessageAdType type, const AdBase& ad);

  // An unknown or missing type counts as rewarded.
  static MessageAdType GetAdPosition(const AdMessageParam& param);

  static Signal<MessageAdType, AdMessage, const AdMessageParam&>& OnAdAction();
  // One ad's revenue in US dollars.
  static Signal<double>& OnAdCalculateAdPrice();

  static purlwick::AdCountry AdCountry();
  // Brazil counts as the EEA.
  static bool IsGameInEea();
  static bool IsGameInEeaResultReady();
  static Signal<bool>& OnGameInEeaChanged();
  static void UpdateGameInEeaState(bool in_eea, bool force_notify);
  // Answers exactly once: at once when the state is settled, else on the native notice or at the time-out
  // (real time; 3 s when not positive).
  static void WaitGameInEea(std::function<void(bool)> on_completed, float timeout_seconds);

  static void PresentPrivacyUpdateForm();
  // Whether the player is in Brazil.
  static bool HasBrazilConsentBeenAsked(bool has_shown_consent_dialog, bool is_consent_choice_made);
  static bool UserBrazilConsentResult(bool is_consent_choice_made);
};

enum class GDPRDataConsentSet { None, UnKnown, Personalized, NonPersonalized };

struct ZuUmp {
  static inline GDPRDataConsentSet GdprDataConsentSet = GDPRDataConsentSet::None;
};

}  // namespace purlwick
