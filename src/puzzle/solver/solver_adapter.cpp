/*
 * Compiles the live board into a solver level, then packs the current board into that level's byte
 * layout on request. TryCreate insists on a board at rest, compiles the runtime's snapshot and
 * makes one trial capture, so an adapter is handed out only after a capture has worked. TryCapture
 * repeats the rest check, then lets each capture step fill its part of one byte buffer. The steps
 * match live objects to compiled ones by id or by position in a list, and a mismatch they detect
 * is thrown as std::invalid_argument and returned as InvalidState.
 */
#include "puzzle/solver/solver_adapter.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "base/format.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

[[noreturn]] void Refuse(const char* format, int subject = 0) {
  throw std::invalid_argument(Format(format, subject));
}

// A position off the board becomes 255, which cannot be mistaken for a cell while indexes stay
// below MaximumCellCount.
uint8_t CellByte(const PurlwickSolverLevel& level, Cell position) {
  return level.IsInside(position) ? level.ToCell(position) : PurlwickSolverLevel::RemovedCell;
}

// Saturates where CreateInitialState would refuse: 300 is stored as 255 and -2 as 0.
uint8_t Clamped(int counter) { return std::clamp(counter, 0, 255); }

}  // namespace

PurlwickSolverAdapter::PurlwickSolverAdapter(std::shared_ptr<const PurlwickSolverLevel> level,
                                             const MvpLevelRuntime& runtime)
    : level_(std::move(level)), runtime_(runtime) {
  // CaptureObstacles writes these by position, so the order must stay that of the compiled level.
  // One that is used up later keeps its slot, and those after it do not shift.
  std::ranges::copy_if(runtime.Ropes(), std::back_inserter(ropes_), &RopeModel::IsActive);
  std::ranges::copy_if(runtime.Barricades(), std::back_inserter(barricades_), &BarricadeModel::IsActive);
}

std::optional<PurlwickSolverAdapter> PurlwickSolverAdapter::TryCreate(const MvpLevelConfig& config,
                                                                      const MvpLevelRuntime& runtime,
                                                                      std::string& error) {
  if (config.width != runtime.Width() || config.height != runtime.Height()) {
    error = "关卡配置与运行时尺寸不一致。";
    return {};
  }
  if (!IsStable(runtime, error)) return {};

  std::vector<int> uncovered;
  for (const PieceModel* piece : runtime.Pieces()) {
    if (!piece->IsCoveredByCrate()) uncovered.push_back(piece->Id());
  }
  auto level = PurlwickSolverLevel::TryCompile(runtime.BuildSnapshotConfig(), error, uncovered);
  if (!level) return {};
  try {
    // The state is thrown away; the call is made for its range checks, since CaptureObstacles
    // later stores its counts without any.
    level->CreateInitialState();
  } catch (const std::invalid_argument& counter_too_large) {
    error = counter_too_large.what();
    return {};
  }

  PurlwickSolverAdapter adapter(std::move(level), runtime);
  if (auto capture = adapter.TryCapture(runtime); !capture) {
    error = std::move(capture.Error);
    return {};
  }
  return adapter;
}

bool PurlwickSolverAdapter::IsStable(const MvpLevelRuntime& runtime, std::string& error) {
  if (runtime.HasPendingDispenserCollects()) {
    error = "出球机仍有待处理的稳定态吃球。";
    return false;
  }
  if (std::ranges::any_of(runtime.Pieces(), &PieceModel::IsWaitingInnerLayerClearAnim)) {
    error = "内层消失动画尚未结束。";
    return false;
  }
  return true;
}

PurlwickCapture PurlwickSolverAdapter::TryCapture(const MvpLevelRuntime& runtime) const {
  // Compared by address, so an identical board in another runtime is refused too. Once the bound
  // runtime has gone, Runtime() is null and no argument can match.
  if (&runtime != Runtime()) return {{}, PurlwickSolveStatus::InvalidState, "请求使用了不同的运行时实例。"};
  if (std::string reason; !IsStable(runtime, reason))
    return {{}, PurlwickSolveStatus::Busy, std::move(reason)};

  std::vector<uint8_t> bytes(level_->Layout().StateStride);
  const StateEditor state(*level_, bytes);
  try {
    CapturePieces(state);
    CaptureCats(state);
    CaptureObstacles(state);
  } catch (const std::invalid_argument& refusal) {
    return {{}, PurlwickSolveStatus::InvalidState, refusal.what()};
  }
  CaptureCombinedGroups(state);
  state.SetRemainingGoals(runtime.RemainingObjectivePieceCount());
  return {PurlwickCapturedState(bytes)};
}

