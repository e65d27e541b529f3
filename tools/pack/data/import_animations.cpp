// Clips, skeletons, particles, timelines, materials and tiles: "<path>.<kind>.json" becomes "<path>.<kind>".
#include <nlohmann/json.hpp>
#include <optional>

#include "importers.h"
#include "json_source.h"

namespace purlwick::pack {
namespace {

using Skin = std::map<std::string, std::string>;

// A skeleton's addresses may hold {variables}, which each skin fills in. Tiles have the one, {layer}.
struct Wardrobe {
  std::vector<Reference> patterns;
  std::vector<Skin> skins;
};

bool IsPattern(const Reference& reference) { return reference.name.find('{') != std::string::npos; }

// Gathers from the skeleton and from those it includes.
void Gather(const Build& build, const std::string& address, std::set<std::string>& seen, Wardrobe& wardrobe) {
  const SourceFile file = build.File("animations/" + address + ".json");
  // seen keeps skeletons that include one another from recursing without end. A missing file is
  // passed over, because the plain reference to it stays in the asset for Build::CheckReferences
  // to report.
  if (!seen.insert(address).second || !std::filesystem::exists(file.path)) return;
  for (const Reference& reference : ReadJsonAsset(file, address).references) {
    if (IsPattern(reference)) {
      wardrobe.patterns.push_back(reference);
    } else if (reference.name.ends_with(".skeleton") || reference.name.ends_with(".tiles")) {
      Gather(build, reference.name, seen, wardrobe);
    }
  }
  const auto skeleton = ReadJsonTree(file);
  // A layer becomes a skin with that one variable, so {layer} is filled even without a list of
  // skins.
  if (skeleton.contains("layer")) wardrobe.skins.push_back({{"layer", skeleton["layer"]}});
  if (!skeleton.contains("skins")) return;
  for (const auto& values : skeleton["skins"]) {
    Skin& skin = wardrobe.skins.emplace_back();
    for (const auto& [variable, value] : values.items()) {
      // Other values are left out, so a pattern that needs one gives no address for this skin.
      if (value.is_string()) skin[variable] = value;
    }
  }
}

// Nothing when the skin lacks one of the variables.
std::optional<std::string> Fill(std::string pattern, const Skin& skin) {
  // Goes from the last brace to the first. With layer as ground and size as big,
  // {layer}_{size}.png becomes {layer}_big.png, then ground_big.png.
  for (auto open = pattern.rfind('{'); open != std::string::npos;) {
    const auto close = pattern.find('}', open);
    const auto value = skin.find(pattern.substr(open + 1, close - open - 1));
    if (close == std::string::npos || value == skin.end()) return std::nullopt;
    pattern.replace(open, close - open + 1, value->second);
    // At 0 there is nothing to the left, and open - 1 would wrap round and search the whole string
    // again.
    open = open == 0 ? std::string::npos : pattern.rfind('{', open - 1);
  }
  return pattern;
}

void ExpandSkins(const Build& build, PackedAsset& skeleton) {
  Wardrobe wardrobe;
  std::set<std::string> seen;
  // Every pattern found, included skeletons' among them, is tried with every skin: two patterns
  // and three skins add up to six references.
  Gather(build, skeleton.address, seen, wardrobe);
  // A name with braces is no real address and would be reported as a missing asset.
  std::erase_if(skeleton.references, IsPattern);
  for (const Reference& pattern : wardrobe.patterns) {
    for (const Skin& skin : wardrobe.skins) {
      // Keeps the pattern's place, so an asset missing for one skin is reported where the pattern
      // is written.
      if (auto address = Fill(pattern.name, skin)) skeleton.references.push_back({*address, pattern.place});
    }
  }
}

}  // namespace

void ImportAnimations(Build& build) {
  static const std::set<std::string> kinds = {".clips",    ".skeleton", ".particles",
                                              ".timeline", ".material", ".tiles"};
  build.ForEach(build.Files("animations"), [&](const SourceFile& file) {
    PackedAsset asset = ReadJsonAsset(file, file.Stem(".json"));
    // hero/run.clips.json has the address hero/run.clips, whose extension .clips is the kind.
    const std::string kind = std::filesystem::path(asset.address).extension().string();
    if (!kinds.contains(kind)) {
      throw ContentError(file.At(),
                         "expected <name>.<clips|skeleton|particles|timeline|material|tiles>.json");
    }
    // Included skeletons are read from their files, not from the build's assets, so the order in
    // which threads import them does not matter.
    if (kind == ".skeleton" || kind == ".tiles") ExpandSkins(build, asset);
    build.Add(std::move(asset));
  });
}

}  // namespace purlwick::pack
