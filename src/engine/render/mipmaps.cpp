/*
 * Turns PNG bytes into a chain of premultiplied levels and a map of level 0's alpha in blocks.
 * MakeLevels takes level 0 and the map from ReadPremultipliedPng or, when that answers with
 * nothing, builds them with Bitmap::FromPng, Premultiply and OpaqueBlocks::Of; it then halves the
 * last level until there are enough. HalfSize uses integer sums for even sides and the weighted
 * taps for others. Within and LargestWithin read only the finished map, not the pixels.
 */
#include "engine/render/mipmaps.h"

#include "engine/render/png_reader.h"

#include <algorithm>
#include <cmath>

namespace purlwick {
namespace {

// Where a texel of the smaller level samples the larger along one side: the two texels and the weight of
// the second, as a linear filter reads the larger level at the smaller texel's centre.
struct Taps {
  int first;
  int second;
  float weight;
};

std::vector<Taps> TapsAlong(int from, int to) {
  std::vector<Taps> taps(to);
  for (int i = 0; i < to; ++i) {
    // Centres sit at half texels, hence the two 0.5s. From 5 to 2, the first texel reads at 0.75
    // (texels 0 and 1, weight 0.75) and the second at 3.25 (texels 3 and 4, weight 0.25).
    const float at =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float floor = std::max(0.0f, std::floor(at));
    const int first = std::min(static_cast<int>(floor), from - 1);
    taps[i] = {first, std::min(first + 1, from - 1), std::clamp(at - floor, 0.0f, 1.0f)};
  }
  return taps;
}

Bitmap HalfOf(const Bitmap& level) {
  // Odd sides round down, 5 to 2, and a side of 1 stays 1.
  const int width = std::max(1, level.width / 2), height = std::max(1, level.height / 2);
  return {width, height, std::vector<Rgba8>(static_cast<size_t>(width) * height)};
}

}  // namespace

// (c·a + 127) / 255 without a branch, so that the loop runs on vectors; for a = 255 it gives c.
void Premultiply(Bitmap& bitmap) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(bitmap.pixels.data());
  const size_t count = bitmap.pixels.size() * 4;
  for (size_t i = 0; i < count; i += 4) {
    const unsigned alpha = bytes[i + 3];
    // Alpha itself is left as it is. A channel of 200 under alpha 128 gives (25600 + 127) / 255 =
    // 100.
    for (size_t channel = 0; channel < 3; ++channel) {
      bytes[i + channel] = static_cast<std::uint8_t>((bytes[i + channel] * alpha + 127) / 255);
    }
  }
}

Bitmap HalfSizeFiltered(const Bitmap& level) {
  Bitmap half = HalfOf(level);
  const std::vector<Taps> columns = TapsAlong(level.width, half.width);
  const std::vector<Taps> rows = TapsAlong(level.height, half.height);
  for (int y = 0; y < half.height; ++y) {
    const Taps& row = rows[y];
    for (int x = 0; x < half.width; ++x) {
      const Taps& column = columns[x];
      const Rgba8 a = level.At(column.first, row.first), b = level.At(column.second, row.first);
      const Rgba8 c = level.At(column.first, row.second), d = level.At(column.second, row.second);
      const auto mix = [&](std::uint8_t Rgba8::* channel) {
        const float top =
            std::lerp(static_cast<float>(a.*channel), static_cast<float>(b.*channel), column.weight);
        const float bottom =
            std::lerp(static_cast<float>(c.*channel), static_cast<float>(d.*channel), column.weight);
        // The cast truncates, so the added half makes it round to the nearest.
        return static_cast<std::uint8_t>(std::lerp(top, bottom, row.weight) + 0.5f);
      };
      half.pixels[static_cast<size_t>(y) * half.width + x] = {mix(&Rgba8::r), mix(&Rgba8::g), mix(&Rgba8::b),
                                                              mix(&Rgba8::a)};
    }
  }
  return half;
}

// With even sides every weight is exactly one half: the filter is (a + b + c + d + 2) / 4 on each byte.
Bitmap HalfSize(const Bitmap& level) {
  // A side of 1 is odd too and must go this way: the loop below would read a second texel that the
  // row or column does not have, while the taps clamp both to the same one.
  if (level.width % 2 != 0 || level.height % 2 != 0) return HalfSizeFiltered(level);
  Bitmap half = HalfOf(level);
  const auto* source = reinterpret_cast<const std::uint8_t*>(level.pixels.data());
  auto* target = reinterpret_cast<std::uint8_t*>(half.pixels.data());
  const size_t stride = static_cast<size_t>(level.width) * 4;
  const size_t row_bytes = static_cast<size_t>(half.width) * 4;
  for (int y = 0; y < half.height; ++y) {
    const std::uint8_t* top = source + 2 * static_cast<size_t>(y) * stride;
    const std::uint8_t* bottom = top + stride;
    std::uint8_t* out = target + static_cast<size_t>(y) * row_bytes;
    for (size_t x = 0; x < row_bytes; x += 4) {
      // Offsets are in bytes: target texel 1 at x = 4 reads from 8 and 12, source texels 2 and 3.
      const size_t at = 2 * x;
      for (size_t channel = 0; channel < 4; ++channel) {
        const size_t left = at + channel, right = left + 4;
        out[x + channel] =
            static_cast<std::uint8_t>((top[left] + top[right] + bottom[left] + bottom[right] + 2) >> 2);
      }
    }
  }
  return half;
}

