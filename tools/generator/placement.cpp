/*
 * Finds a random spot for one part of a draft, given the outline and the parts already placed.
 * Place clears the part, gives a card box its facing, and hands over to a Placer, which first
 * marks the cells that are taken. Find then picks a picture of the part's size, turns it, tries it
 * at the board's cells with Fits, and lets Company choose among a few of the places that passed.
 * Only Place writes to the draft, once the search is over.
 */
#include "generator/placement.h"

#include <span>

namespace purlwick::generator {
namespace {

using Pictures = std::span<const std::string_view>;

// A shape that is listed twice comes up twice as often.
constexpr std::string_view kPieces[] = {"x",           "xx",      "xxx",         "xx/x.",     "xx/x.",
                                        "xx/xx",       "xx/xx",   "xxx/.x.",     "xxx/x..",   "xx./.xx",
                                        "xxxx",        "x.x/xxx", ".x./xxx/.x.", "xxx/xx.",   "xxx/x../x..",
                                        "xxx/.x./.x.", "xxx/xxx", "xxx/xxx",     "x..x/xxxx", ".xx./xxxx"};
// The letters tell the two pieces apart. Each picture has as many x as o, because Fits splits the
// cells in the middle to get one piece.
constexpr std::string_view kGluedPairs[] = {"xx/oo",   "xxoo",    "xo/xo",     "xx./.oo",  "xxo/..o",
                                            "xxx/ooo", "xxo/xoo", "xxoo/x..o", "xxoo/.xo."};
constexpr std::string_view kClusters[] = {
    "x",           "xx",        "xx",          "xx",      "x./.x",     "xxx",         "xxx",
    "xx/x.",       "xx/x.",     ".x./x.x",     "xx/xx",   "xx/xx",     "xxxx",        "xxx/.x.",
    "xxx/x..",     "x..x/.xx.", "xxxxx",       "x.x/xxx", "xxx/xx.",   ".x./xxx/.x.", "xxx/x../x..",
    "x.x/.x./x.x", "xxx/xxx",   "xxx/xx./x..", "xxxxxx",  ".xx./xxxx", "x..x/xxxx"};
constexpr std::string_view kBlocks[] = {"x", "xx", "xxx", "xx/xx", "xxx/xxx"};
// No line is shorter than two cells, which Fits needs to tell a rope's direction.
constexpr std::string_view kLines[] = {"xx", "xxx", "xxxx", "xxxxx", "xxxxxx"};

constexpr int kShapeTries = 8;
// The best of a few random places, not of all: parts lean towards company, yet the same draft can
// still turn out differently.
constexpr int kPlacesCompared = 3;

Pictures PicturesFor(Role role) {
  switch (role) {
    case Role::Piece:
    case Role::Stone: return kPieces;
    case Role::GluedPair: return kGluedPairs;
    case Role::Cats: return kClusters;
    case Role::Rope: return kLines;
    default: return kBlocks;
  }
}

bool IsMovable(Role role) { return role == Role::Piece || role == Role::GluedPair || role == Role::Stone; }

// Serves a single search. It keeps references to the draft's outline and the part, so it must not
// outlive them.
class Placer {
 public:
  Placer(const Draft& draft, const Part& part, Dice& dice)
      : outline_(draft.outline), part_(part), dice_(dice), taken_(outline_.Width() * outline_.Height()) {
    for (const Part& other : draft.parts) {
      // Pieces and cats may lie under a crate; nothing else shares a cell.
      const auto fits_under = [](Role role) { return role == Role::Cats || role == Role::Piece; };
      const bool shares = (part.role == Role::Crate && fits_under(other.role)) ||
                          (other.role == Role::Crate && fits_under(part.role));
      if (shares) continue;
      for (const Shape& cells : draft.Copies(other)) {
        for (Cell cell : cells) taken_[outline_.Index(cell)] = other.role;
      }
    }
  }

  // Finding nothing does not prove that no place exists, since only a few shapes and turns are
  // drawn. A size that no picture of the role has fails at once.
  std::optional<Shape> Find() {
    std::vector<Shape> shapes;
    for (std::string_view picture : PicturesFor(part_.role)) {
      if (Shape shape = Drawn(picture); std::ssize(shape) == part_.size) shapes.push_back(std::move(shape));
    }
    for (int attempt = 0; attempt < kShapeTries && !shapes.empty(); ++attempt) {
      const Shape& drawn = dice_.Pick(shapes);
      const Shape shape = Turned(drawn, dice_.Below(8));
      std::vector<Shape> places;
      for (Cell corner : outline_.Cells()) {
        if (Shape cells = Shifted(shape, corner); Fits(cells)) places.push_back(std::move(cells));
      }
      if (places.empty()) continue;
      // Shuffled before the cut, so the places compared are a random sample and the first of
      // equals is a random one too.
      dice_.Shuffle(places);
      places.resize(std::min<size_t>(places.size(), kPlacesCompared));
      return std::ranges::max(places, {}, [this](const Shape& cells) { return Company(cells); });
    }
    return {};
  }

