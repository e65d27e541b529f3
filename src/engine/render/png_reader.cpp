#include "engine/render/png_reader.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace purlwick {
namespace {

// As libpng's reader is held to in Bitmap::FromPng.
constexpr std::uint32_t kLargestSide = 8192;
constexpr size_t kPixelBytes = 4;
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
         bytes[3];
}

// Chunks after which libpng's reader would give other bytes for the same rows: a colour space other than
// sRGB, significant bits, a palette or transparency of its own.
bool ChangesColours(std::string_view type) {
  for (const std::string_view changes : {"gAMA", "cHRM", "iCCP", "sBIT", "tRNS", "PLTE"}) {
    if (type == changes) return true;
  }
  return false;
}

bool IsCritical(std::string_view type) { return type[0] >= 'A' && type[0] <= 'Z'; }

libdeflate_decompressor* Decompressor() {
  thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
      decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  return decompressor.get();
}

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The compressed rows of a PNG that this reader takes, end to end; false for any other, or a damaged one.
bool FindRows(std::string_view png, Header& header, std::string& rows) {
  if (!png.starts_with(kSignature)) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
  size_t at = kSignature.size();
  bool seen_header = false, in_rows = false, rows_ended = false;
  while (true) {
    if (png.size() - at < 12) return false;
    const std::uint32_t length = BigEndian(bytes + at);
    if (length > png.size() - at - 12) return false;
    const std::string_view type = png.substr(at + 4, 4);
    const unsigned char* data = bytes + at + 8;
    if (libdeflate_crc32(0, bytes + at + 4, length + 4) != BigEndian(data + length)) return false;
    at += 12 + length;
    if (!seen_header) {
      if (type != "IHDR" || length != 13) return false;
      header = {BigEndian(data), BigEndian(data + 4)};
      // 8 bits a channel, red, green, blue and alpha; deflate, the standard filters, not interlaced.
      if (header.width == 0 || header.height == 0 || header.width > kLargestSide ||
          header.height > kLargestSide || data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 ||
          data[12] != 0) {
        return false;
      }
      seen_header = true;
      continue;
    }
    if (type == "IEND") return in_rows || rows_ended;
    if (type == "IDAT") {
      if (rows_ended) return false;
      in_rows = true;
      rows.append(reinterpret_cast<const char*>(data), length);
      continue;
    }
    rows_ended = rows_ended || in_rows;
    in_rows = false;
    if (ChangesColours(type) || IsCritical(type)) return false;
  }
}

// Undoes one row's filter in place, given the row above it undone (none for the first).
bool Unfilter(unsigned char filter, unsigned char* row, const unsigned char* above, size_t length) {
  const auto up = [&](size_t i) -> unsigned { return above ? above[i] : 0; };
  const auto left = [&](size_t i) -> unsigned { return i >= kPixelBytes ? row[i - kPixelBytes] : 0; };
  switch (filter) {
    case 0: return true;
    case 1:
      for (size_t i = kPixelBytes; i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - 4]);
      return true;
    case 2:
      for (size_t i = 0; above && i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + above[i]);
      return true;
    case 3:
      for (size_t i = 0; i < length; ++i)
        row[i] = static_cast<unsigned char>(row[i] + ((left(i) + up(i)) >> 1));
      return true;
    case 4:
      for (size_t i = 0; i < length; ++i) {
        const int a = static_cast<int>(left(i)), b = static_cast<int>(up(i));
        const int c = i >= kPixelBytes ? static_cast<int>(up(i - kPixelBytes)) : 0;
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        row[i] = static_cast<unsigned char>(row[i] + predicted);
      }
      return true;
    default: return false;
  }
}

}  // namespace

std::optional<PremultipliedPng> ReadPremultipliedPng(std::string_view png) {
  Header header;
  std::string compressed;
  if (!FindRows(png, header, compressed)) return std::nullopt;
  const size_t width = header.width, height = header.height;
  const size_t stride = width * kPixelBytes, raw_stride = stride + 1;
  const size_t raw_bytes = raw_stride * height;

  // The rows are inflated where their pixels go, each a filter byte longer; the pixels then move up over
  // those bytes, never past the ones still to be read.
  PremultipliedPng read{{static_cast<int>(width), static_cast<int>(height), {}}, {}};
  std::vector<Rgba8>& pixels = read.bitmap.pixels;
  pixels.resize((raw_bytes + sizeof(Rgba8) - 1) / sizeof(Rgba8));
  auto* bytes = reinterpret_cast<unsigned char*>(pixels.data());
  size_t inflated = 0;
  if (libdeflate_zlib_decompress(Decompressor(), compressed.data(), compressed.size(), bytes, raw_bytes,
                                 &inflated) != LIBDEFLATE_SUCCESS ||
      inflated != raw_bytes) {
    return std::nullopt;
  }
  for (size_t y = 0; y < height; ++y) {
    unsigned char* row = bytes + y * raw_stride;
    if (row[0] == 0) continue;
    if (!Unfilter(row[0], row + 1, y == 0 ? nullptr : row + 1 - raw_stride, stride)) return std::nullopt;
  }

  OpaqueBlocks& blocks = read.blocks;
  blocks = {read.bitmap.width,
            read.bitmap.height,
            (read.bitmap.width + OpaqueBlocks::kSide - 1) / OpaqueBlocks::kSide,
            (read.bitmap.height + OpaqueBlocks::kSide - 1) / OpaqueBlocks::kSide,
            {}};
  blocks.opaque.resize(static_cast<size_t>(blocks.columns) * blocks.rows);
  blocks.clear.resize(static_cast<size_t>(blocks.columns) * blocks.rows);
  // The alphas of each block of the current row of blocks, and-ed together and or-ed together.
  std::vector<unsigned char> alphas(blocks.columns, 255), any_alphas(blocks.columns, 0);
  for (size_t y = 0; y < height; ++y) {
    const unsigned char* from = bytes + y * raw_stride + 1;
    unsigned char* to = bytes + y * stride;
    for (size_t x = 0; x < width; ++x, from += kPixelBytes, to += kPixelBytes) {
      const unsigned char r = from[0], g = from[1], b = from[2], a = from[3];
      alphas[x / OpaqueBlocks::kSide] &= a;
      any_alphas[x / OpaqueBlocks::kSide] |= a;
      // As Premultiply: each channel (c·a + 127) / 255, so a clear pixel is all zero.
      if (a == 255) {
        to[0] = r, to[1] = g, to[2] = b, to[3] = a;
      } else if (a == 0) {
        to[0] = to[1] = to[2] = to[3] = 0;
      } else {
        to[0] = static_cast<unsigned char>((r * a + 127) / 255);
        to[1] = static_cast<unsigned char>((g * a + 127) / 255);
        to[2] = static_cast<unsigned char>((b * a + 127) / 255);
        to[3] = a;
      }
    }
    if (y % OpaqueBlocks::kSide == OpaqueBlocks::kSide - 1 || y + 1 == height) {
      const size_t first = y / OpaqueBlocks::kSide * blocks.columns;
      for (int column = 0; column < blocks.columns; ++column) {
        blocks.opaque[first + column] = alphas[column] == 255;
        blocks.clear[first + column] = any_alphas[column] == 0;
        alphas[column] = 255;
        any_alphas[column] = 0;
      }
    }
  }
  pixels.resize(width * height);
  return read;
}

}  // namespace purlwick
