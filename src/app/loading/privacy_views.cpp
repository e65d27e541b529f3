/*
 * Drives the consent view and the quit view behind its No button. Accepting stores the answer at
 * once, plays the closing animation and then runs the callback that lets the loading page go on.
 * Declining stores nothing and opens the quit view, which either ends the game or brings the same
 * consent view back.
 */
#include "app/loading/privacy_views.h"

#include "app/legal_pages.h"
#include "app/loading/privacy_handler.h"
#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "engine/ui/label.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/sdk/zu_base.h"

namespace purlwick {
namespace {

using Dialog = analyze::DlgShow::DlgNameEnum;
using ButtonName = analyze::BtnClick::BtnNameEnum;
using ButtonSource = analyze::BtnClick::SourceEnum;

constexpr char kNo[] = "Bg/Buttonzise";
constexpr char kYes[] = "Bg/Buttongreen";
constexpr char kOk[] = "Bg/ButtonBig";
constexpr double kCloseSeconds = 0.4;

void ReportShown(Dialog dialog) {
  AnalyticsManager::Instance().DlgShow(dialog, analyze::DlgShow::SourceEnum(""));
}

void ReportClick(ButtonName button, ButtonSource source) {
  AnalyticsManager::Instance().BtnClick(button, source);
}

}  // namespace

void CustomPrivacyUIView::Awake() {
  Node& node = GetNode();
  UGUIUtil::BindButton(node.Find<Button>(kNo), this, [this] { Decline(); });
  UGUIUtil::BindButton(node.Find<Button>(kYes), this, [this] { Accept(); });
  UGUIUtil::BindButton(node.Find<Button>(kOk), this, [this] { Accept(); });
  // One layout serves both cases: Brazil gets No and Yes, other places the single Ok, which
  // accepts just as Yes does.
  node.Require(kNo).SetActive(is_brazil_);
  node.Require(kYes).SetActive(is_brazil_);
  node.Require(kOk).SetActive(!is_brazil_);
  if (auto* message = node.Find<Label>("Bg/Text")) {
    message->OnLinkClick(this, [](const std::string& link) {
      if (link == "privacy") LegalPages::OpenPrivacyPolicy();
      if (link == "terms") LegalPages::OpenTerms();
    });
  }
  ReportShown(is_brazil_ ? Dialog::DlgNameBrWelcomeDlg : Dialog::DlgNameWelcomeDlg);
}

void CustomPrivacyUIView::Accept() {
  // Set on the first tap, so that further taps during the 0.4 seconds of closing neither accept
  // twice nor open the quit view.
  if (std::exchange(closing_, true)) return;
  if (auto* animator = GetComponent<Animator>()) animator->Play("out");
  // Waits for the animation. The callback is a member of this view, so it runs before the
  // component is destroyed.
  After(this, kCloseSeconds, [this] {
    if (on_accepted_) on_accepted_();
    GetNode().SetActive(false);
    DestroyComponent();
  });
  if (is_brazil_) {
    ReportClick(ButtonName::BtnNameBrYesBtn, ButtonSource::SourceBrWelcomeDlg);
    PrivacyHandler::OnClickBrPrivayYes();
  } else {
    ReportClick(ButtonName::BtnNameWelcomeDlgOk, ButtonSource::SourceWelcomeDlg);
    PrivacyHandler::OnClickPrivayYes();
  }
}

void CustomPrivacyUIView::Decline() {
  if (closing_) return;
  ReportClick(ButtonName::BtnNameBrNoBtn, ButtonSource::SourceBrWelcomeDlg);
  // This only hides the view, so its callback is still there if the player decides to stay.
  PrivacyHandler::ShowExitGame();
}

void PrivacyQuitUIView::Awake() {
  UGUIUtil::BindButton(GetNode().Find<Button>(kNo), this, [this] {
    GetNode().SetActive(false);
    DestroyComponent();
    // The hidden consent view is still on its node, so the missing callback is not used. From
    // DestroyComponent on, this handler touches no member of the quit view.
    PrivacyHandler::ShowCustomPrivacy(true, nullptr);
    ReportClick(ButtonName::BtnNameQuitNo, ButtonSource::SourceQuitDlg);
  });
  UGUIUtil::BindButton(GetNode().Find<Button>(kYes), this, [] {
    ReportClick(ButtonName::BtnNameQuitYes, ButtonSource::SourceQuitDlg);
    ZuBase::ExitAppProcessNative();
  });
  ReportShown(Dialog::DlgNameQuitDlg);
}

}  // namespace purlwick
