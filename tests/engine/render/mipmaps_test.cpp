// The levels made for a PNG texture on the decoding threads.
#include "engine/render/mipmaps.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/random.h"
#include "support/paths.h"

namespace purlwick {
namespace {

// A seeded picture in which alpha is noise as well, so no channel can hide a mistake in another.
Bitmap Noise(int width, int height, int seed) {
  Random random(seed);
  Bitmap bitmap{width, height, std::vector<Rgba8>(static_cast<size_t>(width) * height)};
  for (Rgba8& pixel : bitmap.pixels) {
    const auto byte = [&] { return static_cast<std::uint8_t>(random.Range(0, 256)); };
    // A braced list is evaluated left to right, so the four draws land in r, g, b, a in that order
    // with any compiler.
    pixel = {byte(), byte(), byte(), byte()};
  }
  return bitmap;
}

// Goes through all 65536 pairs of a channel value and an alpha: the value runs along a row and the
// alpha down the rows. For i = 1000 the value is 232 and the alpha 3, so red becomes 696 / 255 =
// 2.73, rounded to 3, and green, 23, becomes 0.27, rounded to 0.
TEST(Mipmaps, PremultiplyingRoundsEveryChannelAndAlphaToTheNearest) {
  Bitmap every{256, 256, std::vector<Rgba8>(256 * 256)};
  for (int i = 0; i < 256 * 256; ++i) {
    const auto value = static_cast<std::uint8_t>(i % 256), alpha = static_cast<std::uint8_t>(i / 256);
    every.pixels[i] = {value, static_cast<std::uint8_t>(255 - value), value, alpha};
  }
  // Premultiply works in place, so the straight values are copied first.
  const Bitmap straight = every;
  Premultiply(every);
  for (int i = 0; i < 256 * 256; ++i) {
    const Rgba8 before = straight.pixels[i], after = every.pixels[i];
    const auto expected = [&](int channel) {
      // No product falls exactly between two integers, since 255 is odd, so how lround breaks ties
      // plays no part.
      return static_cast<int>(std::lround(channel * before.a / 255.0));
    };
    ASSERT_EQ(after.r, expected(before.r)) << i;
    ASSERT_EQ(after.g, expected(before.g)) << i;
    ASSERT_EQ(after.a, before.a) << i;
  }
}

// For even sides the two ways must agree to the last bit, not just closely. 130 by 96 gives an odd
// width of 65, and 1024 by 2 a height of one.
TEST(Mipmaps, TheMeanOfFourEqualsTheLinearFilterWhereSidesAreEven) {
  for (const auto [width, height] : {std::pair{2, 2}, {64, 32}, {130, 96}, {1024, 2}}) {
    const Bitmap level = Noise(width, height, width + height);
    const Bitmap half = HalfSize(level);
    EXPECT_EQ(half.width, width / 2);
    EXPECT_EQ(half.height, height / 2);
    // Comparing inside EXPECT_TRUE keeps the pixels out of a failure's message, which names the
    // size instead.
    EXPECT_TRUE(half.pixels == HalfSizeFiltered(level).pixels) << width << "x" << height;
  }
}

// Odd sides round down: 135 becomes 67 and 945 becomes 472.
TEST(Mipmaps, OddSidesAreFilteredAndNothingGoesBelowOneTexel) {
  const Bitmap level = Noise(135, 945, 7);
  const Bitmap half = HalfSize(level);
  EXPECT_EQ(half.width, 67);
  EXPECT_EQ(half.height, 472);
  EXPECT_TRUE(half.pixels == HalfSizeFiltered(level).pixels);
  // 4 by 1 becomes 2 by 1 and then 1 by 1: a height of one stays one instead of halving to zero.
  const Bitmap line = HalfSize(HalfSize(Noise(4, 1, 3)));
  EXPECT_EQ(line.width, 1);
  EXPECT_EQ(line.height, 1);
}

TEST(Mipmaps, OpaqueBlocksAnswerForRectanglesAndErrOnlyTowardsNo) {
  Bitmap picture{10, 9, std::vector<Rgba8>(90)};
  // The last pixel, (9, 8). An alpha of 254 is already enough to make its block not opaque.
  picture.pixels[8 * 10 + 9].a = 254;
  const OpaqueBlocks blocks = OpaqueBlocks::Of(picture);
  // Blocks are 4 pixels a side, and a remainder gets a block of its own: 10 pixels make columns of
  // 4, 4 and 2, and 9 make rows of 4, 4 and 1.
  EXPECT_EQ(blocks.columns, 3);
  EXPECT_EQ(blocks.rows, 3);
  EXPECT_TRUE(blocks.Within(0, 0, 8, 8));
  EXPECT_TRUE(blocks.Within(0, 0, 10, 8));
  // The clear pixel's block is touched though the pixel is not.
  EXPECT_FALSE(blocks.Within(0, 0, 9, 9));
  EXPECT_FALSE(blocks.Within(0, 0, 10, 9));
  // A rectangle that reaches outside the picture, or that has no width, gets no for an answer,
  // even where the pixels it does cover are opaque.
  EXPECT_FALSE(blocks.Within(0, 0, 11, 8));
  EXPECT_FALSE(blocks.Within(-1, 0, 4, 4));
  EXPECT_FALSE(blocks.Within(4, 4, 4, 8));
}

TEST(Mipmaps, TheLargestOpaqueRectangleIsOfWholeBlocksInsideTheOneAsked) {
  // 30 by 26, opaque but for a clear pixel at (13, 9); its last column and row of blocks are narrower.
  Bitmap picture{30, 26, std::vector<Rgba8>(30 * 26)};
  // The index is y * width + x. The other pixels keep the default alpha, which counts as opaque.
  picture.pixels[9 * 30 + 13].a = 0;
  const OpaqueBlocks blocks = OpaqueBlocks::Of(picture);
  using Box = std::array<int, 4>;
  // Boxes are left, top, right, bottom, with the last two exclusive. In the first case the part
  // below the hole has 30 * 14 = 420 pixels, against 14 * 26 = 364 to its right, 312 to its left
  // and 240 above. An asked box that overhangs the picture is clipped to it, and four zeros mean
  // that no block fits.
  for (const auto& [asked, largest] : std::vector<std::pair<Box, Box>>{
           // The clear pixel's block (12..16, 8..12) splits the picture: the largest part is below it.
           {{0, 0, 30, 26}, {0, 12, 30, 26}},
           {{0, 0, 12, 26}, {0, 0, 12, 26}},
           {{16, 0, 30, 26}, {16, 0, 30, 26}},
           {{-5, 12, 40, 30}, {0, 12, 30, 26}},
           // Only blocks wholly inside count.
           {{1, 1, 12, 9}, {4, 4, 12, 8}},
           {{12, 8, 16, 12}, {0, 0, 0, 0}},
           {{5, 5, 6, 6}, {0, 0, 0, 0}},
       }) {
    const auto [left, top, right, bottom] = asked;
    EXPECT_EQ(blocks.LargestWithin(left, top, right, bottom), largest)
        << left << "," << top << " " << right << "," << bottom;
  }
}

// 40 by 24 halves to 20 by 12 and then 10 by 6. Level 0 is the full size, already premultiplied,
// while the PNG itself keeps straight alpha.
TEST(Mipmaps, LevelsComeFromTheDecodedPictureAndABadOneThrows) {
  const test::TempFolder folder;
  const Bitmap picture = Noise(40, 24, 11);
  picture.SavePng(folder.Path() / "noise.png");
  const std::string png = *ReadFile(folder.Path() / "noise.png");
  EXPECT_TRUE(Bitmap::FromPng(png).pixels == picture.pixels);

  const std::vector<Bitmap> levels = MakeLevels(png, 3);
  ASSERT_EQ(levels.size(), 3u);
  Bitmap premultiplied = picture;
  Premultiply(premultiplied);
  EXPECT_TRUE(levels[0].pixels == premultiplied.pixels);
  EXPECT_EQ(levels[2].width, 10);
  EXPECT_EQ(levels[2].height, 6);

  // Half a file must throw rather than yield levels with the lower rows missing.
  EXPECT_THROW(MakeLevels(png.substr(0, png.size() / 2), 3), std::runtime_error);
  EXPECT_THROW(Bitmap::FromPng("not a picture"), std::runtime_error);
}

}  // namespace
}  // namespace purlwick