OpaqueBlocks OpaqueBlocks::Of(const Bitmap& bitmap) {
  OpaqueBlocks blocks{bitmap.width,
                      bitmap.height,
                      (bitmap.width + kSide - 1) / kSide,
                      (bitmap.height + kSide - 1) / kSide,
                      {}};
  // Every block starts as both, and each pixel can only rule one out; a block of mixed or partial
  // alpha ends as neither.
  blocks.opaque.assign(static_cast<size_t>(blocks.columns) * blocks.rows, true);
  blocks.clear.assign(static_cast<size_t>(blocks.columns) * blocks.rows, true);
  for (int y = 0; y < bitmap.height; ++y) {
    const Rgba8* row = &bitmap.pixels[static_cast<size_t>(y) * bitmap.width];
    for (int x = 0; x < bitmap.width; ++x) {
      const size_t block = static_cast<size_t>(y / kSide) * blocks.columns + x / kSide;
      if (row[x].a != 255) blocks.opaque[block] = false;
      if (row[x].a != 0) blocks.clear[block] = false;
    }
  }
  return blocks;
}

bool OpaqueBlocks::Within(int left, int top, int right, int bottom) const {
  // An empty rectangle, or one reaching outside the picture, is answered no rather than clipped as
  // LargestWithin does.
  if (left >= right || top >= bottom || left < 0 || top < 0 || right > width || bottom > height) return false;
  // Right and bottom are exclusive, so pixels 3 to 5 touch columns 0 and 1, while 0 to 4 touch
  // column 0 alone.
  const int last_column = (right - 1) / kSide, last_row = (bottom - 1) / kSide;
  for (int row = top / kSide; row <= last_row; ++row) {
    for (int column = left / kSide; column <= last_column; ++column) {
      if (!opaque[static_cast<size_t>(row) * columns + column]) return false;
    }
  }
  return true;
}

std::array<int, 4> OpaqueBlocks::LargestWithin(int left, int top, int right, int bottom) const {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width);
  bottom = std::min(bottom, height);
  // The blocks wholly inside: those of the last column and row may be narrower than a side.
  const auto first = [](int from) { return (from + kSide - 1) / kSide; };
  // In a picture 10 wide with 3 columns, a right edge of 10 takes in the narrow last column, but 9
  // ends after column 1, as it cuts the third.
  const auto end = [](int to, int size, int count) { return to == size ? count : to / kSide; };
  const int first_column = first(left), end_column = end(right, width, columns);
  const int first_row = first(top), end_row = end(bottom, height, rows);
  std::array<int, 4> best{};
  if (first_column >= end_column || first_row >= end_row) return best;
  // Row by row, each column's run of opaque blocks up to this row, and the widest rectangle under them.
  const int span = end_column - first_column;
  // The extra run past the end stays 0, which empties the stack at the end of each row so that no
  // rectangle is left unmeasured.
  std::vector<int> runs(span + 1, 0), stack;
  int best_area = 0;
  for (int row = first_row; row < end_row; ++row) {
    for (int column = 0; column < span; ++column) {
      runs[column] =
          opaque[static_cast<size_t>(row) * columns + first_column + column] ? runs[column] + 1 : 0;
    }
    stack.clear();
    for (int column = 0; column <= span; ++column) {
      // The stack holds columns whose runs rise strictly. A run no taller than the top one ends
      // the rectangle under it, which spans from just after the next column on the stack up to
      // here. With runs 2, 1, 2 the run of 1 is measured last, over all three columns, and wins
      // with area 3.
      while (!stack.empty() && runs[stack.back()] >= runs[column]) {
        const int height_in_blocks = runs[stack.back()];
        stack.pop_back();
        const int from = stack.empty() ? 0 : stack.back() + 1;
        const int area = height_in_blocks * (column - from);
        // Areas count blocks, narrow ones at the edges as whole; on a tie the first found stays.
        if (area > best_area) {
          best_area = area;
          // The bottom is this row and the top lies the run's height above it. Only the far edges
          // need trimming, where the last blocks may pass the picture's sides.
          best = {(first_column + from) * kSide, (row + 1 - height_in_blocks) * kSide,
                  std::min((first_column + column) * kSide, width), std::min((row + 1) * kSide, height)};
        }
      }
      stack.push_back(column);
    }
  }
  return best;
}

// The count includes level 0, which is returned even for a count of 0. Past one texel by one,
// further levels repeat that size.
std::vector<Bitmap> MakeLevels(std::string_view png, int count, OpaqueBlocks& blocks) {
  std::vector<Bitmap> levels;
  levels.reserve(count);
  if (std::optional<PremultipliedPng> read = ReadPremultipliedPng(png)) {
    levels.push_back(std::move(read->bitmap));
    blocks = std::move(read->blocks);
  } else {
    levels.push_back(Bitmap::FromPng(png));
    // Must come before any halving: averaging premultiplied colours keeps clear pixels from
    // tinting their neighbours in the smaller levels.
    Premultiply(levels.back());
    blocks = OpaqueBlocks::Of(levels.back());
  }
  while (static_cast<int>(levels.size()) < count) levels.push_back(HalfSize(levels.back()));
  return levels;
}

std::vector<Bitmap> MakeLevels(std::string_view png, int count) {
  OpaqueBlocks blocks;
  return MakeLevels(png, count, blocks);
}

}  // namespace purlwick
