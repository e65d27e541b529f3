/*
 * Takes a package from its built-in copy to an active catalog. Requests that return an operation
 * run as coroutines under Drive, which turns their end, exception or destruction into the
 * operation's result. Initialize must have opened the store before the others can work. The usual
 * path is then to ask for a version, find its manifest, download the bundles that are not on the
 * device, and activate the manifest, which replaces the catalog as its last step. Packages live in
 * one map for the whole process until they are destroyed together.
 */
#include "engine/packages/package.h"

#include <map>
#include <set>
#include <span>
#include <utility>

#include "base/console.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/strings.h"
#include "engine/packages/bundle_store.h"
#include "engine/packages/catalog.h"
#include "engine/packages/sha256.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBundles = "Bundles";
constexpr const char* kManifests = "Manifests";
constexpr std::int64_t kMaxVersionBytes = 128;
// The length of a SHA-256 digest in hexadecimal. Hash files may be two characters longer, which
// leaves room for a line end that Verified trims.
constexpr std::size_t kHashLength = 64;

Task<> Drive(std::shared_ptr<Operation> operation, Task<> work) {
  // Runs however the coroutine ends. After a normal end or an error the operation is already
  // finished and ignores this, so the text shows only when the routine was stopped midway.
  const Finally if_stopped([&] { operation->Finish("the package was destroyed"); });
  try {
    co_await work;
    operation->Finish();
  } catch (const std::exception& error) {
    operation->Finish(error.what());
  }
}

template <class Kind = Operation>
std::shared_ptr<Kind> Start(Owner package, Task<> work,
                            std::shared_ptr<Kind> operation = std::make_shared<Kind>()) {
  // The package owns the routine, while the caller and the coroutine share the operation, so it
  // can still be polled after the package is gone.
  StartRoutine(package, Drive(operation, std::move(work)));
  return operation;
}

// Throws std::runtime_error unless the text is the manifest that was asked for.
std::shared_ptr<const Manifest> Verified(std::string_view text, std::string_view hash,
                                         const std::string& package, const std::string& version) {
  // Compared before parsing, so a cut or altered text is reported as such and not as some odd line
  // in it.
  if (Sha256(text) != Trim(hash)) throw std::runtime_error("the manifest does not match its hash file");
  auto manifest = std::make_shared<const Manifest>(Manifest::Parse(text));
  if (manifest->package != package || manifest->version != version) {
    throw std::runtime_error("the manifest is of another package or version");
  }
  return manifest;
}

enum class Damage { Warned, Unlogged };

// Null when the folder lacks it or holds a damaged copy.
std::shared_ptr<const Manifest> ReadManifest(const fs::path& folder, const std::string& package,
                                             const std::string& version, Damage damage = Damage::Warned) {
  // No more than a download may hold.
  const auto hash = ReadFile(folder / HashFileName(package, version), kHashLength + 2);
  const auto text = ReadFile(folder / ManifestFileName(package, version),
                             static_cast<std::size_t>(HttpOptions().max_bytes));
  // A missing file is ordinary, as when a version is not built in, and passes without a warning;
  // only a pair that fails verification gets one.
  if (!hash || !text) return nullptr;
  try {
    return Verified(*text, *hash, package, version);
  } catch (const std::runtime_error& error) {
    if (damage == Damage::Warned)
      Console::Warning("Ignoring " + (folder / ManifestFileName(package, version)).string() + ": " +
                       error.what());
    return nullptr;
  }
}

// The bundles, by name and hash, that loading the asset reads: its own and every one that it depends on.
std::set<std::pair<std::string, std::string>> BundlesRead(const Manifest& manifest,
                                                          const std::string& address) {
  const AssetInfo* asset = manifest.Find(address);
  if (!asset) return {};
  // Names and hashes, not indices, because the same bundle may stand at another index in another
  // manifest. As a set, two results compare equal whatever the order of the dependencies.
  std::set<std::pair<std::string, std::string>> read;
  for (const int bundle : manifest.WithDependencies(std::span(&asset->bundle, 1)))
    read.emplace(manifest.Bundles()[bundle].name, manifest.Bundles()[bundle].hash);
  return read;
}