void PurlwickSolverAdapter::CapturePieces(StateEditor state) const {
  std::vector<bool> seen(level_->PieceCount());
  for (const PieceModel* piece : runtime_->Pieces()) {
    const int i = level_->GetPieceIndex(piece->Id());
    if (i < 0) Refuse("运行时包含静态关卡未知的活动方块。");
    // The level's cell offsets were derived from the compiled footprint, so a piece that changed
    // shape would be searched with the wrong cells.
    if (seen[i] || piece->Locals() != state.Piece(i).FootprintLocals) {
      Refuse("方块 {0} 重复出现或 footprint 在会话中发生变化。", piece->Id());
    }
    seen[i] = true;
    state.Anchor(i) = CellByte(*level_, piece->Position());
    state.OuterProgress(i) = Clamped(piece->OuterConsumedCats());
    state.InnerProgress(i) = Clamped(piece->InnerConsumedCats());
    state.KeyProgress(i) = Clamped(piece->KeysProgress());
    state.IceProgress(i) = Clamped(piece->IceProgress());
    state.MysteryLeft(i) = Clamped(piece->MysteryCount());
    state.CrateProgress(i) = Clamped(piece->CrateHitProgress());
    state.SetInnerLayerActive(i, piece->IsInnerLayerActive());
  }
  // A compiled piece that the runtime no longer lists has left the board. Without this step its
  // zeroed bytes would place it at cell 0.
  for (int i = 0; i < level_->PieceCount(); ++i) {
    if (!seen[i]) state.Remove(i);
  }
}

void PurlwickSolverAdapter::CaptureCats(StateEditor state) const {
  // RemovedCell is the starting value for cats already taken or still queued, and it also lets the
  // loop below notice a cat listed twice.
  for (int i = 0; i < level_->CatCount(); ++i) state.CatCell(i) = PurlwickSolverLevel::RemovedCell;
  for (const CatModel* cat : runtime_->Cats()) {
    const int i = level_->GetCatIndex(cat->Id());
    if (i < 0 || level_->Cats()[i].Position != cat->Position()) Refuse("运行时包含静态关卡未知的棋盘猫球。");
    if (state.CatCell(i) != PurlwickSolverLevel::RemovedCell)
      Refuse("猫球 {0} 重复出现在运行时。", cat->Id());
    state.CatCell(i) = CellByte(*level_, cat->Position());
  }

  for (int i = 0; const DispenserModel* dispenser : runtime_->Dispensers()) {
    const auto& compiled = level_->Dispensers()[i].CatIndices;
    // Only cats taken from the head are allowed for. With 5 compiled and 3 still queued,
    // handed_out is 2, and the live queue must equal compiled places 2, 3 and 4. A queue that grew
    // gives a negative number and is refused.
    const int handed_out = static_cast<int>(compiled.size()) - dispenser->QueueCount();
    if (handed_out < 0 || handed_out > 255) Refuse("出球机 {0} 队列长度非法。", dispenser->Id());
    for (int place = handed_out; const CatModel* cat : dispenser->Queue()) {
      if (level_->Cats()[compiled[place++]].Id != cat->Id())
        Refuse("出球机 {0} 队列顺序发生非前缀变化。", dispenser->Id());
    }
    state.QueueHead(i++) = handed_out;
  }
}

// They fitted their bytes when the level was compiled, and only shrink.
void PurlwickSolverAdapter::CaptureObstacles(StateEditor state) const {
  for (int i = 0; const RopeModel* rope : ropes_) state.RopeLeft(i++) = rope->RemainingCount();
  for (int i = 0; const BarricadeModel* barricade : barricades_)
    state.BarricadeLeft(i++) = barricade->RemainingCount();
}

void PurlwickSolverAdapter::CaptureCombinedGroups(StateEditor state) const {
  for (int i = 0; const auto& group : level_->CombinedGroups()) {
    // One remaining member is enough to keep the group active; when no live piece names its id,
    // the group is off.
    state.SetGroupActive(i++, std::ranges::any_of(runtime_->Pieces(), [&](const PieceModel* piece) {
                           return piece->IsCombinedMember() && piece->CombinedGroupId() == group.Id;
                         }));
  }
}

}  // namespace purlwick