 private:
  // Tests one copy only. Walls and placed parts are symmetric, so where the cells are free, their
  // images are free as well.
  bool Fits(const Shape& cells) const {
    for (Cell cell : cells) {
      if (!outline_.IsInside(cell) || taken_[outline_.Index(cell)]) return false;
      if (!outline_.IsFloor(cell) && part_.role != Role::CardBox) return false;
      // A twin must not overlap its own image: on a mirrored board 7 wide, nothing twinned may
      // touch column 3. A part without a twin has to be its own image instead, or it would break
      // the symmetry.
      if (part_.twinned && Contains(cells, outline_.ImageOf(cell))) return false;
    }
    if (!part_.twinned && !outline_.IsOwnImage(cells)) return false;

    const auto is_floor_at = [&](Cell step) { return outline_.IsFloor(cells[0] + step); };
    switch (part_.role) {
      case Role::GluedPair:
        // A lone pair needs each piece to be its own image, not just the whole. Four cells in a
        // row across the middle of a mirrored board would swap the two pieces, so they are
        // refused.
        return part_.twinned || outline_.IsOwnImage({cells.begin(), cells.begin() + part_.size / 2});
      case Role::CardBox: {
        // The box opens onto floor and has a wall or the edge at its back. The last test refuses
        // twins back to back, such as boxes in columns 3 and 4 of a mirrored board 8 wide, facing
        // outwards.
        const Cell behind = cells[0] - part_.facing;
        return is_floor_at(part_.facing) && !outline_.IsFloor(behind) && behind != outline_.ImageOf(cells[0]);
      }
      case Role::Tower: return std::ranges::all_of(kMoveOffsets, is_floor_at);
      case Role::Rope: {
        // It is strung from a wall, and a lone one right across.
        const Cell step = cells[1] - cells[0];
        const int tied = !outline_.IsFloor(cells.front() - step) + !outline_.IsFloor(cells.back() + step);
        // True when a whole long side has no floor beside it. The two lengthwise directions never
        // count, because there a cell of the rope borders the next one, which is floor.
        const bool hugs_wall = std::ranges::any_of(kMoveOffsets, [&](Cell side) {
          return std::ranges::none_of(cells, [&](Cell cell) { return outline_.IsFloor(cell + side); });
        });
        return !hugs_wall && tied >= (part_.twinned ? 1 : 2);
      }
      default: return true;
    }
  }

  // One point for each side against a wall or the edge, two for each side against a kindred part.
  // A lone cat in a corner with another cat beside it gets 1 + 1 + 2 = 4. Sides between the part's
  // own cells give nothing, as it is not in taken_ yet.
  int Company(const Shape& cells) const {
    int company = 0;
    for (Cell cell : cells) {
      for (Cell step : kMoveOffsets) {
        if (!outline_.IsFloor(cell + step)) {
          ++company;
        } else if (const auto role = taken_[outline_.Index(cell + step)]) {
          company += 2 * (*role == part_.role || (IsMovable(*role) && IsMovable(part_.role)));
        }
      }
    }
    // What hinders belongs in the open, where it is in the way.
    return part_.role == Role::Floor || part_.role == Role::Stone ? -company : company;
  }

  const Outline& outline_;
  const Part& part_;
  Dice& dice_;
  std::vector<std::optional<Role>> taken_;
};

}  // namespace

bool Place(Draft& draft, int index, Dice& dice) {
  Part& part = draft.parts[index];
  // Must come before the Placer is built, or a part being moved would be blocked by its own old
  // cells.
  part.cells.clear();
  if (part.role == Role::CardBox) {
    part.facing = dice.Pick(kMoveOffsets);
    // A lone box has to face the way its image does. A mirror allows up and down only, and a half
    // turn allows no facing at all. One facing is rolled per call, so another call may succeed.
    if (!part.twinned && draft.outline.ImageOfStep(part.facing) != part.facing) return false;
  }
  std::optional<Shape> cells = Placer(draft, part, dice).Find();
  if (cells) part.cells = std::move(*cells);
  return cells.has_value();
}

}  // namespace purlwick::generator
