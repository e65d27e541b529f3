/*
 * Keeps a list of occupant pointers for each cell, in one row-major array. Registering and
 * unregistering walk the footprint's current offsets from a pivot, so a shape must be unregistered
 * before its offsets change. Lookups go through At, which gives an empty span outside the board.
 */
#include "puzzle/rules/grid_registry.h"

#include <algorithm>

#include "base/format.h"

namespace purlwick {

MvpGridRegistry::MvpGridRegistry(int width, int height) : width_(width), height_(height) {
  if (width < 1 || height < 1 || width > kMaxBoardSide || height > kMaxBoardSide) {
    throw std::out_of_range(Format("网格尺寸非法: {0}x{1}", width, height));
  }
  cells_.resize(static_cast<std::size_t>(width * height));
}

void MvpGridRegistry::RegisterAt(IGridFootprint& footprint, Cell pivot) {
  for (Cell local : footprint.Locals()) {
    if (!IsInside(pivot + local)) continue;
    auto& occupants = cells_[IndexOf(pivot + local)];
    // Registering twice leaves one entry, in its first place, which keeps the order that
    // TryGetFirst relies on.
    if (std::ranges::find(occupants, &footprint) == occupants.end()) occupants.push_back(&footprint);
  }
}

void MvpGridRegistry::UnregisterAt(IGridFootprint& footprint, Cell pivot) {
  for (Cell local : footprint.Locals()) {
    if (IsInside(pivot + local)) std::erase(cells_[IndexOf(pivot + local)], &footprint);
  }
}

void MvpGridRegistry::Move(IGridFootprint& footprint, Cell old_pivot, Cell new_pivot) {
  if (old_pivot == new_pivot) return;
  UnregisterAt(footprint, old_pivot);
  RegisterAt(footprint, new_pivot);
}

bool MvpGridRegistry::HasLayer(Cell cell, GridLayer mask) const {
  return std::ranges::any_of(At(cell), [mask](auto* occupant) { return HasAny(occupant->Layer(), mask); });
}

std::span<IGridFootprint* const> MvpGridRegistry::At(Cell cell) const {
  if (!IsInside(cell)) return {};
  // On a board 5 wide, cell (2, 1) is index 1 * 5 + 2 = 7.
  return cells_[IndexOf(cell)];
}

}  // namespace purlwick
