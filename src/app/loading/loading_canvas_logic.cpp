/*
 * Runs the start-up page from its first showing to its close. PlayLoadingShow finds the page and
 * starts the region query, BeginStartupLoading starts the clock, and Update drives the bar from
 * it. Consent is asked for once the minimum time has passed and the region result is in, whichever
 * comes last. TryFinish then closes the page when a finish request, the minimum time and the
 * settled consent have all come together, in whatever order.
 */
#include "app/loading/loading_canvas_logic.h"

#include "app/flow/main_game_base.h"
#include "app/loading/loading_text_handler.h"
#include "app/loading/privacy_handler.h"
#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/localization_helper.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/hooks.h"
#include "platform/sdk/zu_ad.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "PrivacyDlg";
constexpr float kFinishSeconds = 0.2f;
constexpr float kThinOutline = 0.18f;

}  // namespace

Label* LoadingCanvasLogic::FindLabel(std::string_view name) const {
  const Node* node = page_ ? page_->FindDeep(name) : nullptr;
  return node ? node->GetComponent<Label>() : nullptr;
}

void LoadingCanvasLogic::PlayLoadingShow() {
  page_ = Scene::Find("LoadingCanvas");
  if (!page_) page_ = Scene::Find("UILoadingForm");
  // The consent views are looked up beneath this page, so it is handed over before the region
  // query below can lead to one.
  PrivacyHandler::SetLoading(page_);

  // The language's outline first, so that the page's thinner one is what stays.
  LocalizationHelper::RefreshLang(page_);
  const bool arabic = LocalizationHelper::IsArabicLanguage();
  for (const auto& [name, shown] :
       {std::pair{"TextMain", true}, {"TextAuthor", !arabic}, {"TextAuthorAlb", arabic}}) {
    Label* label = FindLabel(name);
    if (!label) continue;
    label->GetNode().SetActive(shown);
    if (LocalizationHelper::IsLoadingThinOutlineLanguage()) {
      LocalizationHelper::ApplyOutlineMaterialInstance(label, kThinOutline);
    }
  }
  RefreshLoadingText();
  if (page_) page_->SetActive(true);
  StartRoutine(this, AskRegion());
}

void LoadingCanvasLogic::HoldScreenBeneath(bool hold) {
  // The engine hears of a change only: a second call with the same value, or a release when
  // nothing was held, does nothing.
  if (std::exchange(holds_screen_beneath_, hold) != hold) Engine::KeepHiddenReady(!hold);
}

void LoadingCanvasLogic::RefreshLoadingText() {
  // Leaving before GetLangKey matters, as that call records the day's first showing. Without this
  // check a call made before the table has loaded would use it up, and the next one would pick
  // among the later quotes.
  if (!ConfigLoadManager::HasInstance() || !ConfigLoadManager::Instance().LoadingTextTable()) return;
  const auto [quote, author] = LoadingTextHandler::GetLangKey();
  if (quote.empty() || author.empty()) return;
  if (Label* label = FindLabel("TextMain")) label->SetTerm(quote);
  if (Label* label = FindLabel("TextAuthor")) label->SetTerm(author);
  if (Label* label = FindLabel("TextAuthorAlb")) {
    label->SetTerm(author);
    label->align = TextAlign::Left;
  }
}

Task<> LoadingCanvasLogic::AskRegion() {
  co_await Delay(0.5);
  // Asking also tells the SDK how the stored consent stands.
  PrivacyHandler::GetIsBrazil();
  ZuAd::PresentPrivacyUpdateForm();
  ZuAd::WaitGameInEea(Bound(this,
                            [this](bool in_eea) {
                              DebugUtility::Log(
                                  kTag, Format("WaitGameInEea finish , inEea:{0}, ZuAd.IsGameInEea:{1}",
                                               in_eea, ZuAd::IsGameInEea()));
                              // A result that arrives before the minimum time is left to
                              // MarkMinimumDisplayElapsed: one that comes after 1 second is acted
                              // on at 2, one that comes after 3 is acted on here.
                              if (minimum_display_elapsed_) TryShowPrivacy();
                            }),
                      5);
}