std::map<std::string, Package>& Packages() {
  // Never deleted, so no package is torn down among the other statics at exit; Destroy is what
  // ends them. The map's nodes do not move, so a reference to one package survives the creation of
  // others.
  static auto& packages = *new std::map<std::string, Package>;
  return packages;
}

}  // namespace

// The routines use this object, so they must stop before its members go. Stopping them is also
// what makes Drive fail their operations.
Package::~Package() { StopRoutines(this); }

const Manifest* Package::ActiveManifest() const { return catalog_ ? &catalog_->Contents() : nullptr; }
std::string Package::ActiveVersion() const { return catalog_ ? ActiveManifest()->version : ""; }
bool Package::Contains(const std::string& address) const {
  return catalog_ && ActiveManifest()->Find(address);
}

BuiltinCopy Package::LoadBuiltin(const AssetType& type, const std::string& address) const {
  const std::string version(Trim(ReadFile(BuiltinFolder() / VersionFileName(name_), 256).value_or("")));
  // A missing version file reads as empty text, which is no path segment, so that case ends here
  // too.
  if (!store_ || !IsSafePathSegment(version) || version == ActiveVersion()) return {};
  std::shared_ptr<const Manifest> manifest = ReadManifest(BuiltinFolder(), name_, version);
  if (!catalog_ || !manifest || !ActiveManifest()->Find(address)) return {};
  const AssetInfo* asset = manifest->Find(address);
  if (!asset) return {.only_downloaded = true};
  // Where the version in use holds it to the byte as the built-in copy does, it is the game's own: decoded
  // from there again it would meet whatever it met before.
  if (BundlesRead(*ActiveManifest(), address) == BundlesRead(*manifest, address)) return {};
  // A bundle that is downloaded when it is needed may never have been, as the version in use brought its own.
  for (const int bundle : manifest->WithDependencies(std::span(&asset->bundle, 1))) {
    if (!store_->Has(manifest->Bundles()[bundle])) return {.only_downloaded = true};
  }
  return {std::make_shared<Catalog>(std::move(manifest), store_, false)->Load(type, address)};
}

fs::path Package::BuiltinFolder() const { return PackageManager::BuiltinFolder(name_); }

fs::path Package::CacheFolder(const char* kind) const {
  return Application::PersistentDataPath() / kPackagesFolder / name_ / kind;
}

BundleStore& Package::Store() const {
  // Within a coroutine this becomes the error of its operation; CreateDownloader, which runs
  // directly, throws it at its caller.
  if (!store_) throw std::runtime_error(name_ + " is not initialised");
  return *store_;
}

FetchPlan Package::PlanFetch(const std::string& file, double timeoutSeconds) const {
  const auto& remote = Store().Remote();
  if (!remote) throw std::runtime_error(file + " is not built in, and " + name_ + " has no server");
  return {remote->service->GetRemoteUrls(file),
          {.timeout_seconds = timeoutSeconds, .stall_seconds = remote->watchdog_seconds}};
}

std::shared_ptr<const Operation> Package::Initialize(std::optional<RemoteOptions> remote) {
  return Start(this, Open(std::move(remote)));
}

Task<> Package::Open(std::optional<RemoteOptions> remote) {
  if (!fs::is_directory(BuiltinFolder())) throw std::runtime_error("there is no " + BuiltinFolder().string());
  if (remote) CacheBuiltinManifest();
  store_ = std::make_shared<BundleStore>(BuiltinFolder(), CacheFolder(kBundles), std::move(remote));
  // The old catalog reads through the old store. After a repeated Initialize a manifest has to be
  // loaded again before the package holds any asset.
  catalog_ = nullptr;
  // Nothing here waits, but this makes the function a coroutine, so that what it throws reaches
  // Drive through the task.
  co_return;
}

