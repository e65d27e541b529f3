// Assets decoded from text that a test supplies.
#pragma once

#include <map>
#include <string>

#include "engine/scene/asset.h"

namespace purlwick::test {

// Decodes a text from files when it is first loaded as a given type, and returns that same asset
// on later loads, even if the text has changed since.
class MemoryAssets : public AssetSource {
 public:
  using AssetSource::Load;
  std::shared_ptr<Asset> Load(const AssetType& type, std::string_view address) override {
    const auto file = files.find(std::string(address));
    if (file == files.end()) throw AssetDecodeError("no asset " + std::string(address));
    // The type is part of the key, so one address loaded as two types gives two assets. If
    // decoding throws, the slot stays null and the next Load tries again.
    std::shared_ptr<Asset>& asset = loaded_[type.name + file->first];
    if (!asset) asset = type.Decode(address, file->second, *this);
    return asset;
  }

  // Adds a file and loads it.
  template <class T>
  std::shared_ptr<T> Make(std::string text) {
    const std::string address = "Asset" + std::to_string(files.size());
    files[address] = std::move(text);
    return Load<T>(address);
  }

  std::map<std::string, std::string> files;

 private:
  std::map<std::string, std::shared_ptr<Asset>> loaded_;
};

}  // namespace purlwick::test
