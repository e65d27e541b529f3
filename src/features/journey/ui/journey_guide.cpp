/*
 * Lifts one target button above the popup's mask and waits until it is tapped or becomes
 * unavailable. OnInit stores the target, raises its canvas and puts the hand on it, and OnUpdate
 * then watches that it stays available. Both outcomes lead to End, and two flags let only the
 * first of them count. OnDelete undoes the changes to the target from what Highlight saved.
 */
#include "features/journey/ui/journey_guide.h"

#include "base/debug_utility.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {

void JourneyGuideUIData::OnDelete() {
  OnTargetClicked = nullptr;
  OnTargetUnavailable = nullptr;
  TargetButton = nullptr;
  TargetObject = nullptr;
  UIDataBase::OnDelete();
}

void JourneyGuide::OnInit(UIDataPtr data) {
  data_ = std::dynamic_pointer_cast<JourneyGuideUIData>(data);
  // A missing record, or one of another type, is replaced by an empty one. It has no target, so
  // the guide ends as soon as it is shown.
  if (!data_) {
    data_ = std::make_shared<JourneyGuideUIData>();
    data = data_;
  }
  PopupBase::OnInit(std::move(data));
  hand_ = Find("Hand");
  target_button_ = data_->TargetButton;
  // The target object is what gets raised, and it may differ from the button that takes the tap.
  // Without one, the button's own node is used.
  target_object_ = data_->TargetObject ? data_->TargetObject
                                       : (target_button_ ? Ref<Node>(&target_button_->GetNode()) : nullptr);
  ready_ = TargetAvailable();
  // Nothing on the target has been touched yet, so Restore finds nothing to undo. DoShowAnimation
  // sees ready_ false and ends the guide.
  if (!ready_) return DebugUtility::LogError("JourneyGuide", "Target button is unavailable.");
  if (const Ref<Node> root = Find("root"))
    UGUIUtil::SetText(UGUIUtil::FindChildText(root, "Text (Label)"), data_->Message);
  if (hand_) {
    hand_->Visit([](Node& node) {
      // The hand is sorted above the target, so its graphics must let rays through or they would
      // catch the tap meant for the button.
      if (Graphic* graphic = node.GetComponent<Graphic>()) graphic->raycastTarget = false;
      if (Button* button = node.GetComponent<Button>()) button->interactable = false;
    });
  }
  if (target_button_) target_button_->onClick.Connect(this, [this] { OnTargetButtonClicked(); });
  Highlight();
  PlaceHand();
}

bool JourneyGuide::TargetAvailable() const {
  return target_button_ && target_button_->GetNode().ActiveInHierarchy() && target_object_ &&
         target_object_->ActiveInHierarchy();
}

void JourneyGuide::Highlight() {
  // With the popup's canvas at order 100, the target goes to 101 and the hand to 102.
  const int g = GetCanvas() ? GetCanvas()->EffectiveSortingOrder() : 0;
  target_canvas_ = target_object_->GetComponent<Canvas>();
  added_canvas_ = !target_canvas_;
  if (added_canvas_) {
    target_canvas_ = &target_object_->AddComponent<Canvas>();
  } else {
    canvas_override_before_ = target_canvas_->OverrideSorting();
    canvas_order_before_ = target_canvas_->sortingOrder;
  }
  target_canvas_->SortAt(g + 1);
  target_raycaster_ = target_object_->GetComponent<GraphicRaycaster>();
  // The added_ flags record whether the component is the guide's own: Restore destroys it in that
  // case and otherwise puts the saved values back.
  added_raycaster_ = !target_raycaster_;
  if (added_raycaster_) {
    target_raycaster_ = &target_object_->AddComponent<GraphicRaycaster>();
  } else {
    raycaster_enabled_before_ = target_raycaster_->Enabled();
  }
  target_raycaster_->SetEnabled(true);
  if (hand_) {
    hand_canvas_ = &hand_->GetOrAddComponent<Canvas>();
    hand_canvas_->SortAt(g + 2);
  }
}

void JourneyGuide::PlaceHand() {
  if (!hand_ || !hand_->Parent() || !target_object_) return;
  // The UI canvases share one camera, so the target's centre is the same point in the hand's space.
  hand_->SetPosition(target_object_->TransformPoint(target_object_->LocalRect().Center()));
}

void JourneyGuide::Restore() {
  // Undone in reverse order of Highlight, the raycaster before the canvas. The refs are cleared at
  // the end, so a second call changes nothing.
  if (target_raycaster_) {
    if (added_raycaster_) {
      target_raycaster_->SetEnabled(false);
      target_raycaster_->DestroyComponent();
    } else {
      target_raycaster_->SetEnabled(raycaster_enabled_before_);
    }
  }
  if (target_canvas_) {
    if (added_canvas_) {
      target_canvas_->SetOverrideSorting(false);
      target_canvas_->DestroyComponent();
    } else {
      target_canvas_->SetOverrideSorting(canvas_override_before_);
      target_canvas_->sortingOrder = canvas_order_before_;
    }
  }
  target_raycaster_ = nullptr;
  target_canvas_ = nullptr;
}

void JourneyGuide::DoShowAnimation(const std::string&) {
  if (!ready_) return HandleTargetUnavailable();
  SetMaskVisible(MaskAlpha);
  SetContentVisible(1, 1, 0);
  SetContentInteractive(true);
  OnOpenFinish();
}

void JourneyGuide::DoHideAnimation(const std::string&) { OnCloseFinish(); }

void JourneyGuide::OnUpdate() {
  PopupBase::OnUpdate();
  // Once a tap has counted, the target may disappear without being reported as unavailable.
  if (ready_ && !target_clicked_ && !unavailable_handled_ && !TargetAvailable()) HandleTargetUnavailable();
}

void JourneyGuide::OnTargetButtonClicked() {
  if (target_clicked_ || unavailable_handled_) return;
  // Set before the callback runs, because the callback may hide the target or lead back here, and
  // neither may end the guide twice.
  target_clicked_ = true;
  if (data_ && data_->OnTargetClicked) data_->OnTargetClicked();
  End();
}

void JourneyGuide::HandleTargetUnavailable() {
  if (unavailable_handled_ || target_clicked_) return;
  unavailable_handled_ = true;
  ready_ = false;
  if (data_ && data_->OnTargetUnavailable) data_->OnTargetUnavailable();
  End();
}

void JourneyGuide::End() {
  // The guide's own task is marked finished before the queue is stopped and reset. Without the
  // flag, End only closes the popup.
  if (data_ && data_->FinishTaskAndStopQueue) {
    TaskSetAsFinish();
    if (auto* queue = TaskLinkManager::InstanceOrNull()) queue->StopAndResetQueue();
  }
  CloseSelf();
}

void JourneyGuide::OnDelete() {
  // The button belongs to another panel and can outlive the guide, so the handler that captured
  // this guide has to go first.
  if (target_button_) target_button_->onClick.Disconnect(this);
  Restore();
  PopupBase::OnDelete();
  data_ = nullptr;
  target_button_ = nullptr;
  target_object_ = nullptr;
  hand_ = nullptr;
}

}  // namespace purlwick
