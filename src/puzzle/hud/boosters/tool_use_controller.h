// Applies the armed booster where the board was touched: finds the target, has the rules engine and the board
// view act on it, spends the booster and reports the use. The input controller owns it.
#pragma once

#include <functional>

#include "base/signal.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class GameUIPanelBase;
class MvpLevelRuntime;
class MvpLevelViewBinder;
class MvpPieceView;
class PieceModel;
class PurlwickToolController;

class PurlwickToolUseController {
 public:
  // `origin` is the centre of cell (0, 0) in the world.
  void Bind(MvpLevelRuntime& runtime, float cell_size, Vec2 origin, Ref<MvpLevelViewBinder> view_binder);
  void Unbind();

  // True when the touch hit something that the booster is for, even if the rules then refuse it.
  bool TryUseActiveTool(Vec2 screen_position, PurlwickToolController* tools, GameUIPanelBase* hud);
  // A shrink is waiting for its animation.
  bool IsToolUseInProgress() const { return in_progress_; }
  void CompleteToolUseProgress();

  Signal<> ToolUseStarted;
  Signal<> ToolUseEnded;

 private:
  struct Use;

  bool UseMagnet(Vec2 world, PurlwickToolController& tools, GameUIPanelBase* hud);
  bool UseClaw(Vec2 world, PurlwickToolController& tools);
  bool UseShrinker(Vec2 world, PurlwickToolController& tools, GameUIPanelBase* hud);

  void ApplyThenPay(const Use& use, PurlwickToolController& tools, const std::function<bool()>& apply);
  bool ApplyShrinkerOnVisualHit(const Use& use, int level, Ref<PurlwickToolController> tools);
  bool ApplyAndSettle(const std::function<bool()>& apply, const std::function<void()>& settle);
  void ClearShrinkerUse(Ref<PurlwickToolController> tools);

  MvpPieceView* PickPiece(Vec2 world) const;
  Cell ResolveClickedBoardCell(const PieceModel& piece, Vec2 world) const;

  Ref<MvpLevelRuntime> runtime_;
  Ref<MvpLevelViewBinder> view_binder_;
  float cell_size_ = 1;
  Vec2 origin_;
  bool in_progress_ = false;
  // Owns the callbacks of the animations begun on this board.
  Lifetime binding_;
};

}  // namespace purlwick
