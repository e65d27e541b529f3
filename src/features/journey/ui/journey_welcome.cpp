/*
 * Runs the welcome popup from opening to close. OnInit settles the choices from the popup's record
 * and the cycle manager, OnUpdate redraws the countdown, and the button arms the way home and
 * closes. The way home itself is taken in OnCloseFinish. While a themed cycle is in force the
 * popup holds a preview flag on the shared cycle manager, and whichever of OnCloseFinish and
 * OnDelete comes first gives it back. A debug preview changes neither journey manager.
 */
#include "features/journey/ui/journey_welcome.h"

#include "base/time.h"
#include "engine/ui/label.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_entrance.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"

namespace purlwick {
namespace {

JourneyNewDataManager* Cycles() { return JourneyNewDataManager::BoundOrNull(); }

bool ThemedInForce() {
  const JourneyNewDataManager* cycles = Cycles();
  return cycles && cycles->IsExperimentEnabled();
}

}  // namespace

void JourneyWelcome::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  ui_data_ = Data<JourneyWelcomeUIData>();
  is_debug_preview_ = ui_data_ && ui_data_->IsDebugPreview;
  owns_countdown_preview_ = return_home_after_close_ = false;
  const JourneyNewDataManager* cycles = Cycles();
  // Decided here but acted on only through the button: a close by another path leaves
  // return_home_after_close_ false. A missing record or cycle manager also means staying.
  should_return_home_after_lets_go_ = !is_debug_preview_ && ui_data_ &&
                                      ui_data_->Source != JourneyWelcomeSource::Home && cycles &&
                                      !cycles->HasCompletedInitialGuides();
  if (const Ref<Node> time = Find("time")) time_text_ = UGUIUtil::FindChildText(time, "Text (Label)");
  if (!is_debug_preview_) {
    if (JourneyNewDataManager* themed = Cycles(); themed && themed->IsExperimentEnabled()) {
      themed->StartPendingCycleIfNeeded();
      themed->SetWelcomeCountdownPreviewActive(true);
      owns_countdown_preview_ = true;
      themed->SetHasShowWelcome(true);
    } else if (auto* journey = JourneyDataManager::InstanceOrNull(); journey && journey->IsBound()) {
      journey->SetHasShowWelcome(true);
    }
  }
  countdown_refresh_elapsed_ = 0;
  // No real remaining time equals the lowest int64, so it can stand for "nothing shown yet".
  last_remaining_seconds_ = std::numeric_limits<int64_t>::min();
  RefreshCountdown();
  BindButton("ButtonBuy", [this] { OnClickBtnLevel(); });
  // Without a record the popup counts as a settlement's.
  OnDlgShow(ui_data_ && ui_data_->Source == JourneyWelcomeSource::Home);
}

void JourneyWelcome::OnDlgShow(bool from_home) {
  using Dlg = analyze::DlgShow;
  AnalyticsManager::Instance().DlgShow(
      Dlg::DlgNameEnum::DlgNameJourneyWelcome,
      from_home ? Dlg::SourceEnum::SourceHomepageScr : Dlg::SourceEnum::SourceGameEndScr);
}

void JourneyWelcome::OnBtnClick() {
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameJourneyWelcomeGo,
                                        analyze::BtnClick::SourceEnum::SourceJourneyWelcome);
}

// A themed cycle's full length, in whole days.
void JourneyWelcome::RefreshCountdown() {
  const JourneyNewDataManager* cycles = Cycles();
  if (is_debug_preview_ || !cycles || !cycles->IsExperimentEnabled()) return;
  JourneyCountdownDisplay::Refresh(time_text_, cycles->CycleDurationSeconds(), last_remaining_seconds_, true);
}

void JourneyWelcome::OnUpdate() {
  PopupBase::OnUpdate();
  if (is_debug_preview_ || !ThemedInForce()) return;
  // Unscaled time keeps the countdown moving while the game's time scale is zero.
  countdown_refresh_elapsed_ += Time::UnscaledDeltaTime();
  if (countdown_refresh_elapsed_ < CountdownRefreshInterval) return;
  // Subtracting keeps the remainder: at 1.25 seconds the text refreshes and 0.25 carries over, so
  // refreshes do not drift.
  countdown_refresh_elapsed_ -= CountdownRefreshInterval;
  RefreshCountdown();
}

void JourneyWelcome::OnClickBtnLevel() {
  return_home_after_close_ = should_return_home_after_lets_go_;
  ShowTouchMask();
  CloseSelf();
  OnBtnClick();
}

void JourneyWelcome::ReleaseCountdownPreview() {
  if (!owns_countdown_preview_) return;
  // Cleared before the call, so the second of the two release paths does nothing.
  owns_countdown_preview_ = false;
  if (JourneyNewDataManager* cycles = Cycles()) cycles->SetWelcomeCountdownPreviewActive(false);
}

void JourneyWelcome::OnCloseFinish() {
  ReleaseCountdownPreview();
  std::function<void()> go_home;
  // Moved into a local so that it no longer depends on the record surviving the calls below, and
  // left null there so that it cannot run twice.
  if (return_home_after_close_ && ui_data_) go_home = std::exchange(ui_data_->OnSettlementBuy, nullptr);
  TaskSetAsFinish();
  if (return_home_after_close_) {
    if (auto* queue = TaskLinkManager::InstanceOrNull()) queue->StopAndResetQueue();
  }
  PopupBase::OnCloseFinish();
  // Last, because the callback may open or close screens, and this popup's own closing must be
  // complete by then.
  if (go_home) go_home();
}

void JourneyWelcome::OnDelete() {
  ReleaseCountdownPreview();
  PopupBase::OnDelete();
}

}  // namespace purlwick
