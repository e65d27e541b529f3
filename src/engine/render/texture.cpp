#include "engine/render/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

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

}  // namespace

Rgba8 Rgba8::From(Color color) {
  const auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Bitmap Bitmap::FromPng(std::string_view bytes) {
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
