/*
 * Keeps two positions for a dragged piece, its cell in the rules and a continuous point in
 * motion_, and draws the picture at the cell plus the difference. Begin takes hold, Follow cuts
 * each frame into slices, and Advance moves the point round the obstacles, places the pictures and
 * lets CommitSteps ask the runtime for a step. The runtime's events can arrive during that request
 * and end the drag, so IsRunning is tested again after it. End, Cancel, a removed piece and Unbind
 * go through LetGo, which hands the pictures to Glide.
 */
#include "puzzle/page/input/piece_drag.h"

#include <algorithm>
#include <cmath>

#include "puzzle/rules/coord_converter.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick {
namespace {

constexpr float kGlideArrivalDistance = 0.001f;

bool IsOnBoard(const Ref<MvpPieceView>& view) { return view && view->Model() && !view->Model()->IsRemoved(); }

template <class T>
bool Has(const std::vector<T>& items, const T& item) {
  return std::ranges::find(items, item) != items.end();
}

char PathLetter(Cell direction) {
  if (direction.x != 0) return direction.x > 0 ? 'R' : 'L';
  return direction.y > 0 ? 'D' : 'U';
}

}  // namespace

void PieceDrag::Bind(MvpLevelRuntime& runtime, MvpLevelViewBinder& view_binder, float cell_size,
                     Vec2 origin) {
  Unbind();
  runtime_ = runtime;
  view_binder_ = view_binder;
  cell_size_ = cell_size;
  origin_ = origin;
  runtime.CatConsumed.Connect(binding_, [this](const CatConsumedEvent& meal) { OnCatConsumed(meal); });
  runtime.PieceRemoved.Connect(
      binding_, [this](PieceModel& piece, MvpConsumeVisualSource source) { OnPieceRemoved(piece, source); });
}

void PieceDrag::Unbind() {
  // The events go first. LetGo then hands the pictures to the glide, and StopGlide snaps them home
  // while this board's cell size and origin still hold.
  binding_.Reset();
  if (IsRunning()) LetGo();
  StopGlide();
  runtime_ = nullptr;
  view_binder_ = nullptr;
}

std::optional<DragPrediction> PieceDrag::Prediction() const {
  if (!IsRunning()) return std::nullopt;
  return DragPrediction{piece_->Id(), piece_->Position()};
}

Vec2 PieceDrag::CellPosition(Cell cell) const {
  return MvpCoordConverter::GridToWorld(cell, cell_size_, origin_);
}

Vec2 PieceDrag::Residual() const {
  // A step changes the cell but not motion_, so the picture stays put: with a cell size of 1, a
  // residual of 0.6 becomes -0.4 after a step to the right.
  return motion_.Position() * cell_size_ - CellPosition(piece_->Position());
}

Vec2 PieceDrag::PictureOffset() const { return Residual() + elastic_.Offset() * cell_size_; }

Vec2 PieceDrag::AllowedAxes() const {
  Vec2 axes{1, 1};
  for (const PieceModel* member : group_) {
    // One member that cannot move holds the whole group, and a horizontal and a vertical member
    // together hold it too.
    if (!member->CanMove()) return {};
    if (member->Constraint() == MovementConstraint::Horizontal) axes.y = 0;
    if (member->Constraint() == MovementConstraint::Vertical) axes.x = 0;
  }
  return axes;
}

void PieceDrag::Begin(MvpPieceView& view, Vec2 finger) {
  // Before the picture is read: a piece still gliding from the last drag is snapped home, and
  // Glide no longer pulls at it.
  StopGlide();
  piece_ = view.Model();
  view_ = view;
  const Vec2 picture = view.GetNode().Position();
  grip_ = finger - picture;
  motion_ = MvpDragMotion(picture / cell_size_);
  elastic_ = {};
  move_counted_ = false;
  step_ = {.PieceId = piece_->Id(), .StartElapsedMs = level_clock_ms(), .From = piece_->Position()};

  RefreshGroup();
  RefreshCellPreview(Residual());
  Started.Emit();
}

