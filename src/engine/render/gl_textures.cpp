#include "engine/render/gl_textures.h"

#include <GLES3/gl3.h>

#include <cstring>

namespace purlwick {
namespace {

// PNG textures that are decoded side by side while the first of a frame's new ones is uploaded.
constexpr size_t kPreparedAhead = 3;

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

void GlTextures::PrepareNew(const DrawList& list) {
  for (const DrawList::Batch& batch : list.Batches()) {
    const Texture* texture = batch.state.texture;
    if (texture->format_ == Texture::Format::Png && !names_.contains(texture->identity_) &&
        std::ranges::find(upcoming_, texture) == upcoming_.end()) {
      upcoming_.push_back(texture);
    }
  }
  PrepareNext();
}

void GlTextures::PrepareNext() {
  while (!upcoming_.empty() && preparing_.size() < kPreparedAhead) {
    const Texture* texture = upcoming_.front();
    upcoming_.erase(upcoming_.begin());
    if (texture->PrepareAhead()) preparing_.push_back(texture);
  }
}

void GlTextures::EndFrame() {
  upcoming_.clear();
  preparing_.clear();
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
    case Texture::Format::Png: {
      const std::vector<Bitmap> levels = texture.TakeLevels();
      std::erase(preparing_, &texture);
      PrepareNext();
      // Storage for exactly these levels, made once: a driver that is given level 0 alone may allot it
      // for one level and move everything when the next comes.
      glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels.size()), GL_RGBA8, levels[0].width,
                     levels[0].height);
      for (size_t level = 0; level < levels.size(); ++level) {
        const Bitmap& bitmap = levels[level];
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, bitmap.width, bitmap.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, bitmap.pixels.data());
      }
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
      // Blending two levels would double the cost of a pixel drawn in software.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
      break;
    }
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
