/*
 * Joins the parts of the board view to one engine for one attempt. Begin clears the board's node,
 * builds the ground, pieces, ropes and barricades, and only then subscribes, so engine signals
 * find the views in place. From there on each signal goes straight to the collaborator that shows
 * it. End undoes the link to the engine and stops what is still running. RefreshGround is shared
 * by Begin and by the lock regions, which call for it when cells open.
 */
#include "puzzle/view/binder/board_session.h"

#include "base/format.h"
#include "puzzle/view/binder/board_hooks.h"
#include "puzzle/view/binder/board_walls.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

// The names that Begin spares when nodes are reused. BoardFloor finds its own by the "Cell_"
// prefix, so a prefix changed there must change here too, or the nodes are rebuilt on each
// restart.
bool OutlastsARestart(const Node& child) {
  return std::ranges::any_of(std::array{"Cell_", "Piece_", "Cat_", "Pinata_", "Dispenser_"},
                             [&](const char* prefix) { return child.Name().starts_with(prefix); });
}

}  // namespace

BoardSession::BoardSession(MvpLevelViewBinder& binder, std::shared_ptr<MvpLevelRuntime> engine,
                           float cell_size, Vec2 origin, const BoardTemplateSet& templates)
    : BoardContext(std::move(engine), binder.GetNode(), cell_size, origin, templates), binder(binder) {}

// Compares measures only, not what stands on the board. Origins may differ by 0.00001 units, as
// 1e-10 is the square of that.
bool BoardSession::HasLayoutOf(const BoardSession& other) const {
  return runtime->Width() == other.runtime->Width() && runtime->Height() == other.runtime->Height() &&
         Approximately(cell_size, other.cell_size) && (origin - other.origin).SquaredLength() <= 1e-10f;
}

void BoardSession::Begin(bool reuse_nodes, bool suppress_color_complete) {
  if (BoardLockRegions* regions = binder.PieceLockController()) {
    if (!reuse_nodes) regions->Clear();
    // The floor and walls are brought up to date before the binder's own signal goes out, so its
    // listeners find the new ground.
    regions->CellsChanged.Connect(this, [this] {
      RefreshGround(false);
      binder.PieceLockCellsChanged.Emit(*runtime);
    });
  }
  for (Node& child : root->Children()) {
    // Without reuse every child goes; with it, only those whose names are not on the list.
    if (!reuse_nodes || !OutlastsARestart(child)) Discard(&child);
  }
  RefreshGround(false);
  views.Build();
  ropes.Build();
  barricades.Build();
  // The cells are passed as a function, not a list, so a later call sees floor that has been
  // opened since.
  color_complete.Bind({root, *runtime, cell_size, origin, [this] { return floor.ShownCells(); }},
                      suppress_color_complete);
  Subscribe();
}

void BoardSession::End() {
  ended_in_frame = Time::FrameCount();
  // The gate leads into this session's dispenser queue, and the engine is shared and may live
  // longer, so it must be taken back.
  runtime->SetCanProcessImmediateDispenserCollect(nullptr);
  color_complete.Unbind();
  StopEverything();
}

// Runs again whenever locked cells open, so it has to work on a board already in play. The floor
// goes first, and the outline is marked once floor and walls have changed.
void BoardSession::RefreshGround(bool play_lock_come) {
  floor.Refresh();
  RebuildWalls(*this);
  color_complete.MarkOutlineDirty();
  if (BoardLockRegions* regions = binder.PieceLockController()) {
    regions->Bind(*runtime, cell_size, origin, *root);
    regions->Refresh(play_lock_come);
  }
}

void BoardSession::Subscribe() {
  // Binds the handler to the collaborator's address. The collaborators are members of this
  // session, which also owns the connection, so StopEverything covers them all.
  const auto route = [this](auto& signal, auto& collaborator, auto handler) {
    signal.Connect(this, std::bind_front(handler, &collaborator));
  };
  // Set before any signal is connected, so the engine has its gate by the time events are shown.
  runtime->SetCanProcessImmediateDispenserCollect(dispenser_queue.Gate());
  route(runtime->CatConsumed, meals, &ConsumePresenter::OnCatConsumed);
  route(runtime->LockProgressChanged, locks, &LockPresenter::OnLockProgressChanged);
  route(runtime->FrozenProgressChanged, thaws, &ThawPresenter::OnFrozenProgressChanged);
  route(runtime->MysteryProgressChanged, thaws, &ThawPresenter::OnMysteryProgressChanged);
  route(runtime->CrateHit, crates, &CratePresenter::OnCrateHit);
  route(runtime->CrateOpened, crates, &CratePresenter::OnCrateOpened);
  route(runtime->DispenserQueueChanged, dispenser_queue, &DispenserQueue::Redraw);
  route(runtime->DispenserCatsChanged, dispenser_queue, &DispenserQueue::Redraw);
  route(runtime->CatChanged, views, &EntityViews::OnCatChanged);
  route(runtime->RopeChanged, ropes, &RopeViews::OnRopeChanged);
  route(runtime->BarricadeChanged, barricades, &BarricadeViews::Redraw);
  route(runtime->PieceRemoved, removal, &PieceRemoval::OnPieceRemoved);
  route(runtime->PieceShrunk, shrinker, &ShrinkerPresenter::OnPieceShrunk);
  route(runtime->PendingDispenserCollectAvailable, dispenser_queue, &DispenserQueue::FeedWhenReady);
}

// One busy collaborator is enough. Waiting and AwaitingPieces keep the result true even while
// InTheAir and Vanishing are both 0.
bool BoardSession::HasPendingVisuals() const {
  return flights.InTheAir() > 0 || removal.Vanishing() > 0 || crates.Running() > 0 || removal.Waiting() > 0 ||
         flights.AwaitingPieces() > 0 || magnet_timeline.IsPlaying() || dispenser_queue.IsAnyViewBusy() ||
         color_complete.HasPendingVisuals();
}

std::string BoardSession::PendingSummary() const {
  // The numbers in braces follow the order of the arguments, and {6} is a text that the colour
  // effect composes itself.
  return Format(
      "activeCatFly={0}, activePieceDisappear={1}, activeCrateFx={2}, pendingPieceDisappear={3}, "
      "piecePendingCatFly={4}, dispenserQueueTransition={5}, {6}",
      flights.InTheAir(), removal.Vanishing(), crates.Running(), removal.Waiting(), flights.AwaitingPieces(),
      dispenser_queue.IsAnyViewBusy(), color_complete.GetDebugSummary());
}

}  // namespace purlwick
