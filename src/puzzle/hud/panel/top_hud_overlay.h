// The dimming over the level, and what stands on it: a booster's hint bar, a pointing finger, a fixed toast.
// A booster, the toast and the light hint each ask for the dimming; it stays while any of them does.
// The HUD panel owns it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/signal.h"
#include "engine/animation/tween.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class Animator;
class AssetScope;
class Button;
class CanvasGroup;
class Image;
class Label;

struct PurlwickTopHudOverlayOptions {
  bool ShowFinger = false;
  bool CloseOnMaskClick = false;
  Ref<Node> FingerTarget;
  bool ShowToolHintBar = true;
};

class PurlwickTopHudOverlay : public Tracked {
 public:
  using Callback = std::function<void()>;

  // Throws when the template lacks a part.
  PurlwickTopHudOverlay(Node& top_hud_root, std::shared_ptr<AssetScope> asset_scope);

  // `on_settled` runs once: when the overlay has gone, or as soon as it is known to be staying.
  void Refresh(PurlwickToolKind displayed, const PurlwickTopHudOverlayOptions& options, Callback on_settled);
  void Hide();
  // `on_complete` is dropped if something calls the overlay back before it has gone.
  void PlayCloseAnimation(Callback on_complete);
  void SetLightHintSolvingMask(bool visible);
  bool GetToolHintBarActive() const;

  void ShowFixedToast(const std::string& text, Vec2 anchored_position, float fade_out_delay, bool show_mask);
  void HideFixedToast(bool immediately);

  // The close button was pressed, or the dimming where that is allowed.
  Signal<> CloseRequested;
  Signal<> DimmingEnded;

 private:
  bool IsDimmingWanted() const { return booster_dims_ || toast_dims_ || light_hint_dims_; }
  void UpdateDimming();
  void BeginClosing();
  void StopClosing();
  void TakeDown();
  void RunSettledCallbacks();
  void FillHintBar(PurlwickToolKind kind);
  void PointFingerAt(Node* target);
  void FadeToast(float delay);

  Ref<Node> root_;
  std::shared_ptr<AssetScope> asset_scope_;
  Ref<Animator> animator_;
  Ref<Button> mask_;
  Ref<Node> hint_bar_;
  Ref<Image> hint_icon_;
  Ref<Label> hint_title_;
  Ref<Label> hint_content_;
  Ref<Button> close_button_;
  Ref<Node> finger_;
  Ref<Node> toast_;
  Ref<CanvasGroup> toast_body_;
  Ref<Label> toast_text_;

  bool booster_dims_ = false;
  bool toast_dims_ = false;
  bool light_hint_dims_ = false;
  // Also while it is closing.
  bool visible_ = false;
  Tween closing_;
  Tween toast_fade_;
  std::vector<Callback> on_settled_;
  Callback on_closed_;
};

}  // namespace purlwick
