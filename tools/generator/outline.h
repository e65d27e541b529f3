// The bare board: a rectangle with shaped corners, notches and inner walls, and the symmetry that
// everything put on it will share.
#pragma once

#include "generator/dice.h"
#include "generator/shapes.h"

namespace purlwick::generator {

enum class Symmetry { Mirror, HalfTurn };

class Outline {
 public:
  // The floor is in one part, and reaches all four sides.
  static Outline Roll(int width, int height, Dice& dice);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Index(Cell cell) const { return cell.x + cell.y * width_; }
  Shape Cells() const { return Rectangle({0, 0}, {width_ - 1, height_ - 1}); }
  bool IsInside(Cell cell) const { return cell.x >= 0 && cell.x < width_ && cell.y >= 0 && cell.y < height_; }
  bool IsFloor(Cell cell) const { return IsInside(cell) && !walls_[Index(cell)]; }
  int FloorCount() const { return static_cast<int>(std::ranges::count(walls_, false)); }

  Cell ImageOf(Cell cell) const;
  Shape ImageOf(Shape shape) const;
  Cell ImageOfStep(Cell step) const { return ImageOf(step) - ImageOf(Cell{0, 0}); }
  bool IsOwnImage(const Shape& shape) const;

 private:
  Outline(int width, int height, Symmetry symmetry)
      : width_(width), height_(height), symmetry_(symmetry), walls_(width * height) {}

  void AddWalls(const Shape& cells);
  void ShapeCorners(Dice& dice);
  void AddFeature(Dice& dice);
  bool IsRoomy() const;

  int width_;
  int height_;
  Symmetry symmetry_;
  std::vector<bool> walls_;
};

}  // namespace purlwick::generator
