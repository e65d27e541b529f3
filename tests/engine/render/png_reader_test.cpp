// PNG pages read straight into premultiplied pixels give what libpng's reader gives, premultiplied.
#include "engine/render/png_reader.h"

#include <gtest/gtest.h>
#include <png.h>

#include "base/random.h"

namespace purlwick {
namespace {

// Noise whose alphas are clear, opaque and in between, in runs, as a page's are.
Bitmap Noise(int width, int height, int seed) {
  Random random(seed);
  Bitmap bitmap{width, height, std::vector<Rgba8>(static_cast<size_t>(width) * height)};
  // Kept from pixel to pixel, which is what makes the runs. A negative value stands for a fresh
  // random alpha at each pixel.
  int alpha = 255;
  for (Rgba8& pixel : bitmap.pixels) {
    const auto byte = [&] { return static_cast<std::uint8_t>(random.Range(0, 256)); };
    // About one pixel in eight picks again among clear, opaque and random; it may pick the same
    // kind, so some runs are longer.
    if (random.Range(0, 8) == 0) alpha = std::array{0, 255, -1}[random.Range(0, 3)];
    pixel = {byte(), byte(), byte(), alpha < 0 ? byte() : static_cast<std::uint8_t>(alpha)};
  }
  return bitmap;
}

// How Write encodes a picture. The defaults, 8-bit RGBA, not interlaced and marked sRGB, are a
// kind that ReadPremultipliedPng accepts; a test changes single fields to get the others.
struct Written {
  int filters = PNG_FILTER_NONE;
  int color_type = PNG_COLOR_TYPE_RGB_ALPHA;
  int interlace = PNG_INTERLACE_NONE;
  bool gamma = false;
};

// Through libpng's writer, with small IDAT chunks so that the rows span many.
std::string Write(const Bitmap& bitmap, const Written& how) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  png_set_write_fn(
      png, &out,
      [](png_structp png, png_bytep data, png_size_t length) {
        // The lambda must convert to a plain C function pointer and so can't capture; the string
        // comes back through libpng's io pointer.
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
      },
      nullptr);
  png_set_compression_buffer_size(png, 256);
  // The filters are a bit mask. With several bits set libpng chooses one for each row, so a single
  // file can mix them.
  png_set_filter(png, 0, how.filters);
  png_set_IHDR(png, info, bitmap.width, bitmap.height, 8, how.color_type, how.interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Either a gamma chunk or an sRGB one is written, never both.
  if (how.gamma) {
    png_set_gAMA(png, info, 1.0);
  } else {
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  }
  png_write_info(png, info);
  const int channels = how.color_type == PNG_COLOR_TYPE_RGB ? 3 : 4;
  // Gives 7 passes for Adam7 and 1 otherwise. Each pass is handed every full row, and libpng takes
  // from it the pixels that belong to that pass.
  const int passes = png_set_interlace_handling(png);
  std::vector<png_byte> row(static_cast<size_t>(bitmap.width) * channels);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const Rgba8 pixel = bitmap.At(x, y);
        const png_byte values[] = {pixel.r, pixel.g, pixel.b, pixel.a};
        // With three channels the alpha is dropped here, so the file has none.
        std::copy_n(values, channels, &row[static_cast<size_t>(x) * channels]);
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// What the device was given before pages were read here.
PremultipliedPng ThroughLibpng(std::string_view png) {
  Bitmap bitmap = Bitmap::FromPng(png);
  Premultiply(bitmap);
  // Premultiplying leaves alpha as it was, so the blocks are the same as for the straight picture.
  // They must be taken before the bitmap is moved out below.
  OpaqueBlocks blocks = OpaqueBlocks::Of(bitmap);
  return {std::move(bitmap), std::move(blocks)};
}

// The sizes cover pictures smaller than one 4-pixel block, sides that leave a partial block (37
// and 21) and sides that divide evenly (64 by 8). The filters that look left or up also meet the
// first column and row, where there is no neighbour.
TEST(PngReader, EveryFilterGivesWhatLibpngGivesPremultipliedWithTheSameOpaqueAndClearBlocks) {
  const std::pair<const char*, int> filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},
                                                 {"up", PNG_FILTER_UP},       {"average", PNG_FILTER_AVG},
                                                 {"paeth", PNG_FILTER_PAETH}, {"any", PNG_ALL_FILTERS}};
  for (const auto [width, height] : {std::pair{1, 1}, {3, 5}, {37, 21}, {64, 8}}) {
    const Bitmap picture = Noise(width, height, width * 100 + height);
    for (const auto& [name, filter] : filters) {
      const std::string png = Write(picture, {.filters = filter});
      const std::optional<PremultipliedPng> read = ReadPremultipliedPng(png);
      // An assertion, not an expectation, as the optional is dereferenced below.
      ASSERT_TRUE(read) << name << " " << width << "x" << height;
      const PremultipliedPng expected = ThroughLibpng(png);
      EXPECT_EQ(read->bitmap.width, width);
      EXPECT_EQ(read->bitmap.height, height);
      EXPECT_TRUE(read->bitmap.pixels == expected.bitmap.pixels) << name << " " << width << "x" << height;
      EXPECT_EQ(read->blocks.columns, expected.blocks.columns);
      EXPECT_EQ(read->blocks.rows, expected.blocks.rows);
      EXPECT_EQ(read->blocks.opaque, expected.blocks.opaque) << name << " " << width << "x" << height;
      EXPECT_EQ(read->blocks.clear, expected.blocks.clear) << name << " " << width << "x" << height;
    }
  }
}

// An empty result means "not for this reader", not an error: MakeLevels then still has to give the
// pixels and blocks of the libpng route.
TEST(PngReader, PngsOfOtherKindsAreLeftToLibpngAndStillMakeTheirLevels) {
  const Bitmap picture = Noise(24, 16, 5);
  const std::pair<const char*, Written> others[] = {
      {"a gamma of its own", {.gamma = true}},
      {"no alpha", {.color_type = PNG_COLOR_TYPE_RGB}},
      {"interlaced", {.interlace = PNG_INTERLACE_ADAM7}},
  };
  for (const auto& [name, how] : others) {
    const std::string png = Write(picture, how);
    EXPECT_FALSE(ReadPremultipliedPng(png)) << name;
    // Filled by MakeLevels through its last argument.
    OpaqueBlocks blocks;
    const std::vector<Bitmap> levels = MakeLevels(png, 3, blocks);
    const PremultipliedPng expected = ThroughLibpng(png);
    EXPECT_TRUE(levels[0].pixels == expected.bitmap.pixels) << name;
    EXPECT_EQ(blocks.opaque, expected.blocks.opaque) << name;
    EXPECT_EQ(blocks.clear, expected.blocks.clear) << name;
  }
}

// Damage gives an empty result too, never an exception or a partly filled picture.
TEST(PngReader, ADamagedPngIsLeftToLibpng) {
  const std::string png = Write(Noise(20, 20, 9), {.filters = PNG_ALL_FILTERS});
  std::string flipped = png;
  // The middle of the file lies among the image data chunks, as 20 by 20 pixels of noise hardly
  // compress.
  flipped[flipped.size() / 2] ^= 0x10;
  EXPECT_FALSE(ReadPremultipliedPng(flipped));
  // Only the last chunk's check sum, which libpng refuses too.
  std::string summed = png;
  summed.back() ^= 1;
  EXPECT_FALSE(ReadPremultipliedPng(summed));
  // The last 12 bytes are the whole IEND chunk: length, type and check sum, with no data. All the
  // pixels are there, yet the file is refused.
  EXPECT_FALSE(ReadPremultipliedPng(png.substr(0, png.size() - 12)));
  // The signature and the header's fields take 29 bytes, so this cut falls inside the header's
  // check sum.
  EXPECT_FALSE(ReadPremultipliedPng(png.substr(0, 30)));
  EXPECT_FALSE(ReadPremultipliedPng("not a picture"));
}

}  // namespace
}  // namespace purlwick
