// The three small popups around the daily mission page. The guide "MissionsGuide" lifts the home screen's
// missions button above a dark mask and points a hand at it until it is tapped or goes away; the help
// "MissionsHelp" teaches the page in three pictures; the paper "MissionsPaper" shows a story note after a
// chest that held one. DailyMissionUILogic decides when each opens; these only show and report back.
#pragma once

#include <functional>

#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Canvas;
class GraphicRaycaster;
class Label;

class DailyMissionGuideUIData : public UIDataBase {
 public:
  Ref<Button> TargetButton;
  Ref<Node> TargetObject;
  std::function<void()> OnTargetClicked;
  std::function<void()> OnTargetUnavailable;
  void OnDelete() override;
};

class DailyMissionGuide : public PopupBase {
 public:
  static void Show(Ref<Button> target, std::function<void()> on_target_clicked,
                   std::function<void()> on_target_unavailable);
  static bool IsShowing();

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void DoHideAnimation(const std::string& close_ani) override;
  void OnUpdate() override;
  void OnDelete() override;
  bool IsReady() const { return ready_; }

 protected:
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Color PopupMaskColor() const override { return {0, 0, 0, 0.75f}; }
  bool UsePopupTween() const override { return false; }

 private:
  bool TargetAvailable() const;
  void PrepareHand();
  void LiftTarget();
  void PlaceHand();
  void OnTargetClicked();
  void HandleTargetUnavailable();
  void RestoreTarget();

  std::shared_ptr<DailyMissionGuideUIData> data_;
  Ref<Node> hand_;
  Ref<Button> target_button_;
  Ref<Node> target_object_;
  Ref<Canvas> target_canvas_;
  Ref<GraphicRaycaster> target_raycaster_;
  bool added_canvas_ = false, added_raycaster_ = false;
  bool canvas_override_sorting_ = false;
  int canvas_sorting_order_ = 0;
  bool raycaster_enabled_ = false;
  bool target_clicked_ = false, unavailable_handled_ = false;
  bool ready_ = false;
  bool restored_ = false;
};

class DailyMissionHelpUIViewBase : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void OnCloseFinish() override;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  bool CloseOnMaskClick() const override { return true; }
  void OnMaskClick() override { Close(); }

 private:
  void Close();

  Ref<Button> continue_button_;
  bool first_unlock_guide_ = false;
};
class DailyMissionHelpUIView : public DailyMissionHelpUIViewBase {};

class DailyMissionPaperUIViewBase : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnDelete() override;

 protected:
  void RegisterUIEvent() override;

 private:
  void Close();

  Ref<Label> paper_text_;
};
class DailyMissionPaperUIView : public DailyMissionPaperUIViewBase {};

}  // namespace purlwick
