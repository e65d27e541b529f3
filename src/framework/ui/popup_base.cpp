/*
 * Gives a popup its mask, its animations and its shared bookkeeping. OnOpen makes sure that the
 * scaffold exists, a full-screen mask with a content root in front that takes over the authored
 * children, and then tweens it in. OnClose tweens it out, and the end of that tween leads through
 * OnCloseFinish to OnDelete. The popup count and the banner suppression are each taken at most
 * once, remembered in a flag, and given back by ReleasePopup.
 */
#include "framework/ui/popup_base.h"

#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/core/hooks.h"
#include "framework/core/message_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/ui/ugui_manager.h"
#include "framework/ui/ui_messages.h"
#include "framework/ui/ui_parameter.h"

namespace purlwick {
namespace {

// Bridges the pause between two queued popups, so that the banner does not blink.
constexpr float kBannerReturnSeconds = 0.2f;

void ReleaseBannerSoon() {
  const auto release = [] { FrameworkHooks::Current().ui.pop_banner_suppression(); };
  if (TimerModule* timers = ModuleManager::FindModule<TimerModule>()) {
    // Tied to no popup, since this one may be gone before the delay ends, and the banner would
    // then stay suppressed.
    timers->SetDelay(Owner::Forever(), kBannerReturnSeconds, release);
  } else {
    release();
  }
}

// How much of what lies beneath the graphic it hides, faded by the groups above it.
float Opacity(const Graphic& graphic) {
  float alpha = graphic.color.a;
  for (const Node* at = &graphic.GetNode(); at; at = at->Parent()) {
    const auto* group = at->GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) continue;
    // A colour alpha of 0.8 under a group of 0.5 gives 0.4. A group that ignores its parents still
    // counts itself, and ends the walk.
    alpha *= group->alpha;
    if (group->ignoreParentGroups) break;
  }
  return alpha;
}

// Parents are drawn before their children, and children in order.
const Graphic* FirstDrawn(const Node& node) {
  for (const auto& component : node.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->IsActiveAndEnabled()) return graphic;
  }
  for (const Node& child : node.Children()) {
    // ActiveSelf is enough here, because the walk never enters an inactive child.
    if (!child.ActiveSelf()) continue;
    if (const Graphic* graphic = FirstDrawn(child)) return graphic;
  }
  return nullptr;
}

// A plain colour over the whole screen that hides at least half of what lies beneath.
bool IsSheet(const Graphic* graphic) {
  const auto* image = dynamic_cast<const Image*>(graphic);
  if (!image || !image->IsActiveAndEnabled() || image->sprite || image->material ||
      image->blend != Blend::Alpha)
    return false;
  // A sheet stretched over the canvas misses the screen's edges by the rounding of the canvas's scale where
  // the window is not a whole multiple of the layout's size (768x1024: 0.5333...), by far less than a pixel.
  constexpr float kHalfPixel = 0.5f;
  const Rect covered = ScreenRect(image->GetNode());
  const Vec2 screen = Screen::Size();
  // On a screen 768 wide the right edge has to reach 767.5.
  return covered.x <= kHalfPixel && covered.y <= kHalfPixel && covered.Max().x >= screen.x - kHalfPixel &&
         covered.Max().y >= screen.y - kHalfPixel && Opacity(*image) >= PopupBase::LeastSheetAlpha;
}

}  // namespace

bool PopupBase::DimsTheScreenBeneath() const {
  // While the popup animates its opacity is still changing, so the answer is no until it has
  // settled.
  if (!IsInit() || IsDelete() || IsPopupAnimating() || !content_root_ || !GetNode().ActiveInHierarchy())
    return false;
  const bool modal = mask_image_ && mask_image_->IsActiveAndEnabled() && mask_image_->raycastTarget;
  if (IsSheet(mask_image_.Get())) return modal;
  // With no sheet on the mask, the popup may bring its own as the first thing drawn in the
  // content. It counts only if it or the mask catches touches.
  const Graphic* first = FirstDrawn(*content_root_);
  return IsSheet(first) && (modal || first->raycastTarget);
}