// The copy lets this version still be found once the application has been updated. Nothing in
// this run needs it, so a full disk is no reason to fail.
void Package::CacheBuiltinManifest() const {
  const std::string version(Trim(ReadFile(BuiltinFolder() / VersionFileName(name_)).value_or("")));
  if (!IsSafePathSegment(version)) return;
  try {
    for (const std::string& file : {ManifestFileName(name_, version), HashFileName(name_, version)}) {
      // Looked up file by file, so a copy that was interrupted after the manifest gets its hash
      // file on the next Initialize.
      if (fs::exists(CacheFolder(kManifests) / file)) continue;
      if (const auto bytes = ReadFile(BuiltinFolder() / file)) {
        WriteFileAtomically(CacheFolder(kManifests) / file, *bytes);
      }
    }
  } catch (const fs::filesystem_error& error) {
    Console::Warning(std::string("Cannot cache the built-in manifest: ") + error.what());
  }
}

std::shared_ptr<const VersionOperation> Package::RequestVersion(double timeoutSeconds) {
  const auto operation = std::make_shared<VersionOperation>();
  // The work and the caller share one operation. The work stores the version in it before Drive
  // finishes it, so whoever sees success also finds the result.
  return Start(this, FetchVersion(operation, timeoutSeconds), operation);
}

Task<> Package::FetchVersion(std::shared_ptr<VersionOperation> operation, double timeoutSeconds) {
  FetchPlan plan = PlanFetch(VersionFileName(name_), timeoutSeconds);
  // The one file that changes under its name must not come from a cache on the way.
  for (std::string& url : plan.urls) url += "?" + std::to_string(WallClock::UtcNow().Ticks());
  plan.http.max_bytes = kMaxVersionBytes;
  // An empty text accepts the answer. "1.4.0" with a line end passes once trimmed, while a web
  // page sent in its place fails on its first angle bracket.
  plan.check = [](const HttpRequest& response) {
    return IsSafePathSegment(Trim(response.Text())) ? "" : "the answer is not a version";
  };
  operation->version = Trim(co_await FetchChecked(std::move(plan)));
}

std::shared_ptr<const ManifestOperation> Package::PrefetchManifest(const std::string& version,
                                                                   double timeoutSeconds) {
  const auto operation = std::make_shared<ManifestOperation>();
  return Start(this, FindManifest(operation, version, timeoutSeconds), operation);
}

Task<> Package::FindManifest(std::shared_ptr<ManifestOperation> operation, std::string version,
                             double timeoutSeconds) {
  // The version becomes part of file names on disk and of web addresses, so it is checked before
  // either is built.
  if (!IsSafePathSegment(version)) throw std::runtime_error("the version is not a safe file name");
  const bool has_cache = Store().Remote().has_value();
  // A damaged copy counts as none, so the search goes on to the cache and then to the server.
  std::shared_ptr<const Manifest> manifest = ReadManifest(BuiltinFolder(), name_, version);
  if (!manifest && has_cache) manifest = ReadManifest(CacheFolder(kManifests), name_, version);
  if (!manifest) {
    FetchPlan plan = PlanFetch(HashFileName(name_, version), timeoutSeconds);
    plan.check = [](const HttpRequest& response) {
      return Trim(response.Text()).size() == kHashLength ? "" : "the answer is not a hash";
    };
    const std::string hash = co_await FetchChecked(std::move(plan));
    operation->SetProgress(0.5f);

    plan = PlanFetch(ManifestFileName(name_, version), timeoutSeconds);
    // Verifying within the check rejects a bad answer as part of the fetch and keeps the parsed
    // manifest. The references stay valid over the wait, as they point into this coroutine's
    // frame.
    plan.check = [&](const HttpRequest& response) -> std::string {
      try {
        manifest = Verified(response.Text(), hash, name_, version);
        return "";
      } catch (const std::runtime_error& error) {
        return error.what();
      }
    };
    const std::string text = co_await FetchChecked(std::move(plan));
    // ReadManifest needs both files, so if the second write never happens the lone manifest is
    // passed over and fetched again. A write that throws fails the request before the operation
    // receives its manifest.
    WriteFileAtomically(CacheFolder(kManifests) / ManifestFileName(name_, version), text);
    WriteFileAtomically(CacheFolder(kManifests) / HashFileName(name_, version), hash);
  }
  operation->manifest = std::move(manifest);
}

