// Where the board stands on screen: the camera's fit, and the slide by which one board follows another
// without leaving the page.
#pragma once

#include <functional>

#include "base/ref.h"
#include "engine/animation/tween.h"
#include "puzzle/page/camera_fit.h"

namespace purlwick {

class Node;
struct LevelState;

class BoardStage : public Tracked {
 public:
  static constexpr float InlineBoardSwitchDuration = 0.45f;
  static constexpr float InlineBoardSwitchScreenWidthMultiplier = 1.15f;

  explicit BoardStage(LevelState& page);

  // Measures the board that has just been bound, and points the camera at it. Throws without a main camera.
  void FitBoard();

  // Points the camera again at the board measured last, for a HUD that has changed the room it leaves.
  void AlignCamera();

  // Moves the board's pictures out of its root, where they stay in view while the next board is built.
  void SetOldBoardAside();
  // From then until the new board has arrived.
  bool IsSwitching() const { return static_cast<bool>(old_root_); }
  void SlideIn(std::function<void()> on_arrived);
  void CancelSwitch();

 private:
  LevelState& page_;
  std::optional<BoardBounds> bounds_;

  Ref<Node> old_root_;
  Vec2 base_position_;
  // What the camera saw while the old board was in play.
  Rect old_view_;
  Tween slide_;
};

}  // namespace purlwick
