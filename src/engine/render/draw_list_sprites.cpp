// The ways a sprite fills a rectangle.
#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace purlwick {
namespace {

// Beyond this many repeats along one side, the tiles are stretched instead.
constexpr float kMaxTiles = 256;

// A stretch of one side of the rectangle, and the stretch of the sprite (0..1) that covers it.
struct Strip {
  // Where the rectangle's side is negative, `from` lies beyond `to`, which mirrors the sprite.
  float from, to;
  float sprite_from, sprite_to;
  bool is_border;
};

struct Side {
  // `pixels` is a divisor in Divide, so it must not be zero.
  float start, length;                // of the rectangle
  float pixels, low_edge, high_edge;  // of the sprite
};

void Divide(const Side& side, float units_per_pixel, bool tiled, std::vector<Strip>& strips) {
  strips.clear();
  const float length = std::abs(side.length);
  const float direction = side.length < 0 ? -1.0f : 1.0f;
  const float edges = (side.low_edge + side.high_edge) * units_per_pixel;
  // Edges too long for the side shrink in proportion until they meet: edges of 10 and 30 at one
  // unit a pixel, on a side of 20, get a scale of 0.5 and become 5 and 15, with nothing between.
  const float edge_scale = units_per_pixel * (edges > length ? length / edges : 1);
  const float inner_from = side.low_edge * edge_scale;
  const float inner_to = length - side.high_edge * edge_scale;
  const float low = side.low_edge / side.pixels;
  const float high = 1 - side.high_edge / side.pixels;
  const auto add = [&](float from, float to, float sprite_from, float sprite_to, bool is_border) {
    // Drops the strips of absent borders and of a middle squeezed to nothing.
    if (to <= from) return;
    strips.push_back(
        {side.start + from * direction, side.start + to * direction, sprite_from, sprite_to, is_border});
  };

  add(0, inner_from, 0, low, true);
  const float tile = (high - low) * side.pixels * units_per_pixel;
  // Edges that take up the whole sprite leave no tile to repeat, so the middle is stretched
  // instead.
  if (tiled && tile > 0) {
    const float step = std::max(tile, (inner_to - inner_from) / kMaxTiles);
    for (float from = inner_from; from < inner_to; from += step) {
      const float to = std::min(from + step, inner_to);
      // The last tile is cut, not squeezed: a middle of 100 with tiles of 40 gives strips of 40,
      // 40 and 20, the last showing half of the sprite's middle.
      add(from, to, low, low + (high - low) * (to - from) / step, false);
    }
  } else {
    add(inner_from, inner_to, low, high, false);
  }
  add(inner_to, length, high, 1, true);
}

void AppendQuad(const Sprite& sprite, const Strip& column, const Strip& row, Color color, Vertex* quad) {
  // Two opposite corners are looked up and the other two mix their coordinates, which relies on
  // UvAt mapping x and y independently.
  const Vec2 low = sprite.UvAt({column.sprite_from, row.sprite_from});
  const Vec2 high = sprite.UvAt({column.sprite_to, row.sprite_to});
  quad[0] = {{column.from, row.from}, low, color};
  quad[1] = {{column.to, row.from}, {high.x, low.y}, color};
  quad[2] = {{column.to, row.to}, high, color};
  quad[3] = {{column.from, row.to}, {low.x, high.y}, color};
}

void AddGrid(DrawList& list, const Sprite& sprite, const Rect& rect, float units_per_pixel, Color color,
             bool tiled, bool fill_center) {
  // Static to reuse their storage between calls, so only one call may run at a time.
  static std::vector<Strip> columns, rows;
  static std::vector<Vertex> vertices;
  const SpriteBorder& border = sprite.border;
  Divide({rect.x, rect.width, sprite.size.x, border.left, border.right}, units_per_pixel, tiled, columns);
  Divide({rect.y, rect.height, sprite.size.y, border.bottom, border.top}, units_per_pixel, tiled, rows);
  vertices.clear();
  for (const Strip& row : rows) {
    for (const Strip& column : columns) {
      // Only cells inside on both axes are left out; corners and sides stay.
      if (!fill_center && !row.is_border && !column.is_border) continue;
      vertices.resize(vertices.size() + 4);
      // The address is taken after the resize, which may move the vertices.
      AppendQuad(sprite, column, row, color, &vertices[vertices.size() - 4]);
    }
  }
  list.UseSprite(sprite);
  list.AddQuads(vertices);
}

}  // namespace

void DrawList::AddSprite(const Sprite& sprite, const Rect& rect, Color color) {
  Vertex quad[4];
  // One strip each way covers the whole sprite, so its border is stretched with the rest.
  AppendQuad(sprite, {rect.x, rect.x + rect.width, 0, 1}, {rect.y, rect.y + rect.height, 0, 1}, color, quad);
  UseSprite(sprite);
  AddQuads(quad);
}

void DrawList::AddSlicedSprite(const Sprite& sprite, const Rect& rect, float units_per_pixel, Color color,
                               bool fill_center) {
  AddGrid(*this, sprite, rect, units_per_pixel, color, false, fill_center);
}

// Columns and rows both repeat, so the border's sides are tiled along their length too.
void DrawList::AddTiledSprite(const Sprite& sprite, const Rect& rect, float units_per_pixel, Color color) {
  AddGrid(*this, sprite, rect, units_per_pixel, color, true, true);
}

}  // namespace purlwick