void PieceDrag::RefreshGroup() {
  runtime_->FillMoveGroupPieces(*piece_, group_);
  group_views_.assign(1, view_);
  for (PieceModel* member : group_) {
    if (member == piece_) continue;
    if (MvpPieceView* view = view_binder_->TryGetPieceView(*member)) group_views_.emplace_back(view);
  }
  for (const Ref<MvpPieceView>& view : group_views_) {
    // raised_ keeps the offset from being added again on each refresh; a view that leaves the
    // group stays raised until LetGo.
    if (!view || Has(raised_, view)) continue;
    view->SetTransientSortingOrderOverride(view->CurrentSortingOrder() + DragSortingOrderOffset);
    raised_.push_back(view);
  }
}

void PieceDrag::Follow(Vec2 finger, float seconds) {
  if (!IsRunning()) return;
  const Vec2 previous_offset = PictureOffset();
  const Vec2 target = (finger - grip_) / cell_size_;
  RefreshGroup();
  for (int steps = 0; steps < MaxMotionSteps && seconds > 0 && IsRunning(); ++steps) {
    float slice = std::min(seconds, MaxMotionTimeStep);
    const float speed = motion_.VelocityTowards(target, AllowedAxes()).Length();
    // At 60 cells a second, 0.2 cells takes about 0.0033 s, shorter than the 0.005 s limit. The
    // speed is taken anew for each slice because it falls as the point nears the target.
    if (speed > 0) slice = std::min(slice, MaxMotionDistance / speed);
    Advance(target, slice);
    seconds -= slice;
  }
  if (IsRunning()) RefreshCellPreview(previous_offset);
}

void PieceDrag::Advance(Vec2 target, float seconds) {
  runtime_->FillDragBlockedOffsets(*piece_, blocked_offsets_);
  obstacles_.clear();
  for (const Cell offset : blocked_offsets_) {
    obstacles_.push_back(CellPosition(piece_->Position() + offset) / cell_size_);
  }

  const Vec2 axes = AllowedAxes();
  motion_.Move(motion_.VelocityTowards(target, axes), seconds, obstacles_, axes);
  // The target without the forbidden axes, so that pulling a horizontal piece upwards does not
  // make it lean.
  const Vec2 wish = motion_.Position() + axes * (target - motion_.Position());
  elastic_.Refresh(axes * motion_.GetBlockedDisplacement(wish), seconds);

  // Before the step as well as after: a meal's animation starts from where the picture is.
  PlacePictures();
  const Cell before = piece_->Position();
  CommitSteps();
  if (!IsRunning() || piece_->Position() == before) return;
  RefreshGroup();
  PlacePictures();
}

void PieceDrag::PlacePictures() {
  const Vec2 offset = PictureOffset();
  for (const Ref<MvpPieceView>& view : group_views_) {
    if (IsOnBoard(view)) view->GetNode().SetPosition(CellPosition(view->Model()->Position()) + offset);
  }
}

void PieceDrag::CommitSteps() {
  const Vec2 residual = Residual();
  // The axis that has travelled further goes first, and x on a tie. One call commits at most one
  // step on each axis.
  const int first = std::abs(residual.x) >= std::abs(residual.y) ? 0 : 1;
  const bool first_taken = TryCommitAxis(first);
  // Round a corner, the second axis may be what opens the way for the first.
  if (TryCommitAxis(1 - first) && !first_taken) TryCommitAxis(first);
}

bool PieceDrag::TryCommitAxis(int axis) {
  if (!IsRunning()) return false;
  const float travel = Residual()[axis];
  // Just over half a cell: a step at 0.5001 cells leaves -0.4999, which is not enough to step back
  // at once.
  if (std::abs(travel) < cell_size_ * GridCommitDistance) return false;
  const int sign = travel > 0 ? 1 : -1;
  // World y grows upwards and grid y downwards, hence the minus: a positive travel on y is a step
  // to (0,-1), written U.
  const Cell direction = axis == 0 ? Cell{sign, 0} : Cell{0, -sign};

  // Written first: if this step ends the drag, it is reported from inside the move.
  step_.Path += PathLetter(direction);
  if (runtime_->TryMovePieceOneStep(*piece_, direction)) return true;
  step_.Path.pop_back();
  return false;
}

