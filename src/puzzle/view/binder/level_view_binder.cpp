/*
 * Passes the page's requests on to the parts of the current board session, such as its views,
 * highlights, light hints and booster visuals. Bind ends the session before it and starts a new
 * one, carrying over a few settings. While no session is bound, requests do nothing or answer with
 * false, null or an empty value. The praise object belongs to the binder and is bound and unbound
 * as sessions come and go.
 */
#include "puzzle/view/binder/level_view_binder.h"

#include "base/format.h"
#include "engine/scene/collider.h"
#include "platform/ab/ab_test_manager.h"
#include "puzzle/solver/solver_options.h"
#include "puzzle/view/binder/board_hooks.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick {
namespace {

// Waits for one after the other, but the routines are already running, so the whole lasts about as
// long as the longest. The vector is taken by value so that it lives in the coroutine's frame
// after the caller has returned.
Task<> JoinAll(std::vector<Routine> routines) {
  for (const Routine& routine : routines) co_await routine;
}

}  // namespace

MvpLevelViewBinder::MvpLevelViewBinder() = default;
// The session was made with a reference to this binder, so it is ended while the members still
// exist.
MvpLevelViewBinder::~MvpLevelViewBinder() { EndSession(); }

void MvpLevelViewBinder::Bind(std::shared_ptr<MvpLevelRuntime> runtime, float cell_size, Vec2 origin,
                              const TemplateSet& templates, bool reuse_board_views,
                              int level_max_actual_motivate_area, bool suppress_color_complete) {
  // EndSession empties session_, and this copy keeps the old session at hand for the hand-over
  // below.
  const std::shared_ptr<BoardSession> earlier = session_;
  EndSession();
  // Checked after the old session has ended, so a null runtime throws and leaves nothing bound.
  if (!runtime) throw std::invalid_argument("runtime");

  // The runtime parameter is moved from here; later lines must read it through the session.
  session_ = std::make_shared<BoardSession>(*this, std::move(runtime), cell_size, origin, templates);
  if (earlier) {
    // Hints and colour overrides are handed over before Begin, so that they are in place when the
    // new session starts.
    session_->light_hints.Inherit(earlier->light_hints);
    session_->color_complete.SetOverrides(earlier->color_complete.CurrentOverrides());
  }
  // Comes before the praise is bound, because this may be what creates it.
  AddHudParts();
  if (praise_)
    praise_->Bind({*session_->runtime, cell_size, origin, GetNode(), level_max_actual_motivate_area});
  // Old board views are reused only if the caller allows it, there was an earlier session, and
  // both have the same layout. The null test must stay ahead of HasLayoutOf, which dereferences
  // that session.
  session_->Begin(reuse_board_views && earlier && session_->HasLayoutOf(*earlier), suppress_color_complete);
}

void MvpLevelViewBinder::AddHudParts() {
  const BoardHooks& hooks = BoardHooks::Current();
  // Each part is added only while it is lacking, so repeated binding does not add a second. A hook
  // that is not set leaves its part out.
  if (!PieceLockController() && hooks.add_lock_regions) hooks.add_lock_regions(GetNode());
  if (!praise_ && hooks.create_praise) praise_ = hooks.create_praise();
}

// Does nothing when no session is bound, so it may be called repeatedly. The session is moved out
// of session_ before End runs: a call that comes back into the binder meanwhile finds none and
// falls through to the empty answers.
void MvpLevelViewBinder::EndSession() {
  if (!session_) return;
  FreeRetiredSessions();
  // A shared copy, which holds the session through End whatever happens to the retired list.
  const std::shared_ptr<BoardSession> ending = retired_.emplace_back(std::move(session_));
  if (praise_) praise_->Unbind();
  ending->End();
}

// A session that ended in this frame is kept, since the end may have come from a callback that is
// still running inside it. Those from other frames are released.
void MvpLevelViewBinder::FreeRetiredSessions() {
  std::erase_if(retired_, [](const auto& session) { return session->ended_in_frame != Time::FrameCount(); });
}

ColorCompletePresenter* MvpLevelViewBinder::ColorComplete() const {
  return session_ ? &session_->color_complete : nullptr;
}

