// One drag at a time: it moves the pictures of a piece and its group after the finger, asks the rules engine
// for a step whenever they have travelled past half a cell, and glides them onto their cells afterwards.
// The input controller owns it.
//
// Handlers of the runtime's events run in the middle of a step, and may end the drag there.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/signal.h"
#include "puzzle/page/input/drag_motion.h"
#include "puzzle/page/replay/session_replay_data.h"

namespace purlwick {

class MvpLevelRuntime;
class MvpLevelViewBinder;
class MvpPieceView;
class PieceModel;
struct CatConsumedEvent;

class PieceDrag : public Tracked {
 public:
  // A frame's motion is cut into sub-steps no longer than these, so that no flick can jump an obstacle. After
  // a very long frame the picture lags behind the finger.
  static constexpr float MaxMotionTimeStep = 0.005f;
  static constexpr float MaxMotionDistance = 0.2f;
  static constexpr int MaxMotionSteps = 128;
  static constexpr float GridCommitDistance = 0.5001f;
  static constexpr int DragSortingOrderOffset = 20;
  static constexpr float DragSettleLerpSpeed = 35;

  void Bind(MvpLevelRuntime& runtime, MvpLevelViewBinder& view_binder, float cell_size, Vec2 origin);
  // Drops a running drag without a word.
  void Unbind();

  bool IsRunning() const { return piece_ != nullptr; }
  bool IsGliding() const { return !gliding_.empty(); }
  std::optional<DragPrediction> Prediction() const;

  // The view must have a model. Points are in the world.
  void Begin(MvpPieceView& view, Vec2 finger);
  void Follow(Vec2 finger, float seconds);
  // The finger lifted: a pending half step still counts.
  void End();
  void Cancel();
  void Glide(float seconds);

  Signal<> Started;
  // Once for a drag that changed cells: at its first meal, or else when the finger lifts.
  Signal<bool /*ate*/> MoveCounted;
  // The finger lifted or the drag was cancelled.
  Signal<DragPrediction, bool /*displaced*/> Released;
  // The end of a drag that changed cells, whatever ended it.
  Signal<const PurlwickSessionStepArgs&> StepFinished;
  // The group lost a piece that was full, which ends the drag.
  Signal<> Interrupted;

  // What steps are timed by.
  std::function<int()> level_clock_ms = [] { return 0; };

 private:
  Vec2 CellPosition(Cell cell) const;
  // From the piece's cell to where the motion has got, in the world.
  Vec2 Residual() const;
  Vec2 PictureOffset() const;
  Vec2 AllowedAxes() const;

  void RefreshGroup();
  void Advance(Vec2 target, float seconds);
  void PlacePictures();
  void CommitSteps();
  bool TryCommitAxis(int axis);
  void RefreshCellPreview(Vec2 previous_offset);

  void OnCatConsumed(const CatConsumedEvent& meal);
  void OnPieceRemoved(const PieceModel& piece, MvpConsumeVisualSource source);
  void CountMove(bool ate);
  void ReportStep();
  void LetGo();
  void StopGlide();

  Ref<MvpLevelRuntime> runtime_;
  Ref<MvpLevelViewBinder> view_binder_;
  float cell_size_ = kCellSize;
  Vec2 origin_;
  Lifetime binding_;

  // The running drag.
  PieceModel* piece_ = nullptr;
  Ref<MvpPieceView> view_;
  Vec2 grip_;  // From the picture to the finger.
  MvpDragMotion motion_;
  MvpDragElasticOffset elastic_;
  PurlwickSessionStepArgs step_;
  bool move_counted_ = false;

  std::vector<PieceModel*> group_;
  std::vector<Ref<MvpPieceView>> group_views_;
  std::vector<Ref<MvpPieceView>> raised_;
  std::vector<Ref<MvpPieceView>> gliding_;
  // Kept for their capacity.
  std::vector<Cell> blocked_offsets_;
  std::vector<Vec2> obstacles_;
};

}  // namespace purlwick