void PieceDrag::RefreshCellPreview(Vec2 previous_offset) {
  view_binder_->UpdateDragCellTopPreview(group_, previous_offset, PictureOffset(), piece_->Color());
}

void PieceDrag::End() {
  if (!IsRunning()) return;
  RefreshGroup();
  CommitSteps();
  // The last step may have completed the piece; OnPieceRemoved has then reported it and let go.
  if (!IsRunning()) return;
  Released.Emit(*Prediction(), !step_.Path.empty());
  if (!step_.Path.empty()) CountMove(false);
  ReportStep();
  LetGo();
}

void PieceDrag::Cancel() {
  if (!IsRunning()) return;
  // No CommitSteps and no CountMove here: a cancelled drag counts as a move only if a meal has
  // counted it already.
  Released.Emit(*Prediction(), !step_.Path.empty());
  ReportStep();
  LetGo();
}

void PieceDrag::OnCatConsumed(const CatConsumedEvent& meal) {
  if (IsRunning() && meal.source == MvpConsumeVisualSource::NormalMove && !meal.cat.IsPinata())
    CountMove(true);
}

void PieceDrag::OnPieceRemoved(const PieceModel& piece, MvpConsumeVisualSource source) {
  if (!IsRunning() || source != MvpConsumeVisualSource::GoalPieceComplete) return;
  if (std::ranges::find(group_, &piece) == group_.end()) return;
  if (!step_.Path.empty()) CountMove(false);
  ReportStep();
  LetGo();
  Interrupted.Emit();
}

void PieceDrag::CountMove(bool ate) {
  if (!std::exchange(move_counted_, true)) MoveCounted.Emit(ate);
}

void PieceDrag::ReportStep() {
  // The path decides, not the cells: right and back gives RL and is reported although From and To
  // agree.
  if (step_.Path.empty()) return;
  step_.ExitElapsedMs = level_clock_ms();
  step_.To = piece_->Position();
  StepFinished.Emit(step_);
}

void PieceDrag::LetGo() {
  piece_ = nullptr;
  view_ = nullptr;
  group_.clear();
  // A piece that has left the board belongs to its exit animation.
  std::ranges::copy_if(group_views_, std::back_inserter(gliding_), IsOnBoard);
  group_views_.clear();
  for (const Ref<MvpPieceView>& view : raised_) {
    if (view) view->SetTransientSortingOrderOverride(std::nullopt);
  }
  raised_.clear();
  if (view_binder_) view_binder_->ClearDragCellTopPreview();
}

void PieceDrag::Glide(float seconds) {
  // Closes the gap at the same pace whatever the frame rate, about half of it in 0.02 s. The floor
  // on the time keeps the pictures moving when a frame reports no time.
  const float share = 1 - std::exp(-DragSettleLerpSpeed * std::max(seconds, 0.0001f));
  bool arrived = true;
  for (const Ref<MvpPieceView>& view : gliding_) {
    if (!IsOnBoard(view)) continue;
    const Vec2 home = CellPosition(view->Model()->Position());
    const Vec2 position = Lerp(view->GetNode().Position(), home, share);
    view->GetNode().SetPosition(position);
    arrived = arrived && Distance(position, home) <= kGlideArrivalDistance;
  }
  if (arrived) StopGlide();
}

void PieceDrag::StopGlide() {
  for (const Ref<MvpPieceView>& view : gliding_) {
    if (IsOnBoard(view)) view->SyncPosition(cell_size_, origin_);
  }
  gliding_.clear();
}

}  // namespace purlwick
