// Which occupants lie on each cell. The rules engine owns the registry and the occupants; the registry
// enforces nothing about what may share a cell.
#pragma once

#include <span>
#include <vector>

#include "puzzle/rules/board_types.h"

namespace purlwick {

class IGridFootprint {
 public:
  virtual ~IGridFootprint() = default;

  virtual GridLayer Layer() const = 0;
  virtual Cell Position() const = 0;
  // The occupant's cells as offsets from Position().
  virtual const std::vector<Cell>& Locals() const = 0;
};

class MvpGridRegistry {
 public:
  // Throws std::out_of_range unless both sides are 1 to kMaxBoardSide.
  MvpGridRegistry(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsInside(Cell cell) const { return cell.x >= 0 && cell.x < width_ && cell.y >= 0 && cell.y < height_; }

  // Cells outside the board are left out silently.
  void Register(IGridFootprint& footprint) { RegisterAt(footprint, footprint.Position()); }
  void RegisterAt(IGridFootprint& footprint, Cell pivot);
  void Unregister(IGridFootprint& footprint) { UnregisterAt(footprint, footprint.Position()); }
  void UnregisterAt(IGridFootprint& footprint, Cell pivot);
  void Move(IGridFootprint& footprint, Cell old_pivot, Cell new_pivot);

  bool HasLayer(Cell cell, GridLayer mask) const;

  // The earliest registered T on the cell, or null.
  template <class T>
  T* TryGetFirst(Cell cell) const {
    return TryGetFirstOther<T>(cell, nullptr);
  }

  template <class T>
  T* TryGetFirstOther(Cell cell, const IGridFootprint* self) const {
    for (IGridFootprint* occupant : At(cell)) {
      if (occupant != self && HasAny(occupant->Layer(), T::kLayers)) return static_cast<T*>(occupant);
    }
    return nullptr;
  }

 private:
  std::span<IGridFootprint* const> At(Cell cell) const;
  std::size_t IndexOf(Cell cell) const { return static_cast<std::size_t>(cell.y * width_ + cell.x); }

  int width_;
  int height_;
  std::vector<std::vector<IGridFootprint*>> cells_;
};

}  // namespace purlwick
