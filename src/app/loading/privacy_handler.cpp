/*
 * Chooses the consent step from three stored flags and the region the SDK reports, and opens the
 * view for it on a node of the loading page. ShowPrivacy either calls back at once or hands the
 * callback to a view, which runs it after the player accepts. The views report back through the
 * OnClick methods, which store the answer. SetLoading has to come before a view is opened.
 */
#include "app/loading/privacy_handler.h"

#include "app/loading/loading_state.h"
#include "app/loading/privacy_views.h"
#include "base/debug_utility.h"
#include "engine/storage/stored_settings.h"
#include "framework/utility/localization_helper.h"
#include "platform/sdk/zu_ad.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PrivacyDlg";
constexpr char kNoticeAcceptedKey[] = "quorvane_m_privacyRequiredKey";
constexpr char kBrazilShownKey[] = "br_quorvane_m_privacyRequiredKey";
constexpr char kBrazilAcceptedKey[] = "br_quorvane_m_privacyRequiredClickKey";

bool IsSet(const char* key) { return StoredSettings::GetInt(key) == 1; }

void Set(const char* key) {
  // Written at once, so that the answer is kept even if the game ends right after it.
  StoredSettings::SetInt(key, 1);
  StoredSettings::Save();
}

Node& LoadingPage() { return *LoadingState::Current().page; }
Node& ConsentNode() { return LoadingPage().Require("PrivaccyPoliy"); }

}  // namespace

void PrivacyHandler::SetLoading(Ref<Node> page) { LoadingState::Current().page = page; }

PrivacyHandler::Brazil PrivacyHandler::GetIsBrazil() {
  const bool accepted = IsSet(kBrazilAcceptedKey);
  return {ZuAd::HasBrazilConsentBeenAsked(HasShowBaxiPrivacy(), accepted), accepted};
}

void PrivacyHandler::ShowPrivacy(std::function<void()> callback) {
  const auto [is_brazil, accepted] = GetIsBrazil();
  DebugUtility::Log(kTag, Format("是否弹出过弹窗：{0}, 是否点击yes:{1}, 返回值是否是巴西:{2}",
                                 HasShowBaxiPrivacy(), accepted, is_brazil));
  if (is_brazil && accepted) {
    DebugUtility::Log(kTag, "isBaxiClickOk：true");
    return callback();
  }
  if (is_brazil) {
    ShowCustomPrivacy(true, callback);
    // Shown and accepted are separate flags: a player who quits without saying yes leaves only
    // this one set, so the shortcut above does not apply next time.
    Set(kBrazilShownKey);
    DebugUtility::Log(kTag, "Baxi,ShowCustomPrivacy");
  }

  DebugUtility::Log(kTag, Format("欧盟判断已有结果: {0}", ZuAd::IsGameInEea()));
  if (ZuAd::IsGameInEea()) DebugUtility::Log(kTag, "IsGameInEea: true");
  // The view now holds the callback. Going on would reach the branch for the EEA, which Brazil
  // counts as part of, and settle consent before the player has answered.
  if (is_brazil) return;
  if (ZuAd::IsGameInEea()) {
    // The SDK presents a form of its own there.
    callback();
  } else if (HasShowPrivacy()) {
    DebugUtility::Log(kTag, "has ShowCustomPrivacy");
    callback();
  } else {
    ShowCustomPrivacy(false, std::move(callback));
    DebugUtility::Log(kTag, "Baxi,ShowCustomPrivacy");
  }
}

void PrivacyHandler::ShowCustomPrivacy(bool is_brazil, std::function<void()> callback) {
  Node& node = ConsentNode();
  // A view that is still on the node keeps its own region and callback, and the arguments of this
  // call are dropped. The quit view relies on this when it passes no callback.
  if (!node.GetComponent<CustomPrivacyUIView>()) {
    node.AddComponent<CustomPrivacyUIView>(is_brazil, std::move(callback));
    LocalizationHelper::RefreshLang(node);
  }
  node.SetActive(true);
}

// Hides the node but leaves the view on it, with its callback, ready to come back.
void PrivacyHandler::HidePrivacy() { ConsentNode().SetActive(false); }

void PrivacyHandler::ShowExitGame() {
  HidePrivacy();
  Node& node = LoadingPage().Require("PrivaccyPoliyExit");
  if (!node.GetComponent<PrivacyQuitUIView>()) {
    node.AddComponent<PrivacyQuitUIView>();
    LocalizationHelper::RefreshLang(node);
  }
  node.SetActive(true);
}

void PrivacyHandler::OnClickPrivayYes() { Set(kNoticeAcceptedKey); }

void PrivacyHandler::OnClickBrPrivayYes() {
  ZuAd::UserBrazilConsentResult(true);
  Set(kBrazilAcceptedKey);
  DebugUtility::Log(kTag, "巴西隐私点击也是，记录成功");
}

bool PrivacyHandler::HasShowPrivacy() { return IsSet(kNoticeAcceptedKey); }

bool PrivacyHandler::HasShowBaxiPrivacy() { return IsSet(kBrazilShownKey); }

// As ShowPrivacy decides. Brazil counts as in the EEA, but asks with a view of ours.
bool PrivacyHandler::MayAsk() {
  if (IsSet(kBrazilAcceptedKey)) return false;
  // Comes before the EEA test, which would otherwise say that the SDK asks there. While the region
  // is unknown, the line below answers true unless the notice was already accepted.
  if (ZuAd::AdCountry() == AdCountry::Brazil) return true;
  return !HasShowPrivacy() && !(ZuAd::IsGameInEeaResultReady() && ZuAd::IsGameInEea());
}

}  // namespace purlwick
