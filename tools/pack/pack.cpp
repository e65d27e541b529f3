/*
 * Runs the importers into one Build, checks what they refer to, makes the app package and the
 * shared package, and writes them as built-in content, as server files, or not at all. Errors
 * gather in the Build, and the job stops before writing when importing, checking or packaging has
 * reported one. The pair of packages is always passed with the app first and the shared one
 * second, and several functions rely on that order.
 */
#include "pack.h"

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <numeric>

#include "bundler.h"
#include "engine/packages/sha256.h"
#include "importers.h"
#include "json_source.h"

namespace purlwick::pack {
namespace {

namespace fs = std::filesystem;
using Tree = nlohmann::ordered_json;

// Writes files into one folder, leaving alone those that are already right.
class Folder {
 public:
  explicit Folder(fs::path path) : path_(std::move(path)) {}

  // The name is remembered even when the file is already right, because RemoveTheRest deletes what
  // was not put here. Skipping the write leaves the file's modification time alone.
  void Put(const std::string& name, std::string_view bytes) {
    kept_.insert(name);
    if (!fs::exists(path_ / name) || ReadWhole(path_ / name) != bytes) WriteWhole(path_ / name, bytes);
  }

  // The version file goes last, so that a reader never learns of a version that is not whole.
  void Put(const Package& package, std::span<const int> bundles) {
    const Manifest& manifest = package.manifest;
    // An index must stand for the same bundle in the manifest's list and in the package's bytes.
    for (const int bundle : bundles) Put(manifest.Bundles()[bundle].FileName(), package.bundles[bundle]);
    const std::string text = manifest.ToText();
    Put(ManifestFileName(manifest.package, manifest.version), text);
    // The hash is of the manifest's text, the very bytes written just before, and not of the
    // bundles.
    Put(HashFileName(manifest.package, manifest.version), Sha256(text));
    Put(VersionFileName(manifest.package), manifest.version);
  }

  // Call it after the last Put, on a folder that exists: listing a missing one throws.
  void RemoveTheRest() const {
    for (const auto& entry : fs::directory_iterator(path_)) {
      if (!kept_.contains(entry.path().filename().string())) fs::remove(entry.path());
    }
  }

