// The real game built with a content server on this machine: the server publishes what the game ships, and
// the game built beside it fetches from there. For the tests that start the game on the server and watch it
// fetch.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "drive/driver.h"
#include "engine/packages/manifest.h"
#include "engine/storage/application.h"
#include "support/paths.h"

namespace purlwick::test {

inline std::filesystem::path AppFolder(const std::filesystem::path& server) {
  return server / "v1/AppPackage" / Application::Version();
}

inline std::string PublishedVersion(const std::filesystem::path& server) {
  return std::string(Trim(ReadFile(AppFolder(server) / VersionFileName("AppPackage")).value()));
}

// Builds the game into `folder`/game with `url` as its server, publishes what it ships into `folder`/server,
// and makes it the content that games started from now on read.
inline void BuildWithServer(const std::filesystem::path& folder, const std::string& url) {
  WriteFileAtomically(folder / "release.json",
                      Format(R"({{"environment": "release", "remoteEnabled": true, "primaryCdnBaseUrl": "{0}",
                                   "fallbackCdnBaseUrl": ""}})",
                             url));
  const std::string pack =
      Format("'{0}' --content '{1}' --release '{2}' --out '{3}' --publish '{4}' >/dev/null",
             (BuildRoot() / "bin/purlwick-pack").string(), (SourceRoot() / "content").string(),
             (folder / "release.json").string(), (folder / "game").string(), (folder / "server").string());
  ASSERT_EQ(std::system(pack.c_str()), 0);
  Application::SetStreamingAssetsPath(folder / "game");
}

// The files on the device of every bundle of the published App `version` whose content has that tag.
inline std::vector<std::filesystem::path> TaggedBundles(const std::filesystem::path& server,
                                                        const std::filesystem::path& data,
                                                        const std::string& version, std::string_view tag) {
  const Manifest manifest =
      Manifest::Parse(ReadFile(AppFolder(server) / ManifestFileName("AppPackage", version)).value());
  std::vector<std::filesystem::path> bundles;
  for (const int bundle : manifest.BundlesTagged(tag))
    bundles.push_back(data / kPackagesFolder / "AppPackage/Bundles" / manifest.Bundles()[bundle].FileName());
  return bundles;
}

// Runs the game on until every bundle of that tag is on the device. The server answers in real time and
// the game runs on a virtual clock, so this counts the frames of neither.
inline void UntilDownloaded(Driver& driver, const std::filesystem::path& server,
                            const std::filesystem::path& data, const std::string& version,
                            std::string_view tag) {
  const std::vector<std::filesystem::path> bundles = TaggedBundles(server, data, version, tag);
  ASSERT_FALSE(bundles.empty());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!std::ranges::all_of(bundles, [](const auto& bundle) { return std::filesystem::exists(bundle); })) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game never fetched " << tag;
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace purlwick::test
