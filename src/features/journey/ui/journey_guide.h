// A hand over a darkened screen that points at one button with a short message. The button stays tappable
// above the darkening; the guide ends when it is tapped or goes away, and leaves the button's canvas and
// raycaster exactly as it found them. The journey points at home's journey button and at the map's Go.
#pragma once

#include <functional>

#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Canvas;
class GraphicRaycaster;
class Label;

class JourneyGuideUIData : public UIDataBase {
 public:
  void OnDelete() override;

  Ref<Button> TargetButton;
  Ref<Node> TargetObject;
  std::string Message;
  std::function<void()> OnTargetClicked;
  std::function<void()> OnTargetUnavailable;
  bool FinishTaskAndStopQueue = false;
};

class JourneyGuide : public PopupBase {
 public:
  static constexpr float MaskAlpha = 0.75f;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnUpdate() override;
  void OnDelete() override;

  // False when the target was missing on opening: the guide closes again at once.
  bool IsReady() const { return ready_; }

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, MaskAlpha}; }
  bool UsePopupTween() const override { return false; }

 private:
  bool TargetAvailable() const;
  void Highlight();
  void PlaceHand();
  void Restore();
  void OnTargetButtonClicked();
  void HandleTargetUnavailable();
  void End();

  std::shared_ptr<JourneyGuideUIData> data_;
  Ref<Button> target_button_;
  Ref<Node> target_object_;
  Ref<Node> hand_;
  Ref<Canvas> target_canvas_;
  bool added_canvas_ = false;
  bool canvas_override_before_ = false;
  int canvas_order_before_ = 0;
  Ref<GraphicRaycaster> target_raycaster_;
  bool added_raycaster_ = false;
  bool raycaster_enabled_before_ = true;
  Ref<Canvas> hand_canvas_;
  bool ready_ = false;
  bool target_clicked_ = false;
  bool unavailable_handled_ = false;
};

}  // namespace purlwick
