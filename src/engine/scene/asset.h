// Assets are shared, decoded content. A type becomes loadable by deriving from Asset and having
//   static std::shared_ptr<T> Decode(const AssetData& data);   // throws on bad bytes
// An asset keeps the assets it uses alive, so they outlast the handle they were loaded through.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/record.h"

namespace purlwick {

class Asset {
 public:
  virtual ~Asset() = default;

  // The address's last segment without its extension.
  std::string_view Name() const;

  // Empty for an asset made at run time.
  std::string address;
};

struct AssetData;
class AssetSource;

// One object per type: compare addresses.
struct AssetType {
  template <class T>
  static const AssetType& Of() {
    static const AssetType type{
        TypeName<T>(), [](const AssetData& data) -> std::shared_ptr<Asset> { return T::Decode(data); }};
    return type;
  }

  // Decodes and sets the address. Throws AssetDecodeError.
  std::shared_ptr<Asset> Decode(std::string_view address, std::string_view bytes, AssetSource& source) const;
  // The same, from bytes read for it alone, which a decoder that keeps them takes rather than copies, and
  // where they were parsed already, their document, which a decoder that parses them takes instead.
  std::shared_ptr<Asset> DecodeOwned(std::string_view address, std::string bytes, AssetSource& source,
                                     Json* document = nullptr) const;

  std::string name;
  std::shared_ptr<Asset> (*decode)(const AssetData& data);
};

class AssetDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An asset as the game ships it, beside the downloaded version of its content that is in use.
struct BuiltinCopy {
  // Null where there is none to try.
  std::shared_ptr<Asset> asset;
  // Where there is none: the version in use alone brings the asset, since the game ships none, or ships it
  // in a bundle that is downloaded when it is needed and is not on the device. Otherwise the asset in use is
  // the game's own: no other version is in use, or it holds the asset as the game ships it.
  bool only_downloaded = false;
};

// Where a decoder gets the assets that its own refers to.
class AssetSource {
 public:
  virtual ~AssetSource() = default;

  // Loads at once; never null. Throws when the address is unknown or its bytes are not of that type.
  virtual std::shared_ptr<Asset> Load(const AssetType& type, std::string_view address) = 0;

  // A leading "@" is dropped.
  template <class T>
  std::shared_ptr<T> Load(std::string_view address) {
    if (address.starts_with('@')) address.remove_prefix(1);
    return std::static_pointer_cast<T>(Load(AssetType::Of<T>(), address));
  }
};

// Reads authored content strictly, loading "@address" into std::shared_ptr<SomeAsset> fields.
class AssetReader : public JsonReader {
 public:
  explicit AssetReader(AssetSource& source) : JsonReader(kAuthoredContent), source(source) {}

  static std::shared_ptr<Asset> ReadAsset(const Json& json, const AssetType& type, JsonReader& reader);

  AssetSource& source;
};

// Valid only during Decode.
struct AssetData {
  template <class T>
  std::shared_ptr<T> Load(std::string_view other) const {
    return source.Load<T>(other);
  }
  // Parses the bytes as JSON into a record.
  template <class T>
  void Read(T& record) const {
    AssetReader(source).Read(Document(), record);
  }
  // The bytes as JSON: the document parsed ahead where there is one, taken, so once a decode.
  Json Document() const;

  std::string_view address;
  std::string_view bytes;
  AssetSource& source;
  // The bytes themselves where they were read for this decode alone: a decoder that keeps them may take
  // them, as its last use of `bytes`. Null where the source keeps them.
  std::string* owned = nullptr;
  // The bytes parsed as JSON, where the source read them ahead; null where it did not, or they are no JSON.
  Json* document = nullptr;
};

// Any file, as it is.
class TextAsset : public Asset {
 public:
  static std::shared_ptr<TextAsset> Decode(const AssetData& data);

  std::string text;
};

template <std::derived_from<Asset> T>
struct JsonCodec<std::shared_ptr<T>> {
  static void Read(const Json& json, std::shared_ptr<T>& asset, JsonReader& reader) {
    asset = std::static_pointer_cast<T>(
        AssetReader::ReadAsset(json, AssetType::Of<std::remove_const_t<T>>(), reader));
  }
  static Json Write(const std::shared_ptr<T>& asset) { return asset ? Json("@" + asset->address) : Json(); }
};

}  // namespace purlwick