std::shared_ptr<const ManifestOperation> Package::LoadManifest(const std::string& version,
                                                               double timeoutSeconds) {
  const auto operation = std::make_shared<ManifestOperation>();
  return Start(this, Activate(operation, version, timeoutSeconds), operation);
}

Task<> Package::Activate(std::shared_ptr<ManifestOperation> operation, std::string version,
                         double timeoutSeconds) {
  co_await FindManifest(operation, version, timeoutSeconds);
  // Never null here: FindManifest either sets it or throws.
  const Manifest& manifest = *operation->manifest;
  // A version whose manifest is built in, or a package without a server, skips this test. When it
  // fails, the operation still carries the manifest that was found, but the catalog stays as it
  // was.
  if (const auto& remote = store_->Remote();
      remote && !fs::exists(BuiltinFolder() / ManifestFileName(name_, version)) &&
      !store_->Missing(manifest, manifest.BundlesTagged(remote->required_tag)).empty()) {
    throw std::runtime_error("bundles that this version cannot run without are not on the device");
  }
  catalog_ = std::make_shared<Catalog>(operation->manifest, store_);
}

std::unique_ptr<Downloader> Package::CreateDownloader(const Manifest& manifest, std::span<const int> bundles,
                                                      DownloadLimits limits) const {
  // The downloader shares the store, so it can go on after the package has opened another one or
  // been destroyed.
  return std::make_unique<Downloader>(store_, Store().Missing(manifest, bundles), limits);
}

std::shared_ptr<const Operation> Package::ClearCachedBundles() { return Start(this, Clear(true)); }
std::shared_ptr<const Operation> Package::ClearCachedManifests() { return Start(this, Clear(false)); }

Task<> Package::Clear(bool bundles) {
  if (bundles) {
    Store().ClearCache();
  } else {
    // A folder that does not exist is no error. The active manifest is held in memory and stays in
    // use.
    fs::remove_all(CacheFolder(kManifests));
  }
  co_return;
}

Package& PackageManager::GetOrCreate(const std::string& name) {
  // Builds the package in its place in the map only when the name is new; otherwise the existing
  // one is returned untouched.
  return Packages().try_emplace(name, name).first->second;
}

Package* PackageManager::Find(const std::string& name) {
  const auto found = Packages().find(name);
  return found == Packages().end() ? nullptr : &found->second;
}

// References and pointers from GetOrCreate and Find are dangling after this.
void PackageManager::Destroy() { Packages().clear(); }

fs::path PackageManager::BuiltinFolder(std::string_view package) {
  return Application::StreamingAssetsPath() / kPackagesFolder / package;
}

std::optional<std::string> PackageManager::ReadBuiltin(std::string_view package, const std::string& address) {
  const fs::path folder = BuiltinFolder(package);
  const std::string name(package);
  const std::string version(Trim(
      ReadFile(folder / VersionFileName(name), static_cast<std::size_t>(kMaxVersionBytes)).value_or("")));
  if (!IsSafePathSegment(version)) return std::nullopt;
  const std::shared_ptr<const Manifest> manifest = ReadManifest(folder, name, version, Damage::Unlogged);
  const AssetInfo* asset = manifest ? manifest->Find(address) : nullptr;
  if (!asset) return std::nullopt;
  try {
    // A store for this one read, with neither cache nor server. The bytes are returned undecoded,
    // so the bundles that the asset depends on are not needed.
    return BundleStore(folder, {}, std::nullopt).Read(manifest->Bundles()[asset->bundle], *asset);
  } catch (const BundleReadError&) {
    return std::nullopt;
  }
}

}  // namespace purlwick