void PopupBase::OnInit(UIDataPtr data) {
  if (IsInit() || IsDelete()) return;
  if (CountAsPopUI()) {
    UGUIManager::Instance().AddPopCount();
    // Remembered, so that ReleasePopup takes back exactly what was added, whatever CountAsPopUI
    // says by then.
    counted_ = true;
    MessageManager::Instance().SendMessage(kOpenPopUIMessage);
  }
  UIPanelBase::OnInit(std::move(data));
}

void PopupBase::InitParameter() {
  m_Parameter = GetComponent<UIParameterBase>();
  if (m_Parameter) m_Parameter->InitDictionary();
}

void PopupBase::EnsurePopupScaffold() {
  if (content_root_ || IsDelete()) return;
  Node* mask = GetNode().Find(RuntimeMaskName);
  Node* content = GetNode().Find(RuntimeContentRootName);
  // A scaffold that is already among the children is picked up again, not built a second time
  // around the first.
  if (mask && content) {
    mask_image_ = mask->GetComponent<Image>();
    mask_button_ = mask->GetComponent<Button>();
    content_root_ = content;
    content_group_ = content->GetComponent<CanvasGroup>();
  } else {
    BuildScaffold();
  }
  ResetRuntimeLayout();
}

void PopupBase::BuildScaffold() {
  Node& root = GetNode();
  // Counted before the mask and the content root join the children, so that these two are not
  // moved below.
  const int authored = root.ChildCount();

  Node& mask = root.CreateChild(RuntimeMaskName);
  mask.Stretch();
  mask_image_ = mask.AddComponent<Image>();
  mask_button_ = mask.AddComponent<Button>();
  mask_button_->transition = Transition::None;
  mask_click_ = mask_button_->onClick.Connect([this] {
    if (!IsPopupAnimating()) OnMaskClick();
  });

  content_root_ = root.CreateChild(RuntimeContentRootName);
  content_root_->Stretch();
  content_group_ = content_root_->AddComponent<CanvasGroup>();
  // Always child 0: each move takes the first one away and the next one slides into its place. The
  // mask and the content root remain, in this order, so the mask is drawn behind.
  for (int i = 0; i < authored; ++i) root.Child(0).SetParent(content_root_.Get());
}

void PopupBase::ResetRuntimeLayout() {
  if (content_root_) {
    content_root_->SetPivot({0.5f, 0.5f});
    content_root_->Stretch();
    content_root_->SetLocalRotation(0);
  }
  // This is the fully shown pose. OnOpen moves on to the start pose afterwards, while a close
  // without an earlier opening fades out from here.
  SetContentVisible(1, 1, 0);
  SetContentInteractive(true);
  SetMaskVisible(PopupMaskColor().a);
  // Image and button follow the same setting; with it off, the mask lets touches through to what
  // lies beneath.
  if (mask_image_) mask_image_->raycastTarget = PopupMaskRaycastTarget();
  if (mask_button_) mask_button_->interactable = PopupMaskRaycastTarget();
}

void PopupBase::SetContentInteractive(bool on) {
  if (content_group_) content_group_->interactable = content_group_->blocksRaycasts = on;
}

void PopupBase::SetMaskVisible(float alpha) {
  if (mask_image_) mask_image_->color = PopupMaskColor().WithAlpha(alpha);
}

void PopupBase::SetContentVisible(float alpha, float scale, float yOffset) {
  if (content_group_) content_group_->alpha = alpha;
  if (!content_root_) return;
  content_root_->SetLocalScale(scale);
  content_root_->SetAnchoredPosition({0, yOffset});
}

void PopupBase::KillTweens() {
  // The member is emptied before Kill, so nothing that runs meanwhile finds the old handle.
  std::exchange(open_tween_, {}).Kill();
  std::exchange(close_tween_, {}).Kill();
}

