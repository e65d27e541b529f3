// Decides where each sprite of a folder lies on which page.
#pragma once

#include <span>
#include <vector>

#include "art/svg_source.h"

namespace purlwick::pack {

// Each sprite's edge pixels are repeated this far outwards, so that filtering, also from the
// smaller mip levels, never blends in a neighbour.
inline constexpr int kExtrusion = 4;

// The room a sprite takes with its extrusion. Cells start on multiples of the extrusion, which
// keeps them apart in the mip levels.
constexpr int CellSide(int side) {
  return (side + kExtrusion - 1) / kExtrusion * kExtrusion + 2 * kExtrusion;
}

struct Placement {
  const SpriteSource* sprite;
  int x, y;  // of the sprite's own top left pixel, from the page's top left
};

struct Page {
  int width = 0;
  int height = 0;
  std::vector<Placement> placements;
};

// A large picture gets a page of exactly its size, so that it is loaded only when shown; the sprites of a
// page group are laid out apart from the rest, in cells like theirs.
std::vector<Page> LayOutPages(std::span<const SpriteSource* const> sprites);

}  // namespace purlwick::pack
