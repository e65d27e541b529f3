// The game always starts, and plays on: on a content update that will not load, and on a save folder that
// cannot be searched.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "drive/driver.h"
#include "engine/packages/manifest.h"
#include "engine/packages/sha256.h"
#include "engine/storage/application.h"
#include "resource/hot_update/persistent_state.h"
#include "support/loopback_server.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;

constexpr char kHost[] = R"(host {"notifications": "deny"})";

// Publishes a copy of the newest App version with one byte of the tables' bundle changed, and with its
// bundle hash, manifest and hash file agreeing, as a broken build published by mistake would be. Gives its
// version.
std::string PublishBrokenTables(const fs::path& server) {
  const fs::path folder = server / "v1/AppPackage" / Application::Version();
  const std::string package = "AppPackage";
  const std::string published = ReadFile(folder / VersionFileName(package)).value();
  const std::string version(Trim(published));
  const Manifest sound = Manifest::Parse(ReadFile(folder / ManifestFileName(package, version)).value());
  Manifest broken;
  broken.package = package;
  broken.version = version + "-broken";
  for (int index = 0; const BundleInfo& bundle : sound.Bundles()) {
    BundleInfo copy = bundle;
    if (bundle.name.starts_with("configjsondata")) {
      std::string bytes = ReadFile(folder / bundle.FileName()).value();
      // The first table's opening bracket.
      bytes[0] = '#';
      copy.hash = Sha256(bytes);
      WriteFileAtomically(folder / copy.FileName(), bytes);
    }
    broken.AddBundle(copy);
    for (const AssetInfo& asset : sound.Assets()) {
      if (asset.bundle == index) broken.AddAsset(asset.address, asset.size);
    }
    ++index;
  }
  const std::string text = broken.ToText();
  WriteFileAtomically(folder / ManifestFileName(package, broken.version), text);
  WriteFileAtomically(folder / HashFileName(package, broken.version), Sha256(text));
  WriteFileAtomically(folder / VersionFileName(package), broken.version);
  return broken.version;
}

class StartAndSaveTest : public testing::Test {
 protected:
  ~StartAndSaveTest() override { Application::Reset(); }

  TempFolder folder;
  fs::path data = folder.Path() / "data";
};

TEST_F(StartAndSaveTest, AContentVersionThatDoesNotLoadIsSetAsideAndTheGameStartsOnWhatItShips) {
  LoopbackServer server(folder.Path() / "server");
  WriteFileAtomically(folder.Path() / "release.json",
                      Format(R"({{"environment": "release", "remoteEnabled": true, "primaryCdnBaseUrl": "{0}",
                                   "fallbackCdnBaseUrl": ""}})",
                             server.Url()));
  const std::string pack =
      Format("'{0}' --content '{1}' --release '{2}' --out '{3}' --publish '{4}' >/dev/null",
             (BuildRoot() / "bin/purlwick-pack").string(), (SourceRoot() / "content").string(),
             (folder.Path() / "release.json").string(), (folder.Path() / "game").string(),
             (folder.Path() / "server").string());
  ASSERT_EQ(std::system(pack.c_str()), 0);
  const std::string broken = PublishBrokenTables(folder.Path() / "server");
  Application::SetStreamingAssetsPath(folder.Path() / "game");

  Driver driver{{.host = {.data_folder = data}}};
  // Found while the loading page waits, it is used from then on, but only the next start loads its tables.
  driver.Run(Format("{0}\n board\n wait 20\n relaunch", kHost));
  EXPECT_EQ(HotUpdatePersistentStateStore::Load(data / "HotUpdate/hot_update_state.json").appPackageCandidate,
            broken);
  driver.Run(Format(
      "allow-error 配置加载失败\n allow-error SerializationError\n allow-error 启动未能加载下载的版本 {0}\n"
      " board\n expect-log 启动未能加载下载的版本 {0}",
      broken));
  const HotUpdatePersistentState state =
      HotUpdatePersistentStateStore::Load(data / "HotUpdate/hot_update_state.json");
  EXPECT_EQ(state.appPackageSetAside, std::vector<std::string>{broken});
  EXPECT_EQ(state.appPackageCandidate, "");
}

// A loop of links stops every user; mode 000 all but root.
TEST_F(StartAndSaveTest, ASaveFolderThatCannotBeSearchedPlaysWithoutSavingAndSaysSo) {
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "a loop of links" : "mode 000");
    if (!loop && geteuid() == 0) {
      std::cout << "[ SKIPPED  ] mode 000 does not stop root; the loop of links stands for it\n";
      continue;
    }
    fs::remove_all(data);
    fs::create_directories(data / "SaveData");
    if (loop) {
      fs::remove(data / "SaveData");
      fs::create_directory_symlink("SaveData", data / "SaveData");
    } else {
      fs::permissions(data / "SaveData", fs::perms::none);
    }
    {
      Driver driver{{.host = {.data_folder = data}}};
      driver.Run(
          Format("{0}\n allow-error The save folder cannot be used\n board\n"
                 " expect-text TOAST \"Your progress can't be saved right now.\"\n play 1\n board",
                 kHost));
    }
    if (!loop) {
      fs::permissions(data / "SaveData", fs::perms::owner_all);
      EXPECT_TRUE(fs::is_empty(data / "SaveData"));
    }
  }
}

}  // namespace
}  // namespace purlwick::test