 private:
  fs::path path_;
  std::set<std::string> kept_;
};

std::vector<int> AllBundles(const Package& package) {
  std::vector<int> all(package.bundles.size());
  std::iota(all.begin(), all.end(), 0);
  return all;
}

// Empty unless the builder names a time, so that the same sources give the same bytes.
std::string BuildTime() {
  // Seconds since the start of 1970 in UTC: 86400 gives "1970-01-02T00:00:00Z".
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch) return "";
  const std::time_t time = std::atoll(epoch);
  char text[32];
  return {text, std::strftime(text, sizeof text, "%FT%TZ", std::gmtime(&time))};
}

Tree ReleaseConfig(const Build& build, const PackOptions& options, const std::array<Package, 2>& packages) {
  const SourceFile file =
      options.release.empty() ? build.File("release.json") : SourceFile::Of(options.release);
  const Tree settings = ReadJsonTree(file);
  try {
    return {{"schemaVersion", 2},
            {"remoteEnabled", settings.at("remoteEnabled").get<bool>()},
            {"cleanBuild", false},
            {"appVersion", options.app_version},
            {"environment", settings.at("environment").get<std::string>()},
            {"platform", "Linux"},
            {"fileNameStyle", "BundleName_HashName"},
            {"primaryCdnBaseUrl", settings.value("primaryCdnBaseUrl", "")},
            {"fallbackCdnBaseUrl", settings.value("fallbackCdnBaseUrl", "")},
            {"appBuiltinPackageVersion", packages[0].manifest.version},
            {"sharedBuiltinPackageVersion", packages[1].manifest.version},
            {"builtAtUtc", BuildTime()}};
  } catch (const Tree::exception& error) {
    // As a content error, a missing or mistyped setting is listed by Pack with its file, instead
    // of ending in main's general handler.
    throw ContentError(file.At(), error.what());
  }
}

void WriteBuiltin(const Build& build, const PackOptions& options, const std::array<Package, 2>& packages) {
  // Comes first, so that a bad release file stops the job before anything is written here.
  const Tree release = ReleaseConfig(build, options, packages);
  // host.json may be absent. It goes through the JSON reader for the checks, and its own bytes are
  // written.
  if (const SourceFile host = build.File("host.json"); fs::exists(host.path)) {
    Folder(options.output).Put(host.name, ReadJsonAsset(host, "").bytes);
  }
  // The pages that the privacy and terms links open, which the browser reads from the disk.
  Folder legal(options.output / "legal");
  for (const SourceFile& page : build.Files("legal")) legal.Put(page.name, page.Read());
  // Without pages the folder may not exist, and listing it would throw. If it is left from an
  // earlier run, its old pages go.
  if (fs::exists(options.output / "legal")) legal.RemoveTheRest();
  // The game shows these two before any package is up.
  for (const std::string name : {"splash.png", "window_icon.png"}) {
    const auto picture = build.Assets().find("Launch/" + name);
    if (picture != build.Assets().end()) Folder(options.output).Put(name, picture->second.bytes);
  }
  Folder(options.output / "Resources").Put("ResourceHotUpdateProfile.json", build.File(kProfileFile).Read());
  for (const Package& package : packages) {
    const Manifest& manifest = package.manifest;
    Folder folder(options.output / kPackagesFolder / manifest.package);
    // Without a server there is nowhere else to get the rest from.
    const bool remote = release["remoteEnabled"];
    // The manifest is written whole in both cases, so with a server the game still learns of the
    // bundles left out here.
    folder.Put(package,
               remote ? manifest.WithDependencies(manifest.BundlesTagged(kBuiltinTag)) : AllBundles(package));
    // The settings go beside the app package alone, and before the cleanup, which would otherwise
    // delete them.
    if (&package == &packages[0]) folder.Put("resource_release.json", release.dump(2) + "\n");
    folder.RemoveTheRest();
  }
}

// Earlier versions stay: installed games may still be running on them.
void Publish(const PackOptions& options, const std::array<Package, 2>& packages) {
  const auto& [app, shared] = packages;
  const fs::path root = options.publish / "v1";
  // The app package gets a folder for the game version, while the shared package has one folder
  // for all game versions.
  Folder(root / app.manifest.package / options.app_version).Put(app, AllBundles(app));
  Folder(root / shared.manifest.package).Put(shared, AllBundles(shared));
}

std::string Summary(const std::array<Package, 2>& packages) {
  std::string summary;
  for (const Package& package : packages) {
    std::size_t bytes = 0;
    for (const std::string& bundle : package.bundles) bytes += bundle.size();
    // Sizes round up to whole KiB: 1025 bytes show as 2.
    summary += package.manifest.package + " " + package.manifest.version + ": " +
               std::to_string(package.manifest.Assets().size()) + " assets, " +
               std::to_string((bytes + 1023) / 1024) + " KiB\n";
  }
  return summary;
}

// Gives an empty summary when it stops early; the errors stay in the build, where Pack picks them
// up.
std::string Run(Build& build, const PackOptions& options) {
  build.ForEach(kImporters, [&](auto import) { import(build); });
  // A file that failed to import would be reported again by everything that uses it.
  if (build.Errors().empty()) build.CheckReferences();
  if (!build.Errors().empty()) return "";
  const auto packages = MakePackages(build);
  if (!build.Errors().empty()) return "";
  if (!options.output.empty()) WriteBuiltin(build, options, packages);
  if (!options.publish.empty()) Publish(options, packages);
  return Summary(packages);
}

}  // namespace

PackResult Pack(const PackOptions& options) {
  Build build(options.content, options.cache);
  PackResult result;
  try {
    result.summary = Run(build, options);
  } catch (const ContentError& error) {
    // Joins the errors reported earlier, so that one run lists them together. Other exceptions
    // pass on to the caller.
    build.Report(error);
  }
  result.errors.assign(build.Errors().begin(), build.Errors().end());
  return result;
}

}  // namespace purlwick::pack
