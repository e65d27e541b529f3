/*
 * Works out the one booster to present and hands it to the bar's sorting and to the overlay
 * together. Changes of the guide or of the Light's search refresh both from here; a change of the
 * armed tool is not watched, so it needs a call of RefreshTopHudPresentation. Callbacks that must
 * wait for the overlay travel with the refresh.
 */
#include "puzzle/hud/panel/tool_presenter.h"

#include "base/debug_utility.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/panel/booster_bar.h"
#include "puzzle/hud/panel/top_hud_overlay.h"

namespace purlwick {

ToolPresenter::ToolPresenter(BoosterBar& bar, PurlwickTopHudOverlay& overlay) : bar_(bar), overlay_(overlay) {
  overlay.CloseRequested.Connect(this, [this] { HandleTopHudCloseRequested(); });
}

void ToolPresenter::Attach(PurlwickToolController& tools) {
  tools_ = tools;
  RefreshTopHudPresentation();
}

PurlwickToolKind ToolPresenter::ResolveDisplayedToolKind() const {
  if (guide_) return guide_->ToolKind;
  if (light_hint_solving_) return PurlwickToolKind::Light;
  return tools_ ? tools_->ActiveTool() : PurlwickToolKind::None;
}

bool ToolPresenter::IsBusy() const {
  // The Light's search alone does not count as busy.
  return guide_ || (tools_ && tools_->ActiveTool() != PurlwickToolKind::None);
}

void ToolPresenter::RefreshTopHudPresentation(Callback on_settled) {
  const PurlwickToolKind displayed = ResolveDisplayedToolKind();
  bar_.UpdateToolButtonSorting(displayed);
  PurlwickTopHudOverlayOptions options;
  if (guide_) {
    // The finger and the hint bar exclude each other. The button exists, because ShowToolGuide
    // turns away kinds that have none.
    options = {.ShowFinger = guide_->ShowFinger,
               .CloseOnMaskClick = guide_->CloseOnMaskClick,
               .FingerTarget = bar_.ButtonOf(displayed)->Icon(),
               .ShowToolHintBar = !guide_->ShowFinger};
  }
  overlay_.Refresh(displayed, options, std::move(on_settled));
}

void ToolPresenter::SetLightHintSolving(bool solving) {
  light_hint_solving_ = solving;
  overlay_.SetLightHintSolvingMask(solving);
  RefreshTopHudPresentation();
}

void ToolPresenter::HandleClick(PurlwickToolKind kind, int guide_state) {
  // Bound to the controller, as the click may have to wait for the overlay to close and the
  // controller may be gone by then.
  const Callback click =
      Bound(tools_, [tools = tools_, kind, guide_state] { tools->HandleToolButtonClick(kind, guide_state); });
  // A press on any other button leaves the guide up and goes straight to the controller.
  if (guide_ && guide_->ToolKind == kind) return ClearToolGuide(true, click);
  if (tools_) return click();
  DebugUtility::LogWarning(
      Format("[PurlwickHudPanelBase] 点击道具按钮时未找到 PurlwickToolController：{0}", kind));
}

void ToolPresenter::ShowToolGuide(PurlwickToolGuideRequest request, Callback on_finished) {
  // There is nothing to point at, so a guide already up is ended too, without its callback.
  if (!bar_.ButtonOf(request.ToolKind)) return ClearToolGuide(false);
  guide_ = request;
  on_guide_finished_ = std::move(on_finished);
  RefreshTopHudPresentation();
}

void ToolPresenter::ClearToolGuide(bool notify_finished, Callback after_closed) {
  // Taken out before the refresh, so that a guide shown from one of the callbacks keeps its own.
  Callback finished = std::exchange(on_guide_finished_, nullptr);
  if (!notify_finished) finished = nullptr;
  guide_.reset();
  RefreshTopHudPresentation([finished, after_closed] {
    if (finished) finished();
    if (after_closed) after_closed();
  });
}

void ToolPresenter::HandleTopHudCloseRequested() {
  if (guide_) return ClearToolGuide(true);
  // A use on its way ends the banner itself when it lands.
  if (tools_ && tools_->IsActiveToolUseCommitted()) return;
  // The tool stays armed until the closing clip has ended, and is cancelled only then.
  overlay_.PlayCloseAnimation(Bound(tools_, [tools = tools_] { tools->CancelActiveToolUse(); }));
}

}  // namespace purlwick
