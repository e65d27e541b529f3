#include "engine/render/gl_textures.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "base/console.h"

namespace purlwick {
namespace {

// As deep as the gutters between sprites allow.
constexpr int kLastMipmapLevel = 2;

void UploadPremultiplied(Bitmap bitmap) {
  for (Rgba8& pixel : bitmap.pixels) {
    if (pixel.a == 255) continue;
    pixel.r = static_cast<std::uint8_t>((pixel.r * pixel.a + 127) / 255);
    pixel.g = static_cast<std::uint8_t>((pixel.g * pixel.a + 127) / 255);
    pixel.b = static_cast<std::uint8_t>((pixel.b * pixel.a + 127) / 255);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               bitmap.pixels.data());
}

Bitmap DecodeOrMagenta(std::string_view png) {
  try {
    return Bitmap::FromPng(png);
  } catch (const std::exception& error) {
    Console::Error(error.what());
    return {1, 1, {{255, 0, 255, 255}}};
  }
}

}  // namespace

GlTextures::~GlTextures() {
  for (const auto& [identity, name] : names_) glDeleteTextures(1, &name);
}

void GlTextures::Bind(const Texture& texture) {
  if (const auto found = names_.find(texture.identity_); found != names_.end()) {
    glBindTexture(GL_TEXTURE_2D, found->second);
    if (texture.dirty_begin_ < texture.dirty_end_) UploadChanges(texture);
  } else {
    GLuint name = 0;
    glGenTextures(1, &name);
    names_.emplace(texture.identity_, name);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint wrap = texture.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Upload(texture);
  }
  texture.dirty_begin_ = texture.dirty_end_ = 0;
}

void GlTextures::DropUnused() {
  std::erase_if(names_, [](const auto& entry) {
    if (!entry.first.expired()) return false;
    glDeleteTextures(1, &entry.second);
    return true;
  });
}

void GlTextures::Upload(const Texture& texture) {
  switch (texture.format_) {
    case Texture::Format::Png:
      UploadPremultiplied(DecodeOrMagenta(texture.bytes_));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLastMipmapLevel);
      // Blending two levels would double the cost of a pixel drawn in software.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
      glGenerateMipmap(GL_TEXTURE_2D);
      break;
    case Texture::Format::Color: {
      Bitmap bitmap{texture.width_, texture.height_,
                    std::vector<Rgba8>(texture.bytes_.size() / sizeof(Rgba8))};
      std::memcpy(bitmap.pixels.data(), texture.bytes_.data(), texture.bytes_.size());
      UploadPremultiplied(std::move(bitmap));
      break;
    }
    case Texture::Format::Coverage:
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width_, texture.height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                   texture.bytes_.data());
      break;
  }
}

void GlTextures::UploadChanges(const Texture& texture) {
  if (texture.format_ != Texture::Format::Coverage) return Upload(texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.dirty_begin_, texture.width_,
                  texture.dirty_end_ - texture.dirty_begin_, GL_RED, GL_UNSIGNED_BYTE,
                  &texture.bytes_[static_cast<size_t>(texture.dirty_begin_) * texture.width_]);
}

}  // namespace purlwick
