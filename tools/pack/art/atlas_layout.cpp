/*
 * Splits a folder's sprites by page group and packs each group into pages. Sprites that are too
 * large to share are given pages of their own, and the rest become cells for stb_rect_pack.
 * Packing repeats with the cells left over until none remain, which works because a cell that
 * could never fit is kept out from the start.
 */
#include "art/atlas_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace purlwick::pack {
namespace {

constexpr int kPageSide = 2048;
constexpr int kMaxSharedArea = 640 * 640;

bool NeedsOwnPage(const SpriteSource& sprite) {
  // The product catches large areas and the cell test long strips: 700 x 600 is over the area
  // limit, while 2041 x 10 is small but needs a cell 2052 wide. A side of 2040 still fits exactly.
  return sprite.own_page || sprite.width * sprite.height > kMaxSharedArea ||
         CellSide(std::max(sprite.width, sprite.height)) > kPageSide;
}

// The width that makes the page about square.
int PageWidth(const std::vector<stbrp_rect>& cells) {
  double area = 0;
  int widest = 0;
  for (const stbrp_rect& cell : cells) {
    area += cell.w * cell.h;
    widest = std::max<int>(widest, cell.w);
  }
  // The extra fifth allows for gaps. Four cells of 108 have an area of 46656, which gives a side
  // of 236 and a width of 244, enough for two columns. The clamp needs widest to be at most
  // kPageSide, as NeedsOwnPage ensures.
  return std::clamp(CellSide(static_cast<int>(std::sqrt(area * 1.2))), widest, kPageSide);
}

// The sprites of one group, each page as square as it can be.
void LayOutGroup(std::span<const SpriteSource* const> sprites, std::vector<Page>& pages) {
  std::vector<stbrp_rect> cells;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const SpriteSource& sprite = *sprites[i];
    if (NeedsOwnPage(sprite)) {
      pages.push_back({sprite.width, sprite.height, {{&sprite, 0, 0}}});
      continue;
    }
    stbrp_rect& cell = cells.emplace_back();
    // Cells skip the sprites with their own page and are erased as they are packed, so the id is
    // what leads back to the sprite.
    cell.id = static_cast<int>(i);
    cell.w = CellSide(sprite.width);
    cell.h = CellSide(sprite.height);
  }
  // With at least as many nodes as the page is wide, the packer does not have to coarsen its
  // widths.
  std::vector<stbrp_node> nodes(kPageSide);
  while (!cells.empty()) {
    stbrp_context context;
    stbrp_init_target(&context, PageWidth(cells), kPageSide, nodes.data(), kPageSide);
    stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size()));
    Page& page = pages.emplace_back();
    for (const stbrp_rect& cell : cells) {
      if (!cell.was_packed) continue;
      page.placements.push_back({sprites[cell.id], cell.x + kExtrusion, cell.y + kExtrusion});
      // The page is cut down to the cells it holds; the height given to the packer is just a
      // limit.
      page.width = std::max(page.width, cell.x + cell.w);
      page.height = std::max(page.height, cell.y + cell.h);
    }
    std::erase_if(cells, [](const stbrp_rect& cell) { return cell.was_packed; });
  }
}

}  // namespace

std::vector<Page> LayOutPages(std::span<const SpriteSource* const> sprites) {
  // The folder's own pages first, then each group's, in the order the groups first come.
  std::vector<std::string> groups{""};
  for (const SpriteSource* sprite : sprites) {
    if (std::ranges::find(groups, sprite->page_group) == groups.end()) groups.push_back(sprite->page_group);
  }
  std::vector<Page> pages;
  // A group without sprites, as the unnamed one may be, adds no page.
  for (const std::string& group : groups) {
    std::vector<const SpriteSource*> members;
    std::ranges::copy_if(sprites, std::back_inserter(members),
                         [&](const SpriteSource* sprite) { return sprite->page_group == group; });
    LayOutGroup(members, pages);
  }
  return pages;
}

}  // namespace purlwick::pack