bool MvpLevelViewBinder::HasPendingVisuals() const { return session_ && session_->HasPendingVisuals(); }

std::string MvpLevelViewBinder::GetPendingVisualDebugSummary() const {
  return session_ ? session_->PendingSummary() : "";
}

Vec2 MvpLevelViewBinder::GetCellWorldPosition(Cell cell) const {
  return session_ ? session_->WorldOf(cell) : Vec2{};
}

MvpPieceView* MvpLevelViewBinder::TryGetPieceView(const PieceModel& piece) const {
  return session_ ? session_->views.pieces.Find(piece.Id()) : nullptr;
}

// Colliders only give candidates. Of the views that pass the tests below, the one with the highest
// sorting order wins, and of equals the first found.
MvpPieceView* MvpLevelViewBinder::PickPieceAt(Vec2 world) const {
  if (!session_) return nullptr;
  const MvpLevelRuntime& runtime = *session_->runtime;
  MvpPieceView* top = nullptr;
  for (const Collider* collider : OverlapPointAll(world, EntityViews::kPieceLayer)) {
    MvpPieceView* view = collider->GetNode().GetComponentInParent<MvpPieceView>();
    // The runtime must still hold this very model under its id; a view whose piece has been
    // removed or replaced is passed over.
    if (!view || !view->Model() || runtime.FindPiece(view->Model()->Id()) != view->Model()) continue;
    // A hit on the collider is not enough: the point must lie in a cell that the piece fills, so a
    // gap in its shape lets the piece beneath be picked.
    if (!view->ContainsWorldPointInOccupiedCell(world, session_->cell_size)) continue;
    if (!top || view->CurrentSortingOrder() > top->CurrentSortingOrder()) top = view;
  }
  return top;
}

void MvpLevelViewBinder::SyncPieceViewToRuntimePosition(const PieceModel& piece) {
  MvpPieceView* view = TryGetPieceView(piece);
  if (!view) return;
  // A view can only have been found through a session, so session_ needs no test here.
  view->SyncPosition(session_->cell_size, session_->origin);
  // Follows the move, so that the connectors are refreshed for the new position.
  view->RefreshCombinedConnectors();
}

// Stops at the first piece that is out of place and describes it in error, which is empty whenever
// the result is true. Ids that the runtime does not know are skipped, so without a session the
// answer is true.
bool MvpLevelViewBinder::ArePieceViewsAtRuntimePositions(std::span<const int> piece_ids,
                                                         std::string& error) const {
  error.clear();
  for (int id : piece_ids) {
    const PieceModel* piece = session_ ? session_->runtime->FindPiece(id) : nullptr;
    if (!piece) continue;
    const MvpPieceView* view = TryGetPieceView(*piece);
    // Finding the piece has already proved that there is a session.
    const Vec2 expected = session_->WorldOf(piece->Position());
    if (!view) {
      error = Format("piece={0} view missing", id);
    } else if (const Vec2 drawn = view->GetNode().Position(); (drawn - expected).SquaredLength() > 1e-4f) {
      // The limit is on the squared distance, so it amounts to 0.01 units: an offset of 0.008
      // passes, one of 0.02 does not.
      error = Format("piece={0} view={1} expected={2}", id, drawn.ToString(), expected.ToString());
    }
    if (!error.empty()) return false;
  }
  return true;
}

std::optional<Rect> MvpLevelViewBinder::TryGetBoardContentBounds() const {
  return session_ ? session_->views.ContentBounds() : std::nullopt;
}

std::optional<Rect> MvpLevelViewBinder::TryGetDispenserPlacementBounds() const {
  return session_ ? session_->views.DispenserBounds() : std::nullopt;
}

void MvpLevelViewBinder::RefreshMapHoleBoardLayers() {
  if (session_) session_->RefreshGround(true);
}

// Not a coroutine itself: the explosions start during the call, and the returned task only waits
// for them. With no cats, or none with a view, there is nothing to wait for.
Task<> MvpLevelViewBinder::PlayBombExplosionsAsync(std::vector<CatModel*> cats) {
  std::vector<Routine> explosions;
  for (const CatModel* cat : cats) {
    // Taking the view out of the table first keeps later lookups from finding a cat whose node is
    // about to be destroyed.
    MvpCatView* view = session_ ? session_->views.TakeCat(cat->Id()) : nullptr;
    if (view) explosions.push_back(session_->Start(session_->glows.Explode(view->GetNode())));
  }
  return JoinAll(std::move(explosions));
}

