/*
 * Holds what the importers of one run share: access to the source files, a cache on disk, and the
 * assets, terms and errors collected so far. InParallel spreads the work over threads and records
 * each ContentError, so one bad file does not stop the others; a single mutex guards the three
 * collections while they are filled. CheckReferences must come after all importers have finished,
 * because it reads assets_ and terms_ without the lock and reports any name not yet added as
 * missing.
 */
#include "build.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "engine/packages/sha256.h"

namespace purlwick::pack {

namespace fs = std::filesystem;

namespace {

// The source that would have given an address, so that a dangling reference names both files.
std::string SourceOf(const std::string& address) {
  const auto after = [&](std::string_view prefix) { return address.substr(prefix.size()); };
  // Drops the last extension: ui/star.png leads to content/art/ui/star.svg.
  const std::string stem = address.substr(0, address.rfind('.'));
  if (address.ends_with(".png")) return "content/art/" + stem + ".svg, or a sheet or palette beside it";
  if (address.ends_with(".template")) return "content/templates/" + stem + ".json";
  if (address.starts_with("Audio/")) return "a sound named " + after("Audio/") + " in content/sounds";
  if (address.starts_with("ConfigJsonData/")) return "content/tables/" + after("ConfigJsonData/");
  if (address.starts_with("Shaders/")) return "content/shaders/" + after("Shaders/");
  if (address.starts_with("Purlwick/Levels/"))
    return "content/levels/" + address.substr(address.rfind('/') + 1);
  for (const char* kind : {".clips", ".skeleton", ".particles", ".timeline", ".material"}) {
    if (address.ends_with(kind)) return "content/animations/" + address + ".json";
  }
  // No known kind; CheckReferences then leaves the hint out of its message.
  return {};
}

}  // namespace

// canonical throws when the folder does not exist, so a wrong path fails here and not as empty
// lists from Files. It also drops a trailing slash, which would leave filename() in File empty.
Build::Build(fs::path content, fs::path cache) : content_(fs::canonical(content)), cache_(std::move(cache)) {}

SourceFile Build::File(const std::string& name) const {
  return {content_ / name, name, (content_.filename() / name).string()};
}

std::vector<SourceFile> Build::Files(const std::string& folder) const {
  std::vector<SourceFile> files;
  const fs::path root = content_ / folder;
  if (!fs::is_directory(root)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string leaf = entry.path().filename().string();
    if (!entry.is_regular_file() || leaf.starts_with('.') || leaf.ends_with(".md")) continue;
    const std::string name = entry.path().lexically_relative(root).string();
    // File needs the name from the content root to build the path. The name is then cut to the
    // part below the folder: ui/star.svg, not art/ui/star.svg.
    files.emplace_back(File(folder + "/" + name)).name = name;
  }
  std::ranges::sort(files, {}, &SourceFile::name);
  return files;
}

void Build::InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next = 0;
  const auto drain = [&] {
    // Threads draw indexes from one counter, so an index goes to one thread only and a slow
    // element does not hold up the rest.
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (const ContentError& error) {
        Report(error);
      }
    }
  };
  // hardware_concurrency may return 0 when it cannot tell, hence the 1. Three elements on eight
  // cores start three threads, and none start for an empty range.
  const std::size_t threads = std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> workers;
  for (std::size_t i = 0; i < threads; ++i) workers.push_back(std::async(std::launch::async, drain));
  // get waits, and rethrows anything other than a ContentError, which drain lets through.
  for (auto& worker : workers) worker.get();
}

std::string Build::Cached(std::string_view inputs, const std::function<std::string()>& make) const {
  const std::string key = Sha256(inputs);
  const fs::path entry = cache_ / key.substr(0, 2) / key.substr(2);
  if (fs::exists(entry)) return ReadWhole(entry);
  std::string bytes = make();
  WriteWhole(entry, bytes);
  return bytes;
}

void Build::Add(PackedAsset asset) {
  if (std::ranges::any_of(asset.address, [](unsigned char c) { return c < ' '; })) {
    throw ContentError(asset.place, "an address cannot hold control characters");
  }
  const std::lock_guard lock(mutex_);
  if (const auto other = assets_.find(asset.address); other != assets_.end()) {
    throw ContentError(asset.place, asset.address + " is also made by " + other->second.place.ToString());
  }
  // Copied first, so that the key does not depend on when emplace moves the asset.
  const std::string address = asset.address;
  assets_.emplace(address, std::move(asset));
}

void Build::DefineTerm(std::string key) {
  const std::lock_guard lock(mutex_);
  terms_.insert(std::move(key));
}

void Build::Report(const ContentError& error) {
  const std::lock_guard lock(mutex_);
  // A set keeps one copy of a repeated message and sorts them, whichever thread reports first.
  errors_.insert(error.what());
}

void Build::FindCycles(const PackedAsset& asset, std::map<const PackedAsset*, bool>& finished) {
  // An asset is false while the walk is below it and true once it is done. If a uses b and b uses
  // a, the walk from a finds a still false while in b, and reports the reference in b.
  if (!finished.emplace(&asset, false).second) return;
  for (const Reference& used : asset.references) {
    const auto other = assets_.find(used.name);
    if (other == assets_.end()) continue;
    FindCycles(other->second, finished);
    if (!finished[&other->second]) Report({used.place, '"' + used.name + "\" leads back to this file"});
  }
  finished[&asset] = true;
}

void Build::CheckReferences() {
  // Shared by all starting points, so that an asset is walked once and not again from every asset
  // that uses it.
  std::map<const PackedAsset*, bool> finished;
  for (const auto& [address, asset] : assets_) {
    FindCycles(asset, finished);
    for (const Reference& used : asset.references) {
      if (assets_.contains(used.name)) continue;
      const std::string source = SourceOf(used.name);
      Report({used.place,
              "there is no asset \"" + used.name + '"' + (source.empty() ? "" : ", from " + source)});
    }
    for (const Reference& used : asset.terms) {
      if (!terms_.contains(used.name)) Report({used.place, "there is no term \"" + used.name + "\""});
    }
  }
}

}  // namespace purlwick::pack
