/*
 * Divides the build's assets into two packages of bundles and fills a manifest for each.
 * MakePackages finds one rule for each asset and groups assets by package, folder and tags; Bundle
 * joins the bytes of a group and works out which other bundles it needs. CheckTargets comes last
 * because it looks up the profile's targets in the finished manifests. A bad reference or target
 * is reported to the build and the work goes on, while a malformed profile throws. Assets and
 * groups are both kept in sorted maps, so the order of the bundles does not depend on the order of
 * import.
 */
#include "bundler.h"

#include <nlohmann/json.hpp>

#include "engine/packages/sha256.h"
#include "json_source.h"

namespace purlwick::pack {
namespace {

using Tree = nlohmann::ordered_json;

// The position is also the index into the groups and the returned array, so the order must stay
// App, Shared.
constexpr std::array<std::string_view, 2> kPackageKinds = {"App", "Shared"};
constexpr std::array<std::string_view, 3> kDeliveryModes = {kBuiltinTag, "RemoteAuto", "RemoteOnDemand"};
constexpr std::array<std::string_view, 2> kTargetTypes = {"Address", "AssetTag"};
constexpr std::size_t kVersionDigits = 12;

struct Rule {
  std::string path;
  std::size_t package = 0;
  // The first tag is the delivery mode; ReadRules may add the record's own tag after it.
  std::vector<std::string> tags = {kBuiltinTag};
};

struct BundleKey {
  // Tags belong to a whole bundle, so assets of one folder with different tags go into separate
  // bundles.
  std::string folder;
  std::vector<std::string> tags;
  auto operator<=>(const BundleKey&) const = default;
};

using Groups = std::map<BundleKey, std::vector<const PackedAsset*>>;

// The index of a member's value among the names it may have.
std::size_t Choice(const SourceFile& file, const Tree& record, const char* member,
                   std::span<const std::string_view> names) {
  // A record without the member gets the first name, so the first entry of each list is its
  // default.
  const std::string name = record.value(member, std::string(names[0]));
  const auto found = std::ranges::find(names, name);
  if (found == names.end())
    throw ContentError(PlaceOfText(file, name), "\"" + name + "\" is not a " + member);
  return found - names.begin();
}

std::vector<Rule> ReadRules(const SourceFile& file, const Tree& profile) {
  std::vector<Rule> rules;
  for (const Tree& record : profile.at("ResourceRules")) {
    Rule& rule =
        rules.emplace_back(record.at("CollectPath"), Choice(file, record, "PackageKind", kPackageKinds));
    rule.tags[0] = kDeliveryModes[Choice(file, record, "DeliveryMode", kDeliveryModes)];
    const std::string tag = record.value("AssetTag", "");
    // A tag equal to the delivery mode would only stand in the list twice.
    if (tag.empty() || tag == rule.tags[0]) continue;
    if (!IsSafePathSegment(tag))
      throw ContentError(PlaceOfText(file, tag), "a tag is letters, digits, - . and _");
    rule.tags.push_back(tag);
  }
  return rules;
}

// The rule with the longest path that is the address or a folder above it.
Rule RuleFor(const std::string& address, const std::vector<Rule>& rules) {
  // An asset that no rule covers keeps these defaults: the App package and the Builtin tag.
  Rule best;
  for (const Rule& rule : rules) {
    // The slash keeps a rule for UI/Shop from covering UI/Shopkeeper/a.png.
    const bool covers = address == rule.path || address.starts_with(rule.path + "/");
    // With rules for UI and UI/Shop, UI/Shop/a.png takes the second. Of two rules with the same
    // path, the first stays.
    if (covers && rule.path.size() > best.path.size()) best = rule;
  }
  return best;
}

// Art/UI-2 becomes art_ui_2.
std::string BundleName(std::string folder) {
  for (char& c : folder)
    c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
  return folder.empty() ? "root" : folder;
}

Package Bundle(Build& build, std::string_view kind, const Groups& groups) {
  // Filled for every group before the first bundle is made, because an asset may refer to one in a
  // later bundle. The index matches the second loop, which walks the groups in the same order.
  std::map<std::string_view, int> bundle_of;
  for (int index = 0; const auto& [key, assets] : groups) {
    for (const PackedAsset* asset : assets) bundle_of[asset->address] = index;
    ++index;
  }
  Package package;
  package.manifest.package = std::string(kind) + "Package";
  for (const auto& [key, assets] : groups) {
    std::set<int> needs;
    std::string bytes;
    for (const PackedAsset* asset : assets) {
      bytes += asset->bytes;
      for (const Reference& used : asset->references) {
        if (const auto other = bundle_of.find(used.name); other != bundle_of.end()) {
          needs.insert(other->second);
        } else {
          // bundle_of knows only this package, so a reference into the other one ends up here.
          build.Report({used.place, '"' + used.name + "\" is not in " + package.manifest.package});
        }
      }
    }
    // This bundle is not yet in the list, so the list's size is its own index, and a bundle should
    // not name itself as a need.
    needs.erase(static_cast<int>(package.bundles.size()));
    package.manifest.AddBundle(
        {BundleName(key.folder), std::ssize(bytes), Sha256(bytes), key.tags, {needs.begin(), needs.end()}});
    // AddAsset is given neither bundle nor offset, so the assets follow their bundle directly, in
    // the order in which their bytes were joined.
    for (const PackedAsset* asset : assets)
      package.manifest.AddAsset(asset->address, std::ssize(asset->bytes));
    package.bundles.push_back(std::move(bytes));
  }
  package.manifest.version = Sha256(package.manifest.ToText()).substr(0, kVersionDigits);
  return package;
}

// A feature that needs something no package holds would stay shut for ever.
void CheckTargets(Build& build, const SourceFile& file, const Tree& profile,
                  const std::array<Package, 2>& packages) {
  // The record names the package to search, so a target that exists only in the other package is
  // reported too.
  const auto check = [&](const Tree& record, const std::string& value, bool is_tag) {
    const Manifest& manifest = packages[Choice(file, record, "PackageKind", kPackageKinds)].manifest;
    if (is_tag ? manifest.BundlesTagged(value).empty() : !manifest.Find(value)) {
      build.Report({PlaceOfText(file, value), manifest.package + " has nothing for \"" + value + '"'});
    }
  };
  for (const Tree& rule : profile.at("ResourceRules")) {
    // This list may be left out, whereas at() throws when ResourceRules or Features is missing.
    for (const Tree& address : rule.value("CriticalAssetAddresses", Tree::array()))
      check(rule, address, false);
  }
  for (const Tree& feature : profile.at("Features")) {
    for (const Tree& resource : feature.at("RequiredResources")) {
      // 1 is the index of AssetTag, so a resource without a TargetType is looked up as an address.
      check(resource, resource.at("Value"), Choice(file, resource, "TargetType", kTargetTypes) == 1);
    }
  }
}

}  // namespace

std::array<Package, 2> MakePackages(Build& build) {
  const SourceFile file = build.File(kProfileFile);
  try {
    const Tree profile = ReadJsonTree(file);
    const std::vector<Rule> rules = ReadRules(file, profile);
    std::array<Groups, 2> groups;
    for (const auto& [address, asset] : build.Assets()) {
      const Rule rule = RuleFor(address, rules);
      // The groups point into the build's own map, so its assets must stay in place until the
      // packages are made.
      groups[rule.package][{FolderOf(address), rule.tags}].push_back(&asset);
    }
    std::array packages = {Bundle(build, kPackageKinds[0], groups[0]),
                           Bundle(build, kPackageKinds[1], groups[1])};
    CheckTargets(build, file, profile, packages);
    return packages;
  } catch (const Tree::exception& error) {
    // The library's exception for a missing member or wrong type becomes an error on the profile.
    // A ContentError with a more exact place passes by this handler.
    throw ContentError(file.At(), error.what());
  }
}

}  // namespace purlwick::pack