void MvpLevelViewBinder::RefreshBombCat(CatModel& cat) {
  // Compares addresses as well as ids, so a stale model does not get a view. Cats under a crate
  // have none, and Show leaves an existing view alone.
  if (session_ && session_->runtime->FindCat(cat.Id()) == &cat && !cat.IsCoveredByCrate())
    session_->views.Show(cat);
}

void MvpLevelViewBinder::PlayCollectChipDestoryYs(const CatModel& cat, Callback on_complete) {
  if (MvpCatView* view = session_ ? session_->views.cats.Find(cat.Id()) : nullptr) {
    view->PlayDestoryYsAnimation(std::move(on_complete));
  } else if (on_complete) {
    // With no view to animate, the callback runs at once, so a caller waiting for it can go on.
    on_complete();
  }
}

void MvpLevelViewBinder::SetPieceColorPressedState(const PieceModel& piece, bool pressed) {
  if (session_) session_->highlights.SetPressed(piece, pressed);
}

void MvpLevelViewBinder::UpdateDragCellTopPreview(std::span<PieceModel* const> dragged_pieces,
                                                  Vec2 current_offset_world, Vec2 target_offset_world,
                                                  ElementColor piece_color) {
  if (session_)
    session_->cell_tops.ShowDrag(dragged_pieces, current_offset_world, target_offset_world, piece_color);
}

void MvpLevelViewBinder::ClearDragCellTopPreview() {
  if (session_) session_->cell_tops.ClearDrag();
}

bool MvpLevelViewBinder::SetBallSelectionHighlight(int cat_id, bool active, Color outline_color,
                                                   float board_scale) {
  // The result tells whether the cat's view or a dispenser took the change; it is false without a
  // session.
  return session_ && session_->highlights.SetSelection(cat_id, active, outline_color, board_scale);
}

void MvpLevelViewBinder::ClearBallSelectionHighlight() {
  if (session_) session_->highlights.ClearSelection();
}

void MvpLevelViewBinder::ClearBoardSelectionHighlight() {
  if (session_) session_->highlights.ClearBoard();
}

bool MvpLevelViewBinder::TryShowLightHintTargets(int piece_id, int cat_id) {
  return session_ && session_->light_hints.TryShow(piece_id, cat_id);
}

bool MvpLevelViewBinder::RemoveLightHintTargets(int piece_id, int cat_id) {
  return session_ && session_->light_hints.Remove(piece_id, cat_id);
}

void MvpLevelViewBinder::ClearLightHintPresentation() {
  if (session_) session_->light_hints.Clear();
}

bool MvpLevelViewBinder::IsLightHintTarget(int piece_id, int cat_id) const {
  return session_ && session_->light_hints.IsTarget(piece_id, cat_id);
}

bool MvpLevelViewBinder::CanShowLightHintCat(int cat_id) const {
  return session_ && session_->light_hints.CanShow(cat_id);
}

std::vector<PurlwickSingleEventTargetExclusion> MvpLevelViewBinder::CopyLightHintTargets() const {
  std::vector<PurlwickSingleEventTargetExclusion> targets;
  if (!session_) return targets;
  // The pairs are keyed by cat, whereas the exclusion takes the piece first, hence the swap.
  for (const auto& [cat, piece] : session_->light_hints.Pairs()) targets.push_back({piece, cat});
  return targets;
}

std::optional<LightHintPositions> MvpLevelViewBinder::TryGetLightHintTargetWorldPositions(int piece_id,
                                                                                          int cat_id) const {
  return session_ ? session_->light_hints.Positions(piece_id, cat_id) : std::nullopt;
}

void MvpLevelViewBinder::SetCollectChipHighlightActive(bool active) {
  if (session_) session_->highlights.SetChipGuide(active);
}

std::optional<float> MvpLevelViewBinder::TryGetHighestCollectChipTopScreenY() const {
  return session_ ? session_->highlights.HighestChipScreenY() : std::nullopt;
}