// Nothing is built beneath the page before this, and the splash that covered the page has gone.
void LoadingCanvasLogic::BeginStartupLoading() {
  HoldScreenBeneath(page_ && PrivacyHandler::MayAsk());
  // With no page or no bar there is no progress to wait for, so the minimum time counts as over
  // and the consent step can still go ahead.
  if (!page_ || !progress_.Bind(*page_)) return MarkMinimumDisplayElapsed();
  page_->SetActive(true);
  // An empty clock means that the progress is not running yet. A repeated call while it runs sets
  // it back to 0 but does not report the screen again.
  if (!elapsed_) StartRoutine(this, ReportScreen());
  elapsed_ = 0;
  progress_.Show(0);
}

Task<> LoadingCanvasLogic::ReportScreen() {
  // The page can be up before the analytics exist, so the report waits for them.
  co_await WaitUntil(AnalyticsManager::HasInstance);
  AnalyticsManager::Instance().ScrShow(analyze::ScrShow::ScrNameEnum::ScrNameLoadingScr,
                                       analyze::ScrShow::SourceEnum::SourceSplashScr);
}

void LoadingCanvasLogic::Update() {
  // The hold ends as soon as consent is settled or no view of ours can ask any longer, without
  // waiting for the page to close.
  if (holds_screen_beneath_ && (consent_settled_ || !PrivacyHandler::MayAsk())) HoldScreenBeneath(false);
  if (elapsed_) {
    *elapsed_ += Time::UnscaledDeltaTime();
    progress_.Show(LoadingProgress::EvaluateStartupProgress(*elapsed_));
    if (*elapsed_ >= LoadingProgress::StartupMinimumDisplaySeconds) MarkMinimumDisplayElapsed();
  }
  // Tried every frame, so none of the conditions needs to announce that it was the last to be met.
  TryFinish();
}

void LoadingCanvasLogic::OnDestroy() { HoldScreenBeneath(false); }

void LoadingCanvasLogic::MarkMinimumDisplayElapsed() {
  // Update comes here on every frame past the minimum time; only the first call gets through.
  if (std::exchange(minimum_display_elapsed_, true)) return;
  DebugUtility::Log(kTag, "_fakeProgress1Done : true");
  DebugUtility::Log(kTag, Format("ZuSdk.ZuAd.IsGameInEeaResultReady : {0}", ZuAd::IsGameInEeaResultReady()));
  if (ZuAd::IsGameInEeaResultReady()) TryShowPrivacy();
}

void LoadingCanvasLogic::TryShowPrivacy() {
  // Both the region callback and the end of the minimum time lead here, and the player must be
  // asked once.
  if (std::exchange(consent_asked_, true)) return;
  PrivacyHandler::ShowPrivacy(Bound(this, [this] { consent_settled_ = true; }));
}

void LoadingCanvasLogic::FinishStartupLoading(std::function<void()> on_complete) {
  if (finished_) {
    if (on_complete) on_complete();
    return;
  }
  queued_finish_ = std::move(on_complete);
  TryFinish();
}

void LoadingCanvasLogic::TryFinish() {
  // The optional tells whether a request waits, not whether it brought a callback: a request with
  // an empty function still closes the page.
  if (!queued_finish_ || !minimum_display_elapsed_ || !consent_settled_) return;
  finished_ = true;
  // Stops Update from driving the bar, which Fill moves from here on; the curve would pull it back
  // below 0.99.
  elapsed_.reset();
  StartRoutine(this, Close(*std::exchange(queued_finish_, std::nullopt)));
}

Task<> LoadingCanvasLogic::Close(std::function<void()> on_complete) {
  if (page_ && page_->ActiveSelf()) {
    MainGameBase::SaveTime("准备结束");
    co_await progress_.Fill(kFinishSeconds);
    // A full bar is drawn once before the page goes.
    co_await NextFrame();
    // Checked again because the page may have gone during the waits above.
    if (page_) page_->SetActive(false);
    MainGameBase::SaveTime("Loading End ");
    StartupFlags::Current().IsLoadingClose = true;
    if (auto* analytics = AnalyticsManager::InstanceOrNull()) analytics->TryFlushPendingMainLineLevelStart();
  }
  if (on_complete) on_complete();
}

}  // namespace purlwick
