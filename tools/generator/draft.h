// A level in the making, in terms that keep it looking designed whatever the search does to it: whole
// clusters of cats instead of single ones, and each thing together with its image under the board's symmetry.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "generator/outline.h"

namespace purlwick::generator {

enum class Role { Piece, GluedPair, Stone, Cats, CardBox, Tower, Floor, Rope, Crate };

// Cells of the board. A twinned part is there twice, the second time as its image; any other is its own
// image.
struct Part {
  Role role = Role::Piece;
  int size = 0;
  bool twinned = false;
  int family = -1;       // whose piece, cats or floor it is. A glued pair's second half is the next family's
  bool inner = false;    // cats for the inner layer
  bool crossed = false;  // it belongs to the twin on the far side
  Shape cells;
  Cell facing{0, -1};
};

// A goal piece, or a pair of twins. Each needs as many cats as the draft gives it.
struct Family {
  int area = 0;
  bool twinned = false;
  std::array<ElementColor, 2> colors{};
  std::array<ElementColor, 2> inner_colors{};
  bool layered = false;
  bool star = false;
  int dispenser = -1;  // the part that holds `queued` cats for each twin
  int queued = 0;
};

// Something that hinders a family, a rope or a crate until it is worn down.
struct Hindrance {
  enum class Kind { Arrow, Gate, Ice, Secret, Lock, Rope, Crate };

  Kind kind = Kind::Arrow;
  int target = 0;   // a family, or for ropes and crates a part
  int amount = 0;   // the constraint, the gated sides, or a count
  int carrier = 0;  // the family whose cats have the keys, scissors or hands
};

struct Draft {
  Outline outline;
  std::vector<Part> parts;
  std::vector<Family> families;
  std::vector<Hindrance> hindrances;

  // The part's cells, then its twin's.
  std::vector<Shape> Copies(const Part& part) const;
  // Nothing when the parts have come to contradict one another.
  std::optional<MvpLevelConfig> ToLevel() const;
};

}  // namespace purlwick::generator
