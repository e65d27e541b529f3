/*
 * Turns an asset's bytes into a shared object that knows its address. Both decoding calls meet in
 * DecodeAt, where a std::exception from the type's decoder becomes an AssetDecodeError naming the
 * address. ReadAsset goes the other way round: it takes an address from JSON and asks the reader's
 * source to load it.
 */
#include "engine/scene/asset.h"

#include "base/format.h"

namespace purlwick {

std::string_view Asset::Name() const {
  // Without a slash, rfind gives npos and npos + 1 is 0, so the whole address is kept.
  const std::string_view file = std::string_view(address).substr(address.rfind('/') + 1);
  return file.substr(0, file.rfind('.'));
}

namespace {

std::shared_ptr<Asset> DecodeAt(const AssetType& type, const AssetData& data) {
  std::shared_ptr<Asset> asset;
  try {
    asset = type.decode(data);
  } catch (const std::exception& error) {
    throw AssetDecodeError(Format("{0}: {1}", data.address, error.what()));
  }
  if (!asset) throw AssetDecodeError(Format("{0} is no {1}", data.address, type.name));
  asset->address = data.address;
  return asset;
}

}  // namespace

std::shared_ptr<Asset> AssetType::Decode(std::string_view address, std::string_view bytes,
                                         AssetSource& source) const {
  return DecodeAt(*this, {address, bytes, source});
}

std::shared_ptr<Asset> AssetType::DecodeOwned(std::string_view address, std::string bytes,
                                              AssetSource& source, Json* document) const {
  // `bytes` and `owned` refer to the same local string: a decoder that moves it out must not read
  // the view afterwards.
  return DecodeAt(*this, {address, bytes, source, &bytes, document});
}

Json AssetData::Document() const { return document ? std::move(*document) : Json::Parse(bytes); }

std::shared_ptr<Asset> AssetReader::ReadAsset(const Json& json, const AssetType& type, JsonReader& reader) {
  if (json.IsNull()) return nullptr;
  auto* assets = dynamic_cast<AssetReader*>(&reader);
  if (!assets) throw JsonError("assets cannot be loaded from here");
  const std::string_view text = json.AsString();
  try {
    // The bool counts as 1 or 0 characters to skip, so "@a/b" and "a/b" load the same asset.
    return assets->source.Load(type, text.substr(text.starts_with('@')));
  } catch (const std::exception& error) {
    throw JsonError(error.what());
  }
}

std::shared_ptr<TextAsset> TextAsset::Decode(const AssetData& data) {
  auto asset = std::make_shared<TextAsset>();
  asset->text = data.owned ? std::move(*data.owned) : std::string(data.bytes);
  return asset;
}

}  // namespace purlwick
