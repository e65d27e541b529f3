// One run of the packer, as importers see it: they list their sources, work on them in parallel,
// keep expensive results in the cache, and add the assets they made. All of it is thread-safe.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "source.h"

namespace purlwick::pack {

// An address or a term that some content uses.
struct Reference {
  std::string name;
  Place place;
};

struct PackedAsset {
  std::string address;
  std::string bytes;
  Place place;
  std::vector<Reference> references;
  std::vector<Reference> terms;
};

// A hash of the source code in that subfolder of the packer, to be made part of a cache key so that
// changing an importer redoes its work. The build generates the definition.
std::string_view CodeFingerprint(std::string_view folder);

class Build {
 public:
  Build(std::filesystem::path content, std::filesystem::path cache);

  // Every file below that folder of the content, in name order, but for hidden files and notes (.md).
  std::vector<SourceFile> Files(const std::string& folder) const;
  SourceFile File(const std::string& name) const;

  // Calls `work` for each element, on all cores. A ContentError is recorded and the rest go on.
  template <class Range, class Work>
  void ForEach(Range&& range, const Work& work) {
    InParallel(std::size(range), [&](std::size_t i) { work(range[i]); });
  }

  // What `make` returns, or returned in an earlier run. `inputs` must hold all that it depends on.
  std::string Cached(std::string_view inputs, const std::function<std::string()>& make) const;

  // Throws ContentError when the address is taken.
  void Add(PackedAsset asset);
  void DefineTerm(std::string key);
  void Report(const ContentError& error);

  // Reports every address and term that is used and not defined, and assets that need themselves.
  void CheckReferences();

  const std::map<std::string, PackedAsset>& Assets() const { return assets_; }
  const std::set<std::string>& Errors() const { return errors_; }

 private:
  void InParallel(std::size_t count, const std::function<void(std::size_t)>& work);
  // `finished` is false for the assets on the way to this one.
  void FindCycles(const PackedAsset& asset, std::map<const PackedAsset*, bool>& finished);

  std::filesystem::path content_;
  std::filesystem::path cache_;
  std::mutex mutex_;
  std::map<std::string, PackedAsset> assets_;
  std::set<std::string> terms_;
  std::set<std::string> errors_;
};

}  // namespace purlwick::pack
