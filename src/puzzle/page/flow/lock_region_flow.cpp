/*
 * Connects the board's lock controller to the page. Bind finds the controller and listens for its
 * request to change the board mode, while Tick and the notifications keep it informed. A granted
 * request changes the running board first, and the saves and the replay follow from the result.
 * Boards without such a controller leave the pointer null, and the public calls then have no
 * effect.
 */
#include "puzzle/page/flow/lock_region_flow.h"

#include "base/debug_utility.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/locks/piece_lock_controller.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/page/level_page.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {

void LockRegionFlow::Bind() {
  // Assigned even when the cast fails, so a controller from the previous board is not kept.
  controller_ = dynamic_cast<MvpPieceLockController*>(page_.board->PieceLockController());
  if (!controller_) return;
  controller_->SetPersistedSessionMapHoleEnabled(page_.IsMainLine());
  controller_->BoardModeRefreshRequested.Connect(page_.attempt,
                                                 [this](const MvpLevelConfig& next, MapHoleBoardMode mode) {
                                                   HandleBoardModeRefreshRequested(next, mode);
                                                 });
}

void LockRegionFlow::Tick() {
  if (!controller_) return;
  controller_->SetDelayedBoardModeRuntimeState(
      uses_.loading.IsLoading() || uses_.win.IsWon(), uses_.light_hint.IsSolving(),
      page_.input->IsOperationInProgress(), page_.tools->ActiveTool());
}

void LockRegionFlow::NotifyDragStarted() {
  if (controller_) controller_->MarkDelayedBoardModeUserOperation();
}

void LockRegionFlow::NotifyBoosterUsed() {
  if (controller_) controller_->ResetDelayedBoardModeIdleTimer();
}

bool LockRegionFlow::TryGetCountdownDebug(float& remaining_seconds, bool& timer_started) const {
  // Both results are set before the controller is asked, so a caller reads 0 and false when there
  // is none.
  remaining_seconds = 0;
  timer_started = false;
  return controller_ && controller_->TryGetDelayedBoardModeCountdownDebug(remaining_seconds, timer_started);
}

void LockRegionFlow::HandleBoardModeRefreshRequested(const MvpLevelConfig& next, MapHoleBoardMode mode) {
  if (mode == MapHoleBoardMode::Normal) return;
  // The controller gets two callbacks for what it does not own: putting down the active tool, and
  // rebuilding the hint session for the changed runtime.
  const bool applied = controller_->ApplyDelayedBoardModeRefreshConfig(
      next, page_.board.Get(), [this] { page_.tools->ClearActiveTool(); },
      [this](MvpLevelRuntime& runtime) { page_.front.RebuildHintSessionAfterBoardMutation(runtime); });
  if (!applied) return;

  // Built from the runtime after the change, not from `next`, so it must follow the apply. The
  // initial board gets the new floor too, or a restart would bring back the old one.
  uses_.saves.SyncInitialBoardSnapshotBoardMask(page_.runtime->BuildSnapshotConfig());
  uses_.saves.PersistRuntimeProgressIfNeeded();
  uses_.replay.Records().RecordMapHole(0, static_cast<int>(mode));
  DebugUtility::Log("MapHole", Format("Delayed map_hole_1 trigger applied: {0}", mode));
}

}  // namespace purlwick
