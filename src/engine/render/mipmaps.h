// The pixels a device is given for a PNG texture: premultiplied by alpha, level 0 first and each level after
// it half the size of the one before, filtered as a GPU makes mipmaps. Made on the decoding threads, so every
// function here is free of shared state.
#pragma once

#include <array>
#include <vector>

#include "engine/render/texture.h"

namespace purlwick {

// Each channel times alpha, rounded to the nearest; an opaque pixel is unchanged.
void Premultiply(Bitmap& bitmap);

// The next level: half the size, at least one texel. Where both sides are even every texel is the rounded
// mean of four, which is what the linear filter below gives there, bit for bit.
Bitmap HalfSize(const Bitmap& level);
// The linear filter read at each smaller texel's centre, for any sides.
Bitmap HalfSizeFiltered(const Bitmap& level);

// Which blocks of a picture are wholly opaque, so that a device can tell whether a sprite hides what lies
// beneath it, and which are wholly clear, so that it can tell where a sprite that moves changes nothing.
struct OpaqueBlocks {
  static constexpr int kSide = 4;

  static OpaqueBlocks Of(const Bitmap& bitmap);
  // Whether every pixel of the rectangle, in pixels from the top left, is opaque. A block that the
  // rectangle only touches counts whole, so the answer may be no where it is yes, never the other way.
  bool Within(int left, int top, int right, int bottom) const;
  // The largest rectangle of wholly opaque blocks inside the given one, in pixels from the top left as
  // {left, top, right, bottom}; all zero where there is none.
  std::array<int, 4> LargestWithin(int left, int top, int right, int bottom) const;
  // Whether any pixel of the block at that column and row is not clear; outside the picture, none is.
  bool Shows(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns && row < rows &&
           !clear[static_cast<size_t>(row) * columns + column];
  }

  int width = 0;
  int height = 0;
  int columns = 0;
  int rows = 0;
  std::vector<bool> opaque;
  std::vector<bool> clear;
};

// Decodes, premultiplies and halves, and tells which blocks of level 0 are opaque. Throws on a PNG that
// cannot be decoded.
std::vector<Bitmap> MakeLevels(std::string_view png, int count, OpaqueBlocks& blocks);
std::vector<Bitmap> MakeLevels(std::string_view png, int count);

}  // namespace purlwick
