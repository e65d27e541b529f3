// The game always starts, and plays on: on a content update that will not load, and on a save folder that
// cannot be searched.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "drive/driver.h"
#include "engine/packages/manifest.h"
#include "engine/packages/sha256.h"
#include "engine/storage/application.h"
#include "resource/hot_update/persistent_state.h"
#include "support/full_disk.h"
#include "support/loopback_server.h"
#include "support/paths.h"
#include "support/served_game.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;

constexpr char kHost[] = R"(host {"notifications": "deny"})";

// Publishes a copy of the App version `sound` as a version of its own. With a bundle's name, the first bundle
// whose name begins so is changed (by default, one byte at `offset`), and its bundle hash, manifest and hash
// file agree, as a broken build published by mistake would be. Gives its version.
std::string PublishCopy(const fs::path& server, const std::string& sound_version,
                        std::string_view bundle_name, const std::function<void(std::string&)>& change);

std::string PublishCopy(const fs::path& server, const std::string& sound_version,
                        std::string_view bundle_name = {}, size_t offset = 0) {
  return PublishCopy(server, sound_version, bundle_name,
                     [offset](std::string& bytes) { bytes.at(offset) = '#'; });
}

// A node's name, where it first stands in the bundle, replaced by one as long, so that the bundle still
// reads.
std::function<void(std::string&)> Rename(std::string from, std::string to) {
  return [from = Format("\"{0}\"", from), to = Format("\"{0}\"", to)](std::string& bytes) {
    ASSERT_EQ(from.size(), to.size());
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, to.size(), to);
  };
}

std::string PublishCopy(const fs::path& server, const std::string& sound_version,
                        std::string_view bundle_name, const std::function<void(std::string&)>& change) {
  const fs::path folder = AppFolder(server);
  const std::string package = "AppPackage";
  const Manifest sound = Manifest::Parse(ReadFile(folder / ManifestFileName(package, sound_version)).value());
  Manifest broken;
  broken.package = package;
  broken.version = Format("{0}-{1}", sound_version, bundle_name.empty() ? "copy" : bundle_name);
  bool changed = bundle_name.empty();
  for (int index = 0; const BundleInfo& bundle : sound.Bundles()) {
    BundleInfo copy = bundle;
    if (!changed && bundle.name.starts_with(bundle_name)) {
      changed = true;
      std::string bytes = ReadFile(folder / bundle.FileName()).value();
      change(bytes);
      copy.hash = Sha256(bytes);
      WriteFileAtomically(folder / copy.FileName(), bytes);
    }
    broken.AddBundle(copy);
    for (const AssetInfo& asset : sound.Assets()) {
      if (asset.bundle == index) broken.AddAsset(asset.address, asset.size);
    }
    ++index;
  }
  EXPECT_TRUE(changed) << "no bundle " << bundle_name;
  const std::string text = broken.ToText();
  WriteFileAtomically(folder / ManifestFileName(package, broken.version), text);
  WriteFileAtomically(folder / HashFileName(package, broken.version), Sha256(text));
  WriteFileAtomically(folder / VersionFileName(package), broken.version);
  return broken.version;
}

class StartAndSaveTest : public testing::Test {
 protected:
  ~StartAndSaveTest() override { Application::Reset(); }

  // The game built with a server, which publishes what the game ships.
  void BuildWithServer() { test::BuildWithServer(folder.Path(), server.Url()); }

  // As a new install is: a new data folder, the default content, nothing of a run before held in memory.
  void NewInstall() {
    fs::remove_all(data);
    NewProcess();
  }

  // As a new process of the same install is: the game built with the server, nothing of a run before held in
  // memory. A game that has ended leaves the application's folders as they were before any was set.
  void NewProcess() {
    Application::SetStreamingAssetsPath(folder.Path() / "game");
    HotUpdatePersistentStateStore::ForgetKeptAside();
  }

  HotUpdatePersistentState State() const {
    return HotUpdatePersistentStateStore::Load(data / "HotUpdate/hot_update_state.json");
  }

