// Decides which booster the overlay presents: the one that a guide points at, else the Light while its hint
// is searched for, else the armed one. The HUD panel owns it.
#pragma once

#include <functional>
#include <optional>

#include "base/signal.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class BoosterBar;
class PurlwickToolController;
class PurlwickTopHudOverlay;

struct PurlwickToolGuideRequest {
  PurlwickToolKind ToolKind = PurlwickToolKind::None;
  bool ShowFinger = false;
  bool CloseOnMaskClick = false;
};

class ToolPresenter : public Tracked {
 public:
  using Callback = std::function<void()>;

  ToolPresenter(BoosterBar& bar, PurlwickTopHudOverlay& overlay);

  void Attach(PurlwickToolController& tools);
  void RefreshTopHudPresentation(Callback on_settled = nullptr);
  void SetLightHintSolving(bool solving);
  // A press on the guided button ends the guide first.
  void HandleClick(PurlwickToolKind kind, int guide_state);

  void ShowToolGuide(PurlwickToolGuideRequest request, Callback on_finished);
  void ClearToolGuide(bool notify_finished, Callback after_closed = nullptr);
  bool IsToolGuideActive() const { return guide_.has_value(); }
  // A guide is up or a booster is armed.
  bool IsBusy() const;

 private:
  PurlwickToolKind ResolveDisplayedToolKind() const;
  void HandleTopHudCloseRequested();

  BoosterBar& bar_;
  PurlwickTopHudOverlay& overlay_;
  Ref<PurlwickToolController> tools_;
  std::optional<PurlwickToolGuideRequest> guide_;
  Callback on_guide_finished_;
  bool light_hint_solving_ = false;
};

}  // namespace purlwick
