/*
 * Reads and writes the text form of a manifest: a header line, then each bundle line followed by
 * the lines of its assets. Parse builds through AddBundle and AddAsset, so an asset's bundle and
 * offset follow from its position and never appear in the text. Lookups then work on indices into
 * the two vectors, with a map from address to asset.
 */
#include "engine/packages/manifest.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace purlwick {
namespace {

constexpr std::string_view kSignature = "purlwick-manifest-1";
// Exclusive, so the largest count is 2147483647: bundle indices read from the text fit an int, and
// adding two sizes cannot overflow 64 bits.
constexpr std::int64_t kMaxBundleBytes = std::int64_t{1} << 31;

void Require(bool condition, const char* problem) {
  if (!condition) throw std::runtime_error(std::string("bad manifest: ") + problem);
}

// Removes the text up to the next separator from `rest` and returns it.
std::string_view Next(std::string_view& rest, char separator) {
  const std::size_t end = std::min(rest.find(separator), rest.size());
  const std::string_view field = rest.substr(0, end);
  // Without a separator the whole rest is the field: "a,b" gives a and leaves b, then gives b and
  // leaves nothing. The min keeps the cut within the text.
  rest.remove_prefix(std::min(end + 1, rest.size()));
  return field;
}

std::int64_t Count(std::string_view text) {
  // from_chars leaves the value alone on an empty or overflowing text, so -1 stays and is refused.
  // On "12x" it stops at the x, which the pointer test refuses.
  std::int64_t value = -1;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  Require(result.ptr == text.data() + text.size() && value >= 0 && value < kMaxBundleBytes, "not a count");
  return value;
}

BundleInfo ParseBundle(std::string_view line) {
  BundleInfo bundle;
  bundle.name = Next(line, '\t');
  bundle.size = Count(Next(line, '\t'));
  bundle.hash = Next(line, '\t');
  Require(IsSafePathSegment(bundle.name) && IsSafePathSegment(bundle.hash), "unsafe bundle file name");
  for (auto tags = Next(line, '\t'); !tags.empty();) bundle.tags.emplace_back(Next(tags, ','));
  while (!line.empty()) bundle.dependencies.push_back(static_cast<int>(Count(Next(line, ','))));
  return bundle;
}

}  // namespace

std::string VersionFileName(std::string_view package) { return std::string(package) + ".version"; }

std::string HashFileName(std::string_view package, std::string_view version) {
  return std::string(package) + "_" + std::string(version) + ".hash";
}

std::string ManifestFileName(std::string_view package, std::string_view version) {
  return std::string(package) + "_" + std::string(version) + ".manifest";
}

bool IsSafePathSegment(std::string_view text) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
  };
  // Slashes are not among the allowed characters, and two dots in a row are refused anywhere:
  // "1..2" fails while "1.2" passes.
  return !text.empty() && text != "." && text.find("..") == std::string_view::npos &&
         std::ranges::all_of(text, allowed);
}

Manifest Manifest::Parse(std::string_view text) {
  Manifest manifest;
  std::string_view header = Next(text, '\n');
  Require(Next(header, '\t') == kSignature, "unknown format");
  manifest.package = Next(header, '\t');
  manifest.version = header;
  while (!text.empty()) {
    std::string_view line = Next(text, '\n');
    const std::string_view kind = Next(line, '\t');
    if (kind == "bundle") {
      manifest.AddBundle(ParseBundle(line));
    } else {
      Require(kind == "asset", "unknown line");
      const std::string_view address = Next(line, '\t');
      manifest.AddAsset(std::string(address), Count(line));
    }
  }
  // Checked only once all lines are read, as a bundle may depend on a later one.
  for (const BundleInfo& bundle : manifest.bundles_) {
    for (const int other : bundle.dependencies) {
      Require(other < std::ssize(manifest.bundles_), "dependency on a missing bundle");
    }
  }
  return manifest;
}

std::string Manifest::ToText() const {
  std::string text = std::string(kSignature) + '\t' + package + '\t' + version + '\n';
  // One iterator serves all bundles, since AddAsset keeps the assets in bundle order.
  auto asset = assets_.begin();
  for (int index = 0; const BundleInfo& bundle : bundles_) {
    text += "bundle\t" + bundle.name + '\t' + std::to_string(bundle.size) + '\t' + bundle.hash + '\t';
    // A tab at the end means that the list has just begun, so its first entry gets no comma.
    for (const std::string& tag : bundle.tags) text += (text.back() == '\t' ? "" : ",") + tag;
    text += '\t';
    for (const int other : bundle.dependencies)
      text += (text.back() == '\t' ? "" : ",") + std::to_string(other);
    text += '\n';
    for (; asset != assets_.end() && asset->bundle == index; ++asset) {
      text += "asset\t" + asset->address + '\t' + std::to_string(asset->size) + '\n';
    }
    ++index;
  }
  return text;
}

void Manifest::AddBundle(BundleInfo bundle) { bundles_.push_back(std::move(bundle)); }

void Manifest::AddAsset(std::string address, std::int64_t size) {
  Require(!bundles_.empty(), "asset outside any bundle");
  const int bundle = static_cast<int>(bundles_.size()) - 1;
  const bool first = assets_.empty() || assets_.back().bundle != bundle;
  // Assets lie end to end: sizes 10, 5 and 7 get the offsets 0, 10 and 15, and the next bundle
  // starts at 0 again.
  const std::int64_t offset = first ? 0 : assets_.back().offset + assets_.back().size;
  Require(offset + size <= bundles_.back().size, "asset beyond the end of its bundle");
  // The map copies the address and stores the index that the asset is about to have, so this must
  // come before the push, which moves the address away.
  Require(by_address_.emplace(address, assets_.size()).second, "repeated address");
  assets_.push_back({std::move(address), bundle, offset, size});
}

// The pointer leads into the vector, so adding another asset can make it invalid.
const AssetInfo* Manifest::Find(const std::string& address) const {
  const auto found = by_address_.find(address);
  return found == by_address_.end() ? nullptr : &assets_[found->second];
}

std::vector<int> Manifest::BundlesTagged(std::string_view tag) const {
  std::vector<int> tagged;
  for (int i = 0; i < std::ssize(bundles_); ++i) {
    if (std::ranges::find(bundles_[i].tags, tag) != bundles_[i].tags.end()) tagged.push_back(i);
  }
  return tagged;
}

std::vector<int> Manifest::WithDependencies(std::span<const int> bundles) const {
  std::vector<int> all;
  std::vector<bool> seen(bundles_.size());
  const auto add = [&](std::span<const int> more) {
    for (const int bundle : more) {
      if (!seen[bundle]) all.push_back(bundle);
      seen[bundle] = true;
    }
  };
  add(bundles);
  // The list is both result and queue: add lengthens it during the walk, hence an index and no
  // iterator. If 0 depends on 1, and 1 on 0 and 2, then {0} gives 0, 1, 2; the seen flags end the
  // cycle.
  for (std::size_t i = 0; i < all.size(); ++i) add(bundles_[all[i]].dependencies);
  return all;
}

}  // namespace purlwick
