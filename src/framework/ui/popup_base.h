// The base of popups. It puts a dim mask behind the template's content, scales and fades both in and
// out, counts as an open popup and keeps the banner away. Subclasses override what they want otherwise.
#pragma once

#include "base/signal.h"
#include "engine/animation/tween.h"
#include "framework/ui/ui_panel_base.h"

namespace purlwick {

class CanvasGroup;

class PopupBase : public UIPanelBase {
 public:
  static constexpr char RuntimeMaskName[] = "__PopupMask";
  static constexpr char RuntimeContentRootName[] = "__PopupContentRoot";

  void OnInit(UIDataPtr data) override;
  void OnOpen(const std::string& openAni) override;
  // An override that wants the back key calls this.
  void OnUpdate() override;
  void OnClose(const std::string& closeAni) override;
  // These two ignore the name. An override ends with OnOpenFinish or OnCloseFinish.
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnOpenFinish() override { opening_ = false; }
  void OnCloseFinish() override;

  // Holds the template's children. Null before OnInit and after deletion.
  Node* PopupContentRoot() const { return content_root_.Get(); }
  bool IsPopupAnimating() const { return opening_ || closing_; }
  bool IsClosing() const { return closing_; }
  // Its sheet is the runtime mask, or else the first thing its content draws, when that is a plain colour
  // over the whole screen. Neither counts below half opaque.
  bool DimsTheScreenBeneath() const override;
  static constexpr float LeastSheetAlpha = 0.5f;

 protected:
  virtual bool UsePopupTween() const { return true; }
  virtual bool CloseOnMaskClick() const { return false; }
  virtual bool CloseOnBackKey() const { return false; }
  virtual bool CountAsPopUI() const { return true; }
  virtual bool PopupMaskRaycastTarget() const { return true; }
  virtual Color PopupMaskColor() const { return {0, 0, 0, 0.98f}; }
  virtual float PopupStartScale() const { return 0.5f; }
  virtual bool SuppressGameplayBannerWhenOpen() const { return true; }
  virtual float PopupStartYOffset() const { return 24; }
  virtual float ShowAnimationTime() const { return 0.2f; }
  virtual float HideAnimationTime() const { return 0.2f; }
  virtual void OnMaskClick();
  virtual void OnBackKeyClick() { CloseSelf(); }

  void SetContentInteractive(bool on);
  void SetMaskVisible(float alpha);
  void SetContentVisible(float alpha, float scale, float yOffset);
  void EnsurePopupScaffold();
  // Content and mask as they are once the popup is open.
  void ResetRuntimeLayout();
  void KillTweens();

  void InitParameter() override;
  void EnsurePopupScaffoldIfPop() override { EnsurePopupScaffold(); }
  Animator* GetViewAnimator() override { return nullptr; }
  Node& ContentRoot() const override { return content_root_ ? *content_root_ : GetNode(); }
  void ReleasePopup() final;

 private:
  struct Pose {
    float alpha;
    float scale;
    float y;
    float maskAlpha;
  };

  void BuildScaffold();
  Tween AnimateTo(const Pose& pose, float seconds, Ease scaleEase, Ease moveEase);

  Ref<Node> content_root_;
  Ref<CanvasGroup> content_group_;
  Ref<Image> mask_image_;
  Ref<Button> mask_button_;
  Connection mask_click_;
  Tween open_tween_;
  Tween close_tween_;
  bool opening_ = false;
  bool closing_ = false;
  bool counted_ = false;
  bool suppressing_banner_ = false;
};

}  // namespace purlwick
