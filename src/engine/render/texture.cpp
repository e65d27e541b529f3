#include "engine/render/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "base/console.h"

namespace purlwick {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kLargestSide = 8192;

// A PNG opens with its signature and its header chunk, whose first fields are the size.
Int2 PngSize(std::string_view bytes) {
  if (bytes.size() < 24 || !Texture::IsPng(bytes)) throw std::runtime_error("not a PNG file");
  const auto side = [&](size_t at) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(at, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    if (value == 0 || value > kLargestSide) throw std::runtime_error("a PNG file of unusable size");
    return static_cast<int>(value);
  };
  return {side(16), side(20)};
}

Bitmap Premultiplied(Bitmap bitmap) {
  for (Rgba8& pixel : bitmap.pixels) {
    if (pixel.a == 255) continue;
    pixel.r = static_cast<std::uint8_t>((pixel.r * pixel.a + 127) / 255);
    pixel.g = static_cast<std::uint8_t>((pixel.g * pixel.a + 127) / 255);
    pixel.b = static_cast<std::uint8_t>((pixel.b * pixel.a + 127) / 255);
  }
  return bitmap;
}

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
    const float at =
        (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float floor = std::max(0.0f, std::floor(at));
    const int first = std::min(static_cast<int>(floor), from - 1);
    taps[i] = {first, std::min(first + 1, from - 1), std::clamp(at - floor, 0.0f, 1.0f)};
  }
  return taps;
}

// The next mipmap level: half the size, at least one texel, filtered as a GPU makes mipmaps.
Bitmap HalfSize(const Bitmap& level) {
  const int width = std::max(1, level.width / 2), height = std::max(1, level.height / 2);
  Bitmap half{width, height, std::vector<Rgba8>(static_cast<size_t>(width) * height)};
  const std::vector<Taps> columns = TapsAlong(level.width, width), rows = TapsAlong(level.height, height);
  for (int y = 0; y < height; ++y) {
    const Taps& row = rows[y];
    for (int x = 0; x < width; ++x) {
      const Taps& column = columns[x];
      const Rgba8 a = level.At(column.first, row.first), b = level.At(column.second, row.first);
      const Rgba8 c = level.At(column.first, row.second), d = level.At(column.second, row.second);
      const auto mix = [&](std::uint8_t Rgba8::* channel) {
        const float top =
            std::lerp(static_cast<float>(a.*channel), static_cast<float>(b.*channel), column.weight);
        const float bottom =
            std::lerp(static_cast<float>(c.*channel), static_cast<float>(d.*channel), column.weight);
        return static_cast<std::uint8_t>(std::lerp(top, bottom, row.weight) + 0.5f);
      };
      half.pixels[static_cast<size_t>(y) * width + x] = {mix(&Rgba8::r), mix(&Rgba8::g), mix(&Rgba8::b),
                                                         mix(&Rgba8::a)};
    }
  }
  return half;
}

std::vector<Bitmap> MakeLevels(std::string_view png) {
  std::vector<Bitmap> levels;
  levels.push_back(Premultiplied(Bitmap::FromPng(png)));
  while (levels.size() < Texture::kMipmapLevels) levels.push_back(HalfSize(levels.back()));
  return levels;
}

}  // namespace

Rgba8 Rgba8::From(Color color) {
  const auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Bitmap Bitmap::FromPng(std::string_view bytes) {
  // Every surface takes its pixel format from a list the image library shares between threads, and it is
  // made and freed here; pictures are decoded one at a time, their halvings and premultiplying side by side.
  static std::mutex decoding;
  const std::lock_guard hold(decoding);
  SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Surface surface(IMG_LoadTyped_RW(reader, SDL_TRUE, "PNG"), SDL_FreeSurface);
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) throw std::runtime_error(std::string("A PNG file cannot be decoded: ") + SDL_GetError());
  // Rows of four-byte pixels have no padding.
  const auto* pixels = static_cast<const Rgba8*>(surface->pixels);
  return {surface->w, surface->h, {pixels, pixels + static_cast<size_t>(surface->w) * surface->h}};
}

void Bitmap::SavePng(const std::string& path) const {
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels.data()), width, height,
                                                           32, width * 4, SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error("Cannot write " + path + ": " + SDL_GetError());
  }
}

bool Texture::IsPng(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

std::shared_ptr<Texture> Texture::Decode(const AssetData& data) { return FromPng(data.bytes); }

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes) {
  const Int2 size = PngSize(bytes);
  return std::make_shared<Texture>(Format::Png, size.x, size.y, std::string(bytes));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const Rgba8> pixels) {
  auto texture = std::make_shared<Texture>(Format::Color, width, height, "");
  texture->SetPixels(pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height) {
  return std::make_shared<Texture>(Format::Coverage, width, height,
                                   std::string(static_cast<size_t>(width) * height, 0));
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = FromPixels(1, 1, std::vector<Rgba8>(1));
  return white;
}

Texture::Texture(Format format, int width, int height, std::string bytes)
    : format_(format), width_(width), height_(height), bytes_(std::move(bytes)) {}

bool Texture::PrepareAhead() const {
  if (format_ != Format::Png || levels_.valid() || taken_) return false;
  // The decoder's first use sets it up, which is not safe to do on two threads at once.
  [[maybe_unused]] static const int png = IMG_Init(IMG_INIT_PNG);
  levels_ = std::async(std::launch::async, [png = bytes_] { return MakeLevels(png); });
  return true;
}

std::vector<Bitmap> Texture::TakeLevels() const {
  taken_ = true;
  try {
    return levels_.valid() ? levels_.get() : MakeLevels(bytes_);
  } catch (const std::exception& error) {
    Console::Error(error.what());
    return std::vector<Bitmap>(kMipmapLevels, Bitmap{1, 1, {{255, 0, 255, 255}}});
  }
}

void Texture::SetPixels(std::span<const Rgba8> pixels) {
  if (format_ != Format::Color || pixels.size() != static_cast<size_t>(width_) * height_) {
    throw std::invalid_argument("the pixels do not fit the texture");
  }
  bytes_.assign(reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes());
  dirty_begin_ = 0;
  dirty_end_ = height_;
}

void Texture::SetCoverage(int x, int y, int width, std::span<const std::uint8_t> values) {
  const int height = static_cast<int>(values.size()) / width;
  if (format_ != Format::Coverage || x < 0 || y < 0 || x + width > width_ || y + height > height_) {
    throw std::invalid_argument("the block does not fit the texture");
  }
  for (int row = 0; row < height; ++row) {
    std::copy_n(&values[static_cast<size_t>(row) * width], width,
                &bytes_[static_cast<size_t>(y + row) * width_ + x]);
  }
  dirty_begin_ = dirty_begin_ < dirty_end_ ? std::min(dirty_begin_, y) : y;
  dirty_end_ = std::max(dirty_end_, y + height);
}

}  // namespace purlwick
