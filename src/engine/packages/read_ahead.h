// The files that a queued load will want, read and parsed on a worker while the frames before it go on, so
// that the frame serving the load only decodes. Owned by the load's handle and shared with the worker.
//
// It touches neither the catalog nor the scene: it reads the bundle files of the built-in folder itself and
// hands over plain bytes and documents. What it has not finished, or could not read or parse, the catalog
// reads and parses as it always has, so a file that fails, fails there with the same words.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/json.h"
#include "engine/packages/manifest.h"

namespace purlwick {

class ReadAhead {
 public:
  struct File {
    std::string bytes;
    // Where the bytes are JSON.
    std::optional<Json> document;
  };

  // Reads `address`, then every address its documents name (a string, with or without a leading "@", that
  // the manifest holds) and so on, leaving out those in `known`: they are decoded already.
  static std::shared_ptr<ReadAhead> Start(std::shared_ptr<const Manifest> manifest,
                                          std::filesystem::path folder, std::string address,
                                          std::shared_ptr<const std::unordered_set<std::string>> known);

  // The file as the worker finished it, taken; nothing where it has not finished it (yet).
  std::optional<File> Take(const std::string& address);
  // The worker stops before its next file, and what it read is let go.
  void Cancel();

 private:
  void Run(const Manifest& manifest, const std::filesystem::path& folder, std::string address,
           const std::unordered_set<std::string>& known);

  std::atomic<bool> cancelled_ = false;
  std::mutex lock_;
  std::unordered_map<std::string, File> files_;
};

}  // namespace purlwick
