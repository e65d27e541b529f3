/*
 * Finds the dense index of a piece or cat by its id, and packs the compiled board into a starting
 * state. Both lookups share one binary search, which relies on the index pairs being sorted by id.
 */
#include "puzzle/solver/solver_level.h"

#include <algorithm>

#include "puzzle/solver/state_view.h"

namespace purlwick {
namespace {

int Find(const std::vector<std::pair<int, int>>& index, int id) {
  // lower_bound stops at the first id that is not smaller, so it must still be compared: among 3,
  // 7 and 9, a search for 8 stops at 9 and gives -1.
  const auto found = std::ranges::lower_bound(index, id, {}, &std::pair<int, int>::first);
  return found != index.end() && found->first == id ? found->second : -1;
}

}  // namespace

int PurlwickSolverLevel::GetPieceIndex(int piece_id) const { return Find(piece_indexes_, piece_id); }
int PurlwickSolverLevel::GetCatIndex(int cat_id) const { return Find(cat_indexes_, cat_id); }

PurlwickCapturedState PurlwickSolverLevel::CreateInitialState() const {
  constexpr auto ToByte = PurlwickStateLayout::ToByte;
  std::vector<uint8_t> bytes(layout_.StateStride);
  const StateEditor state(*this, bytes);

  for (int i = 0; i < PieceCount(); ++i) {
    const auto& piece = pieces_[i];
    state.Anchor(i) = piece.PositionCell;
    state.OuterProgress(i) = ToByte(piece.OuterConsumedCats, "外层吃子进度");
    state.InnerProgress(i) = ToByte(piece.InnerConsumedCats, "内层吃子进度");
    state.KeyProgress(i) = ToByte(piece.KeysProgress, "钥匙进度");
    state.IceProgress(i) = ToByte(piece.IceProgress, "冰进度");
    state.MysteryLeft(i) = ToByte(piece.MysteryCount, "问号进度");
    state.CrateProgress(i) = ToByte(piece.CrateHitProgress, "木箱进度");
    // Active at 2 of 3 cats, finished at 3 of 3. A piece that requires none has 0 of 0 and starts
    // inactive.
    state.SetInnerLayerActive(i, piece.InnerConsumedCats < piece.InnerLayerCatsRequired);
  }
  // A queued cat's PositionCell is its dispenser's cell, so copying it would put the cat on the
  // board too early.
  for (int i = 0; i < CatCount(); ++i)
    state.CatCell(i) = cats_[i].IsQueued() ? RemovedCell : cats_[i].PositionCell;
  for (int i = 0; i < RopeCount(); ++i) state.RopeLeft(i) = ToByte(ropes_[i].InitialCount, "绳子剩余数");
  for (int i = 0; i < BarricadeCount(); ++i) {
    state.BarricadeLeft(i) = ToByte(barricades_[i].InitialCount, "路障剩余数");
  }
  for (int i = 0; i < CombinedGroupCount(); ++i) state.SetGroupActive(i, true);
  state.SetRemainingGoals(std::ranges::count_if(pieces_, &PurlwickSolverPieceDefinition::IsGoal));
  return PurlwickCapturedState(bytes);
}

}  // namespace purlwick
