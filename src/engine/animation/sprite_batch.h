// Gathers freely placed sprites and hands them to the draw list in runs, since a skeleton or a burst of
// particles is many small quads on one page. Lives on the stack for one Draw; only one at a time.
#pragma once

#include <array>

#include "engine/render/draw_list.h"

namespace purlwick {

class SpriteBatch {
 public:
  using Quad = std::array<Vertex, 4>;

  explicit SpriteBatch(DrawList& list) : list_(list), paint_(list.CurrentPaint()) {}
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;
  ~SpriteBatch();

  static Quad Place(const Sprite& sprite, const Affine& transform, const Rect& rect, Color color);
  // A convex polygon cut from the sprite.
  void Add(const Sprite& sprite, bool additive, std::span<const Vertex> polygon);

 private:
  void Flush();

  DrawList& list_;
  const Paint paint_;
  const Texture* texture_ = nullptr;
  bool additive_ = false;
};

}  // namespace purlwick