void MvpLevelViewBinder::SetPinataGuideHighlightActive(bool active) {
  if (session_) session_->highlights.SetPinataGuide(active);
}

bool MvpLevelViewBinder::HasPinataGuideTarget() const {
  // All lists live views only, so a pinata whose view has been destroyed no longer counts.
  return session_ && !session_->views.pinatas.All().empty();
}

std::optional<float> MvpLevelViewBinder::TryGetPinataTopScreenY() const {
  return session_ ? session_->highlights.HighestPinataScreenY() : std::nullopt;
}

// Depends on the test group alone and not on a session, so it can be asked before Bind.
bool MvpLevelViewBinder::IsExperimentalBoosterVisual() { return AbTestManager::Data()->IsOpenBoosterAnim(); }

bool MvpLevelViewBinder::IsExperimentalClawTimelinePlaying() const {
  return session_ && session_->claw_timeline.IsCarrying();
}

bool MvpLevelViewBinder::IsExperimentalMagentTimelinePlaying() const {
  return session_ && session_->magnet_timeline.IsPlaying();
}

void MvpLevelViewBinder::SetToolHighlightActive(PurlwickToolKind active_tool) {
  if (session_) session_->highlights.SetTool(active_tool);
}

// First step of a magnet's batch. When it returns true, the batch is closed by a Commit or a
// Cancel with the same piece's id.
bool MvpLevelViewBinder::PrepareMagnetPieceConsumeBatch(PieceModel& piece, Vec2 tool_start_world) {
  return session_ && session_->magnet.Open(piece, tool_start_world);
}

void MvpLevelViewBinder::CommitMagnetPieceConsumeBatch(int piece_id) {
  if (session_) session_->magnet.Commit(piece_id);
}

void MvpLevelViewBinder::CancelMagnetPieceConsumeBatch(int piece_id) {
  if (session_) session_->magnet.Cancel(piece_id);
}

void MvpLevelViewBinder::PlayMagnetItemUse(Vec2 start_world, PieceModel& target_piece) {
  // Opens and commits in one go; if the batch cannot be opened, nothing is committed.
  if (PrepareMagnetPieceConsumeBatch(target_piece, start_world))
    CommitMagnetPieceConsumeBatch(target_piece.Id());
}

bool MvpLevelViewBinder::TryPlayShrinkerToolVisual(MvpPieceView& piece_view, Cell clicked_board_cell,
                                                   std::vector<Cell> preview_cells,
                                                   Callback on_shrink_complete, Callback on_cancelled) {
  // Without a session both callbacks are dropped uncalled, so the caller has to go by the returned
  // value.
  return session_ && session_->shrinker.TryPlayItem(piece_view, clicked_board_cell, std::move(preview_cells),
                                                    std::move(on_shrink_complete), std::move(on_cancelled));
}

bool MvpLevelViewBinder::TryPlayExperimentalShrinkerToolVisual(MvpPieceView& piece_view,
                                                               Cell clicked_board_cell,
                                                               std::function<bool()> on_shrink_complete,
                                                               Callback on_shrink_settled) {
  // Here the completion callback returns a bool to the timeline, unlike the plain one of the item
  // visual. Again neither is called when there is no session.
  return session_ &&
         session_->shrinker.TryPlayTimeline(piece_view, clicked_board_cell, std::move(on_shrink_complete),
                                            std::move(on_shrink_settled));
}

void MvpLevelViewBinder::PlayShrinkerCellTopPreview(std::span<const Cell> occupied_cells,
                                                    ElementColor piece_color) {
  if (session_) session_->cell_tops.Pulse(occupied_cells, piece_color);
}

// Looked up on each call and not cached, so AddHudParts notices regions that are already there,
// whoever added them.
BoardLockRegions* MvpLevelViewBinder::PieceLockController() const { return GetComponent<BoardLockRegions>(); }

void MvpLevelViewBinder::StartMotivateIdleTimer() {
  // The praise object outlives sessions, so its presence alone does not show that it is bound; the
  // session is tested too.
  if (session_ && praise_) praise_->StartIdleTimer();
}

}  // namespace purlwick
