/*
 * Converts between SVG, pixels in memory and PNG. Rasterize lets cairo draw directly into an
 * image's own buffer and then rewrites each word in place, because cairo's premultiplied ARGB is
 * not the layout the rest of the code expects. The PNG functions work on the straight RGBA that
 * results, and report libpng's failures as exceptions.
 */
#include "art/image.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace purlwick::pack {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are handled as 32-bit words");

// From cairo's premultiplied ARGB word to straight RGBA bytes.
std::uint32_t Straighten(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  // A fully transparent pixel has no colour to recover, and would divide by zero below.
  if (alpha == 0) return 0;
  const auto channel = [&](int shift) {
    // Half of alpha is added to round to nearest: a channel of 64 under alpha 128 gives 16384 /
    // 128 = 128. The minimum keeps a channel above its alpha from spilling into the next byte.
    return std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha);
  };
  // Red moves from bit 16 to bit 0, so that on a little-endian machine the bytes lie in memory as
  // R, G, B, A.
  return channel(16) | channel(8) << 8 | channel(0) << 16 | alpha << 24;
}

}  // namespace

Image Image::FromPng(std::string_view png) {
  png_image header{.version = PNG_IMAGE_VERSION};
  if (png_image_begin_read_from_memory(&header, png.data(), png.size())) {
    // Set after the header is read, which fills in the file's own format, and before the pixels
    // are, so that libpng converts them to RGBA.
    header.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    if (png_image_finish_read(&header, nullptr, image.pixels.data(), 0, nullptr)) return image;
  }
  throw std::runtime_error(std::string("a cached picture is damaged; delete the cache: ") + header.message);
}

std::string Image::ToPng() const {
  png_image header{.version = PNG_IMAGE_VERSION,
                   .width = static_cast<png_uint_32>(width),
                   .height = static_cast<png_uint_32>(height),
                   .format = PNG_FORMAT_RGBA,
                   .flags = PNG_IMAGE_FLAG_FAST};
  // An upper bound for the buffer. The write replaces it with the length used, and the rest is cut
  // off.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
  std::string png(size, '\0');
  if (!png_image_write_to_memory(&header, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(header.message);
  }
  return png.substr(0, size);
}

void Draw(const SpriteSource& sprite, cairo_t* canvas) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(sprite.svg.data()), sprite.svg.size(),
                                &error),
      g_object_unref);
  const RsvgRectangle viewport{0, 0, static_cast<double>(sprite.width), static_cast<double>(sprite.height)};
  if (svg && rsvg_handle_render_document(svg.get(), canvas, &viewport, &error)) return;
  // Copied before the error that owns the text is freed.
  const std::string message = error ? error->message : "unknown error";
  g_clear_error(&error);
  throw ContentError(sprite.place, "cannot draw " + sprite.name + ": " + message);
}

Image Rasterize(const SpriteSource& sprite) {
  // The pixels start as zeros, a transparent canvas.
  Image image(sprite.width, sprite.height);
  {
    // The surface borrows the image's pixels, with rows of width * 4 bytes and no padding. The
    // block ends both cairo objects before the pixels are rewritten.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(surface.get()),
                                                                    cairo_destroy);
    Draw(sprite, canvas.get());
    // Makes cairo finish any pending drawing before the buffer is read directly.
    cairo_surface_flush(surface.get());
  }
  std::ranges::transform(image.pixels, image.pixels.begin(), Straighten);
  return image;
}

}  // namespace purlwick::pack