Tween PopupBase::AnimateTo(const Pose& pose, float seconds, Ease scaleEase, Ease moveEase) {
  // Everything is inserted at 0, so all parts run side by side and the whole lasts `seconds`.
  // Parts that the popup lacks are left out.
  const Tween sequence = Tween::Sequence(this);
  if (content_group_) sequence.Insert(0, Tween::Fade(content_group_, pose.alpha, seconds));
  if (content_root_) {
    sequence.Insert(0, Tween::Scale(content_root_, pose.scale, seconds).SetEase(scaleEase));
    sequence.Insert(0, Tween::MoveAnchoredY(content_root_, pose.y, seconds).SetEase(moveEase));
  }
  if (mask_image_) sequence.Insert(0, Tween::Fade(mask_image_, pose.maskAlpha, seconds));
  return sequence;
}

void PopupBase::OnOpen(const std::string& openAni) {
  ResetTouchMask();
  // The flag is set in the same step, so opening again before a release does not push a second
  // suppression that nobody would pop.
  if (SuppressGameplayBannerWhenOpen() && !std::exchange(suppressing_banner_, true)) {
    FrameworkHooks::Current().ui.push_banner_suppression();
  }
  opening_ = true;
  closing_ = false;
  EnsurePopupScaffold();
  // A closing tween still on its way would otherwise complete and delete the popup that is being
  // opened.
  KillTweens();
  DoShowAnimation(openAni);
}

void PopupBase::DoShowAnimation(const std::string&) {
  ShowTouchMask();
  SetContentInteractive(true);
  // The tweens start from the current values, so the hidden pose has to be set before they are
  // made.
  SetMaskVisible(0);
  SetContentVisible(0, PopupStartScale(), PopupStartYOffset());
  open_tween_ = AnimateTo({1, 1, 0, PopupMaskColor().a}, ShowAnimationTime(), Ease::OutBack, Ease::OutCubic);
  open_tween_.OnComplete([this] {
    // Cleared first, because OnOpenFinish may close the popup, and KillTweens should not then meet
    // the tween whose completion is running.
    open_tween_ = {};
    opening_ = false;
    SetContentInteractive(true);
    // Takes the touch mask away after OnOpenFinish, even when that throws.
    const Finally unblock([this] { HideTouchMask(); });
    OnOpenFinish();
  });
}

void PopupBase::OnClose(const std::string& closeAni) {
  // A second request during the closing animation would start it over.
  if (closing_) return;
  EnsurePopupScaffold();
  KillTweens();
  opening_ = false;
  closing_ = true;
  SetContentInteractive(true);
  DoHideAnimation(closeAni);
  PlayCloseSound();
}

void PopupBase::DoHideAnimation(const std::string&) {
  ShowTouchMask();
  // No start pose is set here: a popup closed halfway through its opening goes on from where it
  // stands.
  close_tween_ = AnimateTo({0, PopupStartScale(), PopupStartYOffset(), 0}, HideAnimationTime(), Ease::InCubic,
                           Ease::InCubic);
  close_tween_.OnComplete([this] {
    close_tween_ = {};
    closing_ = false;
    OnCloseFinish();
  });
}

void PopupBase::OnCloseFinish() {
  KillTweens();
  OnDelete();
}

void PopupBase::ReleasePopup() {
  KillTweens();
  // Each exchange clears its flag, so a second release gives nothing back twice.
  if (std::exchange(suppressing_banner_, false)) ReleaseBannerSoon();
  // The click handler holds a bare `this`, so it must not outlast the popup.
  mask_click_.Disconnect();
  content_root_ = nullptr;
  content_group_ = nullptr;
  mask_image_ = nullptr;
  mask_button_ = nullptr;
  // At shutdown the manager may be gone before the popup.
  if (std::exchange(counted_, false) && UGUIManager::HasInstance()) UGUIManager::Instance().RemovePopCount();
}

void PopupBase::OnMaskClick() {
  if (CloseOnMaskClick()) CloseSelf();
}

void PopupBase::OnUpdate() {
  // The key is ignored during animations, so that a press cannot interrupt an opening or a
  // closing.
  if (CloseOnBackKey() && !IsPopupAnimating() && Input::BackPressed()) OnBackKeyClick();
}

}  // namespace purlwick