  // Runs the game on until it has fetched the version: a candidate, the last known good or set aside. The
  // server answers in real time and the game runs on a virtual clock, so the loading page may stop waiting
  // for the search long before a busy machine has answered it, and the search ends on home. However many
  // frames that takes, the next start then finds the version.
  void UntilFetched(Driver& driver, const std::string& version) const {
    const auto fetched = [&] {
      const HotUpdatePersistentState state = State();
      return state.appPackageCandidate == version || state.appPackageLastKnownGood == version ||
             std::ranges::count(state.appPackageSetAside, version) > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!fetched()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game never fetched " << version;
      driver.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Runs the game on until every bundle of the App version's content of that tag is on the device.
  void UntilDownloaded(Driver& driver, const std::string& version, std::string_view tag) const {
    test::UntilDownloaded(driver, folder.Path() / "server", data, version, tag);
  }

  // A new install's first start at `level`, announcing `errors`, fetches the published version `broken`;
  // `script` then plays the starts after it, which must log `set_aside` and leave the version aside and
  // nowhere else.
  void PlayPastABrokenVersion(const std::string& broken, const std::string& errors, const char* script,
                              const std::string& set_aside, int level = 14) {
    Driver driver{{.host = {.data_folder = data}}};
    driver.Run(Format("{0}\n level {1}\n{2}\n until MainUI/Btn_Level", kHost, level, errors));
    ASSERT_NO_FATAL_FAILURE(UntilFetched(driver, broken));
    driver.Run(Format("{0}\n expect-log {1}", script, set_aside));
    EXPECT_EQ(State().appPackageSetAside, std::vector<std::string>{broken});
    EXPECT_EQ(State().appPackageLastKnownGood, "");
    EXPECT_EQ(State().appPackageCandidate, "");
  }

  TempFolder folder;
  fs::path data = folder.Path() / "data";
  LoopbackServer server{folder.Path() / "server"};
};

TEST_F(StartAndSaveTest, AContentVersionThatDoesNotLoadIsSetAsideAndTheGameStartsOnWhatItShips) {
  ASSERT_NO_FATAL_FAILURE(BuildWithServer());
  // The first table's opening bracket.
  const std::string broken =
      PublishCopy(folder.Path() / "server", PublishedVersion(folder.Path() / "server"), "configjsondata", 0);

  Driver driver{{.host = {.data_folder = data}}};
  // Found while the loading page waits, it is used from then on, but only the next start loads its tables.
  driver.Run(Format("{0}\n board", kHost));
  ASSERT_NO_FATAL_FAILURE(UntilFetched(driver, broken));
  driver.Run("relaunch");
  EXPECT_EQ(State().appPackageCandidate, broken);
  driver.Run(Format(
      "allow-error 配置加载失败\n allow-error SerializationError\n allow-error 启动未能加载下载的版本 {0}\n"
      " allow-error 中的内容无法加载\n"
      " board\n expect-log 启动未能加载下载的版本 {0}",
      broken));
  EXPECT_EQ(State().appPackageSetAside, std::vector<std::string>{broken});
  EXPECT_EQ(State().appPackageCandidate, "");
}

// A version whose content fails after the version has loaded: home's template, met on the loading page, and a
// level's file, met when the level is tapped. Each sets the version aside, and the game starts again on what
// it ships, with a home that takes taps and a level that is played and won.
TEST_F(StartAndSaveTest, ContentOfAVersionThatFailsAfterItLoadedSetsItAside) {
  ASSERT_NO_FATAL_FAILURE(BuildWithServer());
  // What each start after the first one, which fetches the version, does.
  const struct {
    const char *bundle, *allowed, *script;
    size_t offset;
  } cases[] = {
      {"uitemplate_home", " allow-error 模板加载失败", " relaunch\n until MainUI/Btn_Level\n home\n board",
       0},
      // Level 14's file, once a start on the version has made it the last known good: the level is left for
      // home with a word, and found again in what the game ships.
      {"purlwick_levels_100", " allow-error 关卡加载失败",
       " relaunch\n calm MainUI/Btn_Level 60\n tap MainUI/Btn_Level\n"
       " until TOAST/root/Text\n expect-text TOAST \"This level couldn't be opened. Back home we go!\"\n"
       " until MainUI/Btn_Level\n board\n play 1\n relaunch\n until MainUI/Btn_Level",
       8762},
  };
  const std::string sound = PublishedVersion(folder.Path() / "server");
  for (const auto& [bundle, allowed, script, offset] : cases) {
    SCOPED_TRACE(bundle);
    NewInstall();
    const std::string broken = PublishCopy(folder.Path() / "server", sound, bundle, offset);
    ASSERT_NO_FATAL_FAILURE(
        PlayPastABrokenVersion(broken,
                               std::string(" allow-error Cannot load an asset\n allow-error 资源加载失败\n"
                                           " allow-error 中的内容无法加载\n") +
                                   allowed,
                               script, Format("下载的版本 {0} 中的内容无法加载", broken)));
  }
}

// A downloaded template that reads but lacks a node its panel needs (one renamed, the hashes agreeing): the
// panel is set up with the template the game ships, and the version is set aside as one whose content does
// not load. The level screen's settings button, met at a tap on Level once the version is the last known
// good, and the win page's way on, met at the win; the loading page's black mask, met before the loading page
// of the first start on the version; home's level button, met on the first start on it. The lucky spin's,
// which the game downloads, has no shipped copy on the device to try: the spin stays shut, and opens at the
// next start at the latest, on the shipped version's own, which the server still holds and the start that
// follows the fault fetches. Each case is a test of its own, so that they run side by side.
struct LackingNode {
  const char *bundle, *node, *renamed, *allowed;
  // What each start after the first one, which fetches the version, does.
  const char* script;
  int level = 14;
};

constexpr char kSpin[] =
    " relaunch\n calm MainUI/Btn_Level 60\n tap MainUI/LuckySpin\n wait 5\n expect-hidden LuckySpinUI\n"
    " relaunch\n calm MainUI/Btn_Level 60\n board";
constexpr char kSpinAllowed[] = " allow-error 缺少节点\n allow-error 游戏没有自带的可以改用";

constexpr LackingNode kLackingNodes[] = {
    {"uitemplate_gameui", "LevelText", "LevelTexx", "",
     " relaunch\n calm MainUI/Btn_Level 60\n tap MainUI/Btn_Level\n board\n play 1\n relaunch\n board"},
    {"uitemplate_gameui", "TopBar", "TopBax", "",
     " relaunch\n calm MainUI/Btn_Level 60\n tap MainUI/Btn_Level\n board\n play 1\n relaunch\n board"},
    {"uitemplate_gameui", "Btn_Setting", "Btn_Settinx", "",
     " relaunch\n calm MainUI/Btn_Level 60\n tap MainUI/Btn_Level\n board\n play 1\n relaunch\n board"},
    {"uitemplate_levelcomplete", "Btn_Level", "Btn_Levex", "",
     " relaunch\n calm MainUI/Btn_Level 60\n board\n play 2\n relaunch\n board"},
    {"launch", "BlackMask", "BlackMasx", " allow-error has no node\n allow-error 启动未能加载下载的版本",
     " relaunch\n until MainUI/Btn_Level\n home\n board"},
    {"uitemplate_home", "Btn_Level", "Btn_Levex", "", " home\n board\n relaunch\n board"},
    {"uitemplate_luckyspin", "Btn_Green", "Btn_Greex", kSpinAllowed, kSpin, 20},
    {"uitemplate_luckyspin", "Btn_Close", "Btn_Closx", kSpinAllowed, kSpin, 20},
};

void PrintTo(const LackingNode& lacking, std::ostream* out) { *out << lacking.bundle << ' ' << lacking.node; }

class LackingNodes : public StartAndSaveTest, public testing::WithParamInterface<LackingNode> {};

TEST_P(LackingNodes, ATemplateOfAVersionThatLacksANodeOfItsPanelSetsTheVersionAside) {
  ASSERT_NO_FATAL_FAILURE(BuildWithServer());
  const auto& [bundle, node, renamed, allowed, script, level] = GetParam();
  const std::string sound = PublishedVersion(folder.Path() / "server");
  NewInstall();
  const std::string broken = PublishCopy(folder.Path() / "server", sound, bundle, Rename(node, renamed));
  ASSERT_NO_FATAL_FAILURE(PlayPastABrokenVersion(
      broken, std::string(" allow-error 模板中未找到节点\n allow-error 中的内容无法加载\n") + allowed, script,
      Format("下载的版本 {0}", broken), level));
  if (std::string_view(bundle) != "uitemplate_luckyspin") return;
  // Since the fault, the starts on the content that the game ships fetch that version's spin from its
  // server, which answers in real time; the start after that opens it, its entrance unmarked.
  NewProcess();
  Driver driver{{.host = {.data_folder = data}}};
  driver.Run(Format("{0}\n calm MainUI/Btn_Level 60", kHost));
  ASSERT_NO_FATAL_FAILURE(UntilDownloaded(driver, sound, "LuckySpin"));
  driver.Run(
      "relaunch\n calm MainUI/Btn_Level 60\n expect-hidden LuckySpin/Download\n tap MainUI/LuckySpin\n"
      " until LuckySpinUI/Btn_Green");
}

std::string LackingNodeName(const testing::TestParamInfo<LackingNode>& info) {
  return Format("{0}_{1}", info.param.bundle, info.param.node);
}

INSTANTIATE_TEST_SUITE_P(Each, LackingNodes, testing::ValuesIn(kLackingNodes), LackingNodeName);

// A `HotUpdate/` that the player may not write in, while it lives. Whoever may write anywhere (the root user
// that tests run as) becomes another user meanwhile, who owns the data folder.
class ReadOnlyUpdates {
 public:
  ReadOnlyUpdates(const fs::path& tests, const fs::path& data) : tests_(tests), updates_(data / "HotUpdate") {
    fs::permissions(tests_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    if (::geteuid() == 0) {
      const std::string owner = Format("chown -R {0} '{1}'", kUser, data.string());
      EXPECT_EQ(std::system(owner.c_str()), 0);
    }
    fs::permissions(updates_, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() == 0) user_ = ::seteuid(kUser) == 0;
  }
  ~ReadOnlyUpdates() {
    if (user_) EXPECT_EQ(::seteuid(0), 0);
    fs::permissions(updates_, fs::perms::owner_all);
    fs::permissions(tests_, fs::perms::owner_all);
  }
  ReadOnlyUpdates(const ReadOnlyUpdates&) = delete;
  ReadOnlyUpdates& operator=(const ReadOnlyUpdates&) = delete;

 private:
  static constexpr uid_t kUser = 65534;
  fs::path tests_, updates_;
  bool user_ = false;
};

// The same two on a disk that refuses every write, the record of the set-aside too, and home's on a
// `HotUpdate/` that is read-only: the version stays aside for the rest of the run, and the game goes on from
// what it ships, at every start for as long as the disk refuses. The version is downloaded while there is
// room, home's template to be met at the next start and the level's file once that start has made the version
// the last known good.
TEST_F(StartAndSaveTest, AVersionSetAsideWhereTheDiskRefusesTheRecordStaysAsideForTheRun) {
  ASSERT_NO_FATAL_FAILURE(BuildWithServer());
  const struct {
    const char* bundle;
    size_t offset;
    const char *before, *full;
    bool read_only;
  } cases[] = {
      {"uitemplate_home", 0, "", " until MainUI/Btn_Level\n home\n board", false},
      {"uitemplate_home", 0, "", " until MainUI/Btn_Level\n home\n board", true},
      {"purlwick_levels_100", 8762, " relaunch\n calm MainUI/Btn_Level 60",
       " calm MainUI/Btn_Level 60\n tap MainUI/Btn_Level\n until TOAST/root/Text\n until MainUI/Btn_Level\n"
       " board",
       false},
  };
  const std::string allowed =
      " allow-error Cannot load an asset\n allow-error 资源加载失败\n allow-error 中的内容无法加载\n"
      " allow-error 模板加载失败\n allow-error 关卡加载失败\n allow-error 启动未能加载下载的版本\n"
      " allow-error Cannot save\n allow-error cannot be saved\n allow-error File too large\n"
      " allow-error Permission denied";
  const std::string sound = PublishedVersion(folder.Path() / "server");
  for (const auto& [bundle, offset, before, full, read_only] : cases) {
    SCOPED_TRACE(Format("{0}{1}", bundle, read_only ? ", read-only" : ""));
    NewInstall();
    WriteFileAtomically(AppFolder(folder.Path() / "server") / VersionFileName("AppPackage"), sound);
    Driver driver{{.host = {.data_folder = data}}};
    driver.Run(Format("{0}\n level 14\n{1}\n until MainUI/Btn_Level", kHost, allowed));
    const std::string broken = PublishCopy(folder.Path() / "server", sound, bundle, offset);
    driver.Run("focus off\n wait 1\n focus on");
    ASSERT_NO_FATAL_FAILURE(UntilFetched(driver, broken));
    driver.Run(before);
    ASSERT_EQ(bundle == std::string_view("uitemplate_home") ? State().appPackageCandidate
                                                            : State().appPackageLastKnownGood,
              broken);
    // Two starts, each a new run on the same full disk.
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      driver.Run("relaunch");
      std::optional<FullDisk> refusing;
      std::optional<ReadOnlyUpdates> updates;
      if (read_only) {
        updates.emplace(folder.Path(), data);
      } else {
        refusing.emplace(16);
      }
      driver.Run(Format("{0}\n expect-log 下载的版本 {1} 中的内容无法加载", full, broken));
    }
    // What this process holds in memory is the game's, not the disk's.
    HotUpdatePersistentStateStore::ForgetKeptAside();
    EXPECT_TRUE(State().appPackageSetAside.empty()) << "the disk took the record";
  }
}

// A player who closes the game twice while it loads, by a kill, loses nothing: the version is tried again.
TEST_F(StartAndSaveTest, KillsOnTheLoadingPageLeaveACandidateToBeTried) {
  ASSERT_NO_FATAL_FAILURE(BuildWithServer());
  const std::string candidate =
      PublishCopy(folder.Path() / "server", PublishedVersion(folder.Path() / "server"));
  Driver driver{{.host = {.data_folder = data}}};
  driver.Run(Format("{0}\n level 14\n until MainUI/Btn_Level", kHost));
  ASSERT_NO_FATAL_FAILURE(UntilFetched(driver, candidate));
  driver.Run("relaunch");
  ASSERT_EQ(State().appPackageCandidate, candidate);
  for (int kill = 0; kill < 3; ++kill) driver.Run("wait 0.05\n expect-hidden MainUI/Btn_Level\n relaunch");
  driver.Run("until MainUI/Btn_Level\n home\n board");
  EXPECT_EQ(State().appPackageLastKnownGood, candidate);
  EXPECT_TRUE(State().appPackageSetAside.empty());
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
