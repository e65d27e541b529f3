// Loads packed assets with the game's own decoders, which know much that the packer does not:
// members, components, bones, clips.
#pragma once

#include "engine/animation/clip_set.h"
#include "engine/animation/particle_effect.h"
#include "engine/animation/skeleton_data.h"
#include "engine/audio/audio.h"
#include "engine/packages/catalog.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"

namespace purlwick::test {

// What went wrong with each asset that `wanted` accepts. Components must be registered first.
inline std::vector<std::string> DecodeErrors(Catalog& catalog,
                                             const std::function<bool(std::string_view)>& wanted) {
  const std::map<std::string, const AssetType*> types = {
      {".png", &AssetType::Of<Sprite>()},        {".spriteatlas", &AssetType::Of<SpriteAtlas>()},
      {".texture", &AssetType::Of<Texture>()},   {".template", &AssetType::Of<Template>()},
      {".clips", &AssetType::Of<ClipSet>()},     {".skeleton", &AssetType::Of<SkeletonData>()},
      {".timeline", &AssetType::Of<Timeline>()}, {".particles", &AssetType::Of<ParticleEffect>()},
      {".material", &AssetType::Of<Material>()}, {".frag", &AssetType::Of<Shader>()},
      {".ogg", &AssetType::Of<AudioClip>()},     {".wav", &AssetType::Of<AudioClip>()},
      {".mp3", &AssetType::Of<AudioClip>()},     {".json", &AssetType::Of<TextAsset>()},
      {".tiles", &AssetType::Of<TextAsset>()},  // read in full by the templates that use them
      {".txt", &AssetType::Of<TextAsset>()},
  };
  std::vector<std::string> errors;
  // Held, so that what many refer to is decoded once.
  std::vector<std::shared_ptr<Asset>> loaded;
  for (const AssetInfo& asset : catalog.Contents().Assets()) {
    if (!wanted(asset.address)) continue;
    try {
      loaded.push_back(
          catalog.Load(*types.at(std::filesystem::path(asset.address).extension()), asset.address));
    } catch (const std::exception& error) {
      errors.push_back(asset.address + ": " + error.what());
    }
  }
  return errors;
}

}  // namespace purlwick::test
