// Draws one page's level-hint bubble: over the page, and under the button it points at, which stays tappable.
// The bubble goes after a moment or at a tap, and tells LevelHintDataManager of both its coming and going.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "screens/next_level_bubble/level_hint_data_manager.h"

namespace purlwick {

class Canvas;
class GraphicRaycaster;

class LevelHintBubblePresenter : public Tracked {
 public:
  static constexpr float IdleAutoDismissSeconds = 2.5f;

  explicit LevelHintBubblePresenter(LevelHintPage page) : page_(page) {}

  // Over `mount`, pointing at `target`. `on_displayed` runs exactly once, also when nothing could be shown.
  void Show(Ref<Node> mount, Ref<Node> target, LevelHint hint, int rescue_count,
            std::function<void()> on_displayed);
  // Without reporting a dismissal.
  void HideImmediate();
  // As a tap on the bubble.
  void DismissImmediatelyFromNavigation();
  void Dispose();
  bool IsActive() const { return instance_ && instance_->ActiveSelf(); }

 private:
  // The target while it is drawn above the bubble's layer, and what puts it back.
  struct RaisedTarget {
    Ref<Node> node;
    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> raycaster;
    bool added_canvas = false;
    bool added_raycaster = false;
    bool overrode_sorting = false;
    bool took_input = false;
    int order = 0;
  };

  void FinishShow();
  void ReportDisplayed();
  void MountLayer();
  void RaiseTarget(int order);
  void LowerTarget();
  void ChooseBubble();
  void WriteRescueText();
  void AlignBubble();
  void OnTap();
  void PopOut();
  void CompleteDismissal();

  LevelHintPage page_;
  Ref<Node> mount_;
  Ref<Node> target_;
  LevelHint hint_;
  int rescue_count_ = 0;
  std::vector<std::function<void()>> on_displayed_;

  Ref<Node> instance_;
  Ref<Button> close_;
  // Pinata, chest and rescue.
  std::array<Ref<Node>, 3> bubbles_;
  Ref<Label> rescue_label_;
  Ref<Node> bubble_;
  bool layer_canvas_added_ = false;
  bool layer_raycaster_added_ = false;
  RaisedTarget raised_;
  Tween scale_;
  // The idle dismissal, and the update that keeps the bubble over its button.
  Lifetime shown_timers_;
  bool loading_ = false;
  bool dismissing_ = false;
};

}  // namespace purlwick
