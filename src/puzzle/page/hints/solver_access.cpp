/*
 * Holds one solver session at a time and replaces it after the board has come to rest. Dropping a
 * session also stops the pending rebuild and the light hint, so neither carries on with the old
 * one. The waits check the runtime's own state and, for the stricter one, the pictures on the
 * board as well.
 */
#include "puzzle/page/hints/solver_access.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "puzzle/page/level_page.h"
#include "puzzle/solver/hint_session.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {

SolverAccess::SolverAccess(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

SolverAccess::~SolverAccess() = default;

void SolverAccess::CreateSession() {
  std::string error;
  session_ = PurlwickHintSession::TryCreate(page_.runtime->Config(), *page_.runtime, error);
  // A failure is only logged and leaves the session null, which callers of Session have to check
  // for.
  if (!session_) DebugUtility::LogWarning("[PurlwickSolver] 初始化提示会话失败：" + error);
}

void SolverAccess::CancelSession() {
  // Stopped first, or a rebuild still waiting could create a session after this call has dropped
  // it.
  rebuild_.Stop();
  uses_.light_hint.Cancel();
  session_.reset();
}

void SolverAccess::RebuildSessionWhenStable() {
  CancelSession();
  // CancelSession has stopped any earlier rebuild, so several changes in a row end in a single new
  // session.
  rebuild_ = StartRoutine(this, Rebuild());
}

Task<> SolverAccess::Rebuild() {
  // The change may still be under way, further up the stack.
  co_await NextFrame();
  co_await WaitForStableRuntime();
  CreateSession();
}

bool SolverAccess::IsLogicallyAtRest() const {
  return !page_.runtime->HasPendingDispenserCollects() &&
         std::ranges::none_of(page_.runtime->Pieces(), &PieceModel::IsWaitingInnerLayerClearAnim);
}

bool SolverAccess::IsVisiblyAtRest() const {
  // A rope that has been cut through goes on blocking until it has dissolved.
  const auto dissolving = [](const RopeModel* rope) { return rope->IsVisuallyActive() && !rope->IsActive(); };
  return !page_.board->HasPendingVisuals() && std::ranges::none_of(page_.runtime->Ropes(), dissolving);
}

Wait SolverAccess::WaitForHintLogicalState() const {
  return WaitUntil([this] { return !page_.runtime || IsLogicallyAtRest(); });
}

Wait SolverAccess::WaitForStableRuntime() const {
  // A missing runtime also ends the wait, so a caller has to check for it before using the board.
  return WaitUntil([this] { return !page_.runtime || (IsLogicallyAtRest() && IsVisiblyAtRest()); });
}

}  // namespace purlwick
