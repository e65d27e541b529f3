// Turns the first finger into drags, or into booster uses while one is armed. It sits beside the level page,
// which binds it to each new board and listens to its signals.
#pragma once

#include <memory>
#include <optional>

#include "base/signal.h"
#include "engine/scene/component.h"
#include "puzzle/page/page_types.h"

namespace purlwick {

class MvpBallHighlightController;
class MvpLevelRuntime;
class MvpLevelViewBinder;
class MvpPieceView;
class PieceDrag;
class PieceModel;
class PurlwickToolUseController;
struct Touch;

class MvpInputController : public Component {
 public:
  // UI that sorts above this takes a press, whatever lies under it.
  static constexpr int kHighestBoardSortingOrder = 174;

  MvpInputController();
  ~MvpInputController() override;

  void Bind(MvpLevelRuntime& runtime, float cell_size, Vec2 origin, MvpLevelViewBinder& view_binder);
  void UnbindForClear();

  // Whether a press on a piece would start a drag, UI that covers the piece apart.
  bool AcceptsDrags() const;
  // A drag, the glide after it, or a booster's animation.
  bool IsOperationInProgress() const;
  static bool IsBoardInputBlockedAtScreenPosition(Vec2 screen);
  // Nothing unless a drag is running.
  std::optional<DragPrediction> TryGetMoveHintDragPredict() const;
  // Lets go without committing a pending half step.
  void CancelDragIfNeeded();

  // In input/piece_drag.h; its signals tell of every drag.
  PieceDrag& Drag() { return *drag_; }
  PurlwickToolUseController& ToolUse() { return *tool_use_; }

  // The page's own reasons to keep the board from taking input.
  std::function<bool()> is_suspended;

  void Update() override;

 protected:
  void Awake() override;

 private:
  bool IsInputForbidden() const;
  bool IsBoosterRunning() const;
  void HandleHeldFinger(const Touch& touch);
  void BeginPress(Vec2 screen, Vec2 world);
  MvpPieceView* PickPiece(Vec2 screen, Vec2 world) const;
  void Release();
  void ClearPressedState();

  Ref<MvpLevelRuntime> runtime_;
  Ref<MvpLevelViewBinder> view_binder_;
  float cell_size_ = kCellSize;
  // May be set without a drag, for a piece that cannot move.
  PieceModel* pressed_ = nullptr;

  std::unique_ptr<PieceDrag> drag_;
  std::unique_ptr<MvpBallHighlightController> highlight_;
  std::unique_ptr<PurlwickToolUseController> tool_use_;
};

}  // namespace purlwick
