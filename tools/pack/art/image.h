// Pictures in memory: drawing an SVG into one, and PNG in both directions.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art/svg_source.h"

namespace purlwick::pack {

// Straight (not premultiplied) RGBA bytes, top row first.
struct Image {
  Image(int width, int height)
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

  static Image FromPng(std::string_view png);
  std::string ToPng() const;

  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

// Draws at the sprite's own size from the origin. Both throw ContentError.
void Draw(const SpriteSource& sprite, cairo_t* canvas);
Image Rasterize(const SpriteSource& sprite);

}  // namespace purlwick::pack
