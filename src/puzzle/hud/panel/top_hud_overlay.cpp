/*
 * Runs the dimmed layer with its hint bar, pointing finger and toast. The booster, the Light's
 * search and the toast each keep a flag for the dimming, and UpdateDimming, called after a flag is
 * set, compares what is wanted with what is on screen. The layer then arrives, stays, leaves with
 * a clip or is taken down at once. Callbacks given to Refresh run at once when the layer is wanted
 * or already down, and otherwise when it has left. A close that is overtaken by a new wish for
 * dimming loses its callback.
 */
#include "puzzle/hud/panel/top_hud_overlay.h"

#include "framework/ui/texture_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/panel/hud_nodes.h"

namespace purlwick {
namespace {

using enum PurlwickToolKind;

constexpr char kComeClip[] = "TopHudRoot_come";
constexpr char kOutClip[] = "TopHudRoot_out";
// Stands in for the closing clip's length when that cannot be found.
constexpr float kFallbackClipSeconds = 0.26666668f;
constexpr float kToastFadeSeconds = 0.25f;
constexpr Vec2 kFingerCornerInset{35, -35};

struct HintTerms {
  const char* title;
  const char* content;
};

HintTerms HintTermsOf(PurlwickToolKind kind) {
  switch (kind) {
    case Magnet: return {"item_magnet_capital", "tools_magnet_info"};
    case Claw: return {"item_claw_capital", "tools_claw_info"};
    case Shrinker: return {"item_shrinker_capital", "tools_shrinker_info"};
    // The Light lands here.
    default: return {"item_hint_capital", "tools_hint_info"};
  }
}

}  // namespace

PurlwickTopHudOverlay::PurlwickTopHudOverlay(Node& top_hud_root, std::shared_ptr<AssetScope> asset_scope)
    : root_(top_hud_root),
      asset_scope_(std::move(asset_scope)),
      animator_(top_hud_root.GetComponent<Animator>()),
      mask_(HudPart<Button>(top_hud_root, "ToolScreenMask")),
      hint_bar_(HudPart(top_hud_root, "ToolHintBar")),
      hint_icon_(HudPart<Image>(*hint_bar_, "Item_Icon")),
      hint_title_(HudPart<Label>(*hint_bar_, "Label")),
      hint_content_(HudPart<Label>(*hint_bar_, "Content")),
      close_button_(HudPart<Button>(*hint_bar_, "CloseButton")),
      finger_(HudPart(top_hud_root, "Finger")),
      toast_(HudPart(top_hud_root, "Toast")),
      toast_body_(HudPart<CanvasGroup>(*toast_, "root")),
      toast_text_(HudPart<Label>(*toast_, "root/Content")) {
  // The mask and the close button send the same signal; whether the mask can do so is set through
  // its interactable flag.
  for (const Ref<Button>& button : {mask_, close_button_})
    UGUIUtil::BindButton(button, this, [this] { CloseRequested.Emit(); });
  toast_->SetActive(false);
  Hide();
}

void PurlwickTopHudOverlay::Refresh(PurlwickToolKind displayed, const PurlwickTopHudOverlayOptions& options,
                                    Callback on_settled) {
  // A kind without a definition has no bar, and FillHintBar relies on the definition being there.
  const bool bar = PurlwickToolConfig::GetDefinition(displayed) && options.ShowToolHintBar;
  const bool finger = options.ShowFinger && options.FingerTarget;
  booster_dims_ = bar || finger;
  mask_->interactable = booster_dims_ && options.CloseOnMaskClick;
  PointFingerAt(finger ? options.FingerTarget.Get() : nullptr);
  if (bar) FillHintBar(displayed);
  // A bar that leaves together with the dimming stays for the closing animation.
  if (bar || IsDimmingWanted()) hint_bar_->SetActive(bar);

  // Must be queued before UpdateDimming, which may run the list within this very call.
  if (on_settled) on_settled_.push_back(std::move(on_settled));
  UpdateDimming();
}

void PurlwickTopHudOverlay::FillHintBar(PurlwickToolKind kind) {
  const HintTerms terms = HintTermsOf(kind);
  hint_title_->SetTerm(terms.title);
  hint_content_->SetTerm(terms.content);
  close_button_->GetNode().SetActive(kind != Light);
  TextureManager::Instance().SetScopedSprite(
      TextureManager::CommonSpritePath,
      UserPropDataManager::GetPropPicname(PurlwickToolConfig::GetDefinition(kind)->PropId), hint_icon_,
      asset_scope_, true);
}

// The finger joins its target's button, so that it rises with it and follows it.
void PurlwickTopHudOverlay::PointFingerAt(Node* target) {
  finger_->SetActive(target != nullptr);
  // Without a target the finger returns to the root, so that it does not stay among a button's
  // nodes.
  finger_->SetParent(target ? target->Parent() : root_.Get());
  if (!target) return;
  const Rect rect = target->LocalRect();
  // The finger now has the target's parent, so local positions agree. It stands 35 to the right of
  // the lower right corner and 35 below it: for a target at 0, 0 whose rect runs from -50 to 50,
  // that is 85, -85.
  finger_->SetLocalPosition(target->LocalPosition() + Vec2{rect.Max().x, rect.Min().y} + kFingerCornerInset);
}

void PurlwickTopHudOverlay::UpdateDimming() {
  if (IsDimmingWanted()) {
    // Read before StopClosing, which ends the closing that it asks about. Without the test, each
    // refresh of a layer already up would play the arrival again.
    const bool arriving = !visible_ || closing_;
    StopClosing();
    visible_ = true;
    close_button_->interactable = true;
    mask_->GetNode().SetActive(true);
    if (arriving) AnimationUtil::PlayAnimator(animator_, kComeClip);
    RunSettledCallbacks();
  } else if (visible_) {
    // A closing under way is left to finish; the waiting callbacks run from its TakeDown.
    if (!closing_) BeginClosing();
  } else {
    TakeDown();
  }
}

void PurlwickTopHudOverlay::BeginClosing() {
  close_button_->interactable = false;
  AnimationUtil::PlayAnimator(animator_, kOutClip);
  const float seconds = AnimationUtil::GetAnimationClipTime(animator_, kOutClip, kFallbackClipSeconds);
  // Runs in unscaled time, so a paused game does not hold the layer up. If something that TakeDown
  // calls brings the dimming back, StopClosing has cleared on_closed_ and it does not run.
  closing_ = Tween::DelayedCall(this, seconds, [this] {
               closing_ = {};
               TakeDown();
               if (const Callback closed = std::exchange(on_closed_, nullptr)) closed();
             }).SetUnscaled();
}

void PurlwickTopHudOverlay::TakeDown() {
  // Cleared before the signal, so listeners find the layer down and may bring it up again. Nothing
  // is signalled when it was not up.
  const bool was_dimming = std::exchange(visible_, false);
  hint_bar_->SetActive(false);
  mask_->GetNode().SetActive(false);
  if (was_dimming) DimmingEnded.Emit();
  RunSettledCallbacks();
}

void PurlwickTopHudOverlay::RunSettledCallbacks() {
  // The list is taken out first, as a callback may call Refresh and add to it.
  for (const Callback& callback : std::exchange(on_settled_, {})) callback();
}

void PurlwickTopHudOverlay::Hide() {
  booster_dims_ = false;
  mask_->interactable = false;
  PointFingerAt(nullptr);
  // Ends a closing midway and drops its callback, while those given to Refresh still run in
  // TakeDown.
  StopClosing();
  TakeDown();
}

void PurlwickTopHudOverlay::StopClosing() {
  closing_.Kill();
  on_closed_ = nullptr;
}

void PurlwickTopHudOverlay::PlayCloseAnimation(Callback on_complete) {
  if (!visible_) return on_complete();
  // A request made while the layer is leaving is dropped, callback and all.
  if (closing_) return;
  // The dimming flags are not touched, so an UpdateDimming that still finds it wanted stops this
  // closing and on_complete is lost.
  on_closed_ = std::move(on_complete);
  BeginClosing();
}

void PurlwickTopHudOverlay::SetLightHintSolvingMask(bool visible) {
  light_hint_dims_ = visible;
  // A press on the mask must not end the search. The next Refresh decides anew whether the mask
  // takes presses.
  if (visible) mask_->interactable = false;
  UpdateDimming();
}

bool PurlwickTopHudOverlay::GetToolHintBarActive() const { return hint_bar_->ActiveSelf(); }

void PurlwickTopHudOverlay::ShowFixedToast(const std::string& text, Vec2 anchored_position,
                                           float fade_out_delay, bool show_mask) {
  if (text.empty()) return HideFixedToast(true);
  // The fade of the toast before would otherwise hide this one.
  toast_fade_.Kill();
  toast_text_->SetText(text);
  toast_body_->GetNode().SetAnchoredPosition(anchored_position);
  toast_body_->alpha = 1;
  toast_->SetActive(true);
  toast_dims_ = show_mask;
  UpdateDimming();
  // With a delay of 0 or less the toast stays until it is hidden.
  if (fade_out_delay > 0) FadeToast(fade_out_delay);
}

void PurlwickTopHudOverlay::HideFixedToast(bool immediately) {
  if (!immediately) {
    // The dimming is let go only when the fade ends, through the immediate form of this method.
    if (toast_->ActiveSelf()) FadeToast(0);
    return;
  }
  toast_fade_.Kill();
  toast_->SetActive(false);
  toast_dims_ = false;
  UpdateDimming();
}

void PurlwickTopHudOverlay::FadeToast(float delay) {
  toast_fade_.Kill();
  // The delay comes on top of the fade: with a delay of 2 the toast is gone after 2.25 seconds.
  toast_fade_ = Tween::Fade(toast_body_, 0, kToastFadeSeconds)
                    .SetDelay(delay)
                    .SetUnscaled()
                    .SetLink(this)
                    .OnComplete([this] { HideFixedToast(true); });
}

}  // namespace purlwick
