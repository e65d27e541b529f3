// The device's copies of textures, made when first bound and dropped when the texture has gone.
#pragma once

#include <map>
#include <memory>

#include "engine/render/texture.h"

namespace purlwick {

class GlTextures {
 public:
  ~GlTextures();

  void Bind(const Texture& texture);
  void DropUnused();

 private:
  static void Upload(const Texture& texture);
  static void UploadChanges(const Texture& texture);

  std::map<std::weak_ptr<const char>, unsigned, std::owner_less<>> names_;
};

}  // namespace purlwick
