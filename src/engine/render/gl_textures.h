// The device's copies of textures, made when first bound and dropped when the texture has gone.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace purlwick {

class GlTextures {
 public:
  ~GlTextures();

  // Before a frame is drawn: has the PNG textures that it draws for the first time decoded on other
  // threads, a few at a time, so that they are ready when bound.
  void PrepareNew(const DrawList& list);
  void Bind(const Texture& texture);
  // After the frame: forgets the textures that it drew, which may go with the next.
  void EndFrame();
  void DropUnused();

 private:
  void PrepareNext();
  void Upload(const Texture& texture);
  void UploadChanges(const Texture& texture);

  std::map<std::weak_ptr<const char>, unsigned, std::owner_less<>> names_;
  // Within a frame: PNG textures to be decoded, and those being decoded.
  std::vector<const Texture*> upcoming_;
  std::vector<const Texture*> preparing_;
};

}  // namespace purlwick
