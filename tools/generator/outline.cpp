/*
 * Rolls random symmetric boards until one passes as roomy. Each attempt starts from a full
 * rectangle, cuts its corners, then adds a feature or two as walls. Walls go in through AddWalls,
 * which marks each cell together with its image, so the symmetry holds at every moment. IsRoomy
 * then judges the result, and a board that fails is thrown away whole. The symmetry is chosen
 * once, before the first attempt.
 */
#include "generator/outline.h"

namespace purlwick::generator {
namespace {

constexpr int kHalfTurnPercent = 14;
constexpr int kLeastFloorPercent = 72;
constexpr int kMostFloorPercent = 92;

// As seen at the top left.
constexpr std::string_view kCorners[] = {"",      "",      "x",        "x",           "xx",      "x/x",
                                         "xx/x.", "xx/x.", "xx/xx",    "xx/x./x.",    "x/x/x",   "xxx/x..",
                                         "x./x.", "./x",   "xx/xx/x.", "xxx/xx./x..", "../../x."};

}  // namespace

Outline Outline::Roll(int width, int height, Dice& dice) {
  const Symmetry symmetry = dice.Percent(kHalfTurnPercent) ? Symmetry::HalfTurn : Symmetry::Mirror;
  while (true) {
    Outline outline(width, height, symmetry);
    outline.ShapeCorners(dice);
    for (int features = symmetry == Symmetry::Mirror ? dice.Between(1, 2) : 1; features > 0; --features)
      outline.AddFeature(dice);
    if (outline.IsRoomy()) return outline;
  }
}

// Its own inverse, which IsOwnImage and AddWalls rely on. On a board 7 wide and 9 high, (1, 2)
// goes to (5, 2) by mirror and to (5, 6) by half turn.
Cell Outline::ImageOf(Cell cell) const {
  return {width_ - 1 - cell.x, symmetry_ == Symmetry::Mirror ? cell.y : height_ - 1 - cell.y};
}

Shape Outline::ImageOf(Shape shape) const {
  for (Cell& cell : shape) cell = ImageOf(cell);
  return shape;
}

// One direction is enough: different cells have different images, so if all images lie in the
// shape they fill it.
bool Outline::IsOwnImage(const Shape& shape) const {
  return std::ranges::all_of(shape, [&](Cell cell) { return Contains(shape, ImageOf(cell)); });
}

// Cells beyond the edge are dropped, so callers need not clip their shapes. The image of an inside
// cell is inside too.
void Outline::AddWalls(const Shape& cells) {
  for (Cell cell : cells) {
    if (IsInside(cell)) walls_[Index(cell)] = walls_[Index(ImageOf(cell))] = true;
  }
}

// Both shapes are laid on the left side, the bottom one flipped top to bottom. Their images make
// the right corners: straight across under a mirror, diagonally opposite under a half turn.
void Outline::ShapeCorners(Dice& dice) {
  const Shape top = Drawn(dice.Pick(kCorners));
  Shape bottom = dice.Percent(45) ? top : Drawn(dice.Pick(kCorners));
  for (Cell& cell : bottom) cell.y = height_ - 1 - cell.y;
  AddWalls(top);
  AddWalls(bottom);
}

// Only the left half is drawn; the symmetry does the rest.
void Outline::AddFeature(Dice& dice) {
  enum Feature { Waist, TopNotch, BottomNotch, Island, Pillars, Shelves, Spine, Count };
  // The last column of the left half: 3 for a width of 7, where it is the middle one, and also 3
  // for a width of 8, where its mirror image is column 4.
  const int axis = (width_ - 1) / 2;
  const int row = dice.Percent(60) ? (height_ - 1) / 2 : dice.Between(2, height_ - 3);
  // What stands on the middle of a board of even height is two rows deep.
  const int last_row = row == (height_ - 1) / 2 ? height_ / 2 : row;
  const int wide = dice.Below(2);
  const int deep = dice.Below(2);
  switch (static_cast<Feature>(dice.Below(Count))) {
    // Either two columns deep or a row longer at both ends, never both.
    case Waist: return AddWalls(Rectangle({0, row - deep * !wide}, {wide, last_row + deep * !wide}));
    case TopNotch: return AddWalls(Rectangle({axis - wide * !deep, 0}, {axis, deep}));
    case BottomNotch:
      return AddWalls(Rectangle({axis - wide * !deep, height_ - 1 - deep}, {axis, height_ - 1}));
    case Island: return AddWalls(Rectangle({axis - (wide && width_ > 6), row}, {axis, last_row}));
    case Pillars: {
      const int x = std::min(dice.Between(1, 2), axis - 1);
      // For heights of 4 and 5 the added one keeps the upper bound at 2, so the range is never
      // empty.
      const int y = dice.Between(2, height_ / 2 - 1 + (height_ < 6));
      return AddWalls({{x, y}, {x, deep ? height_ - 1 - y : y + 1}});
    }
    // The gap between the shelves must let a two by two piece through. A width of 8 leaves columns
    // 3 and 4 even with the longer shelf. A width of 7 would leave one column, so there wide is
    // ignored.
    case Shelves: return AddWalls(Rectangle({0, row}, {axis - 2 + (width_ % 2 == 0) * wide, row}));
    case Spine: return AddWalls(Rectangle({axis, row - 1}, {axis, last_row + deep}));
    case Count: return;
  }
}

// Every floor cell can be reached by a two by two piece, or is at most a step from where one can go.
bool Outline::IsRoomy() const {
  const int percent = FloorCount() * 100 / (width_ * height_);
  if (percent < kLeastFloorPercent || percent > kMostFloorPercent) return false;

  const auto square_at = [](Cell corner) { return Rectangle(corner, corner + Cell{1, 1}); };
  const auto fits = [&](Cell corner) {
    return std::ranges::all_of(square_at(corner), [&](Cell cell) { return IsFloor(cell); });
  };
  const Shape cells = Cells();
  Shape corners{*std::ranges::find_if(cells, fits)};
  CellSet reached;
  // The list grows while it is walked, which makes it the queue of a flood fill over the corners
  // where a two by two block fits. Cells are gathered even from a step that does not fit, which
  // gives the one step of leeway.
  for (size_t next = 0; next < corners.size(); ++next) {
    for (Cell step : kMoveOffsets) {
      const Cell corner = corners[next] + step;
      if (fits(corner) && !Contains(corners, corner)) corners.push_back(corner);
      for (Cell cell : square_at(corner)) {
        if (IsFloor(cell)) reached.insert(cell);
      }
    }
  }
  const Shape floor(reached.begin(), reached.end());
  // The count shows that no floor cell was missed. The two corners show that the floor still
  // touches all four sides, as a fully walled edge would shrink its bounds.
  return std::ssize(floor) == FloorCount() && TopLeft(floor) == cells.front() &&
         BottomRight(floor) == cells.back();
}

}  // namespace purlwick::generator
