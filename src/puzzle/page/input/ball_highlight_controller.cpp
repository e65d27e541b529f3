/*
 * Chooses which cats to outline for the spot under the finger and keeps that choice current while
 * the press lasts. A press stores a cell and perhaps a piece; Show runs the cats on the board and
 * at the front of the dispensers through Matches, and Light sends those that pass to the view
 * binder and notes their ids in lit_. The per-frame tick chooses again when the piece's colour no
 * longer equals shown_for_, and two runtime events drop outlines early. Bind must come first,
 * since without a runtime and binder a press shows nothing.
 */
#include "puzzle/page/input/ball_highlight_controller.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ab/game_ab_data.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

constexpr int kVisibleQueuePlaces = 2;

// Other pieces do not count: they can be moved out of the way.
bool HasContinuousEmptyPath(const MvpGridRegistry& grid, const PieceModel& piece, Cell direction, int steps) {
  // The whole shape has to fit at each step, the last included, so one blocked cell of the piece
  // rules out the path.
  for (int step = 1; step <= steps; ++step) {
    for (const Cell local : piece.Locals()) {
      if (!grid.HasLayer(piece.Position() + local + direction * step, GridLayer::Empty)) return false;
    }
  }
  return true;
}

// For a piece that is held to one axis.
bool CanSlideOnto(const MvpGridRegistry& grid, const PieceModel& piece, const CatModel& cat) {
  return std::ranges::any_of(piece.Locals(), [&](Cell local) {
    // The way from this cell of the piece to the cat. With the piece at (2,3), a local cell (1,0)
    // and a cat at (6,3) it is (3,0): three steps in direction (1,0).
    const Cell delta = cat.Position() - local - piece.Position();
    if (delta == Cell{}) return true;
    if (piece.Constraint() == MovementConstraint::Horizontal ? delta.y != 0 : delta.x != 0) return false;
    // One part of delta is zero here, so the sum gives the distance. It cannot be zero, because an
    // equal position has returned already; the division relies on that.
    const int steps = std::abs(delta.x + delta.y);
    const Cell direction{delta.x / steps, delta.y / steps};
    return HasContinuousEmptyPath(grid, piece, direction, steps) && !piece.IsCatGateBlocked(local, direction);
  });
}

}  // namespace

void MvpBallHighlightController::Bind(MvpLevelRuntime& runtime, MvpLevelViewBinder& view_binder,
                                      float cell_size, Vec2 origin) {
  Unbind();
  runtime_ = runtime;
  view_binder_ = view_binder;
  cell_size_ = cell_size;
  origin_ = origin;
  runtime.CatConsumed.Connect(binding_,
                              [this](const CatConsumedEvent& meal) { OnCatConsumed(meal.cat, meal.piece); });
  runtime.PieceRemoved.Connect(binding_, [this](PieceModel& piece, MvpConsumeVisualSource) {
    if (&piece == piece_) Clear();
  });
}

void MvpBallHighlightController::Unbind() {
  Clear();
  binding_.Reset();
  runtime_ = nullptr;
  view_binder_ = nullptr;
}

bool MvpBallHighlightController::IsReady() const {
  return GameAbData::IsOpenBallFighlight() && runtime_ && view_binder_;
}

void MvpBallHighlightController::BeginPressForPiece(const PieceModel& piece, Vec2 world) {
  ShowForWorldPoint(world);
  // Set after the call above, which clears it. Show has then looked for ropes alone; shown_for_ is
  // still empty, so the next tick chooses again with the piece.
  if (IsReady()) piece_ = &piece;
}

void MvpBallHighlightController::ShowForWorldPoint(Vec2 world) {
  Clear();
  if (!IsReady()) return;
  const Vec2 cells = (world - origin_) / cell_size_;
  pressed_cell_ = {RoundToInt(cells.x), RoundToInt(-cells.y)};
  Show();
}

void MvpBallHighlightController::TickPressedPiece() {
  if (!piece_ || !IsReady() || piece_->IsWaitingInnerLayerClearAnim()) return;
  // Cats move up the queue, and their views may be late in taking an outline.
  if (shown_for_ == piece_->Color()) return LightDispenserCats();
  ClearOutlines();
  Show();
  shown_for_ = piece_->Color();
}

std::optional<ElementColor> MvpBallHighlightController::PressedRope() const {
  for (const RopeModel* rope : runtime_->Ropes()) {
    if (rope->IsActive() && rope->Contains(pressed_cell_)) return rope->Color();
  }
  return std::nullopt;
}

bool MvpBallHighlightController::Matches(const CatModel& cat, bool on_board) const {
  if (cat.IsPinata() || cat.IsCoveredByCrate()) return false;
  if (const std::optional<ElementColor> rope = PressedRope())
    return cat.HasScissors() && cat.ScissorsColor() == rope;
  if (!piece_) return false;
  if (piece_->IsCratePiece()) return cat.HasHand();
  if (piece_->IsLocked()) return cat.HasKey() && cat.KeyColor() == piece_->LockColor();
  if (!piece_->CanAcceptCats() || cat.Color() != piece_->Color() || cat.HasStar() != piece_->HasStar())
    return false;
  return !on_board || piece_->Constraint() == MovementConstraint::None ||
         CanSlideOnto(runtime_->Grid(), *piece_, cat);
}

void MvpBallHighlightController::Show() {
  for (const CatModel* cat : runtime_->Cats()) {
    if (Matches(*cat, true)) Light(*cat, BoardSelectionHighlightScale);
  }
  LightDispenserCats();
}

void MvpBallHighlightController::LightDispenserCats() {
  for (const DispenserModel* dispenser : runtime_->Dispensers()) {
    for (int place = 0; place < kVisibleQueuePlaces; ++place) {
      const CatModel* cat = dispenser->TryPeekAt(place);
      if (cat && Matches(*cat, false)) Light(*cat, DispenserSelectionHighlightScale);
    }
  }
}

void MvpBallHighlightController::Light(const CatModel& cat, float scale) {
  if (std::ranges::find(lit_, cat.Id()) != lit_.end()) return;
  const Color outline = cat.Color() == ElementColor::White_01 ? WhiteCatOutlineColor : NormalCatOutlineColor;
  // An id is noted only if the binder took the outline; a dispenser cat that it refused is tried
  // again on the next tick.
  if (view_binder_->SetBallSelectionHighlight(cat.Id(), true, outline, scale)) lit_.push_back(cat.Id());
}

void MvpBallHighlightController::OnCatConsumed(const CatModel& cat, const PieceModel* eater) {
  if (std::erase(lit_, cat.Id()) > 0 && view_binder_) {
    view_binder_->SetBallSelectionHighlight(cat.Id(), false, NormalCatOutlineColor, 1);
  }
  // shown_for_ is reset with the outlines, so the tick chooses anew once the wait is over, even if
  // the next layer has the same colour.
  if (piece_ && eater == piece_ && (piece_->IsComplete() || piece_->IsWaitingInnerLayerClearAnim()))
    ClearOutlines();
}

void MvpBallHighlightController::Clear() {
  piece_ = nullptr;
  ClearOutlines();
}

void MvpBallHighlightController::ClearOutlines() {
  shown_for_.reset();
  if (!lit_.empty() && view_binder_) view_binder_->ClearBallSelectionHighlight();
  lit_.clear();
}

}  // namespace purlwick
