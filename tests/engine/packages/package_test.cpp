/*
 * Runs the package system against two loopback servers and temporary folders, from parsing a
 * manifest to loading assets out of downloaded bundles. The fixture writes a built-in "v1" and a
 * served "v2", then launches the package on "v1". Tests fetch bundles with `Start`, switch
 * versions with `LoadManifest` and read content with `Text`. `Launch` can be called again to act
 * out a restart, since the cache on disk stays while the manager is rebuilt.
 */
#include "engine/packages/package.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/packages/catalog.h"
#include "engine/packages/sha256.h"
#include "engine/render/texture.h"
#include "engine/scene/asset_faults.h"
#include "engine/scene/template.h"
#include "engine/storage/application.h"
#include "support/await.h"
#include "support/console_capture.h"
#include "support/failing_reads.h"
#include "support/loopback_server.h"
#include "support/paths.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

TEST(Manifest, RefusesWhatCouldLeaveTheCacheOrABundle) {
  const std::string head = "purlwick-manifest-1\tP\tv1\n";
  // A bundle line holds name, size, hash, tags and the indexes of the bundles it needs; the asset
  // lines under it fill it in order. So `y` starts at 2, after the two bytes of `x`. The bundles
  // need each other, and `WithDependencies` must still end and list each once.
  const std::string good =
      head + "bundle\ta\t5\tff\tOne,Two\t1\nasset\tx\t2\nasset\ty\t3\nbundle\tb\t0\tee\t\t0\n";
  const Manifest manifest = Manifest::Parse(good);
  EXPECT_EQ(manifest.ToText(), good);
  EXPECT_EQ(manifest.Find("y")->offset, 2);
  EXPECT_THAT(manifest.WithDependencies(manifest.BundlesTagged("Two")), testing::ElementsAre(0, 1));

  // In turn: a name and a hash that would leave the folder, a negative size, a dependency on
  // bundle 1 where only 0 exists, an asset of 6 bytes in a bundle of 5, an asset before any
  // bundle, an asset listed twice, a line cut short and a web page.
  for (const char* body :
       {"bundle\t../a\t5\tff\t\t\n", "bundle\ta\t5\t/etc/x\t\t\n", "bundle\ta\t-5\tff\t\t\n",
        "bundle\ta\t5\tff\t\t1\n", "bundle\ta\t5\tff\t\t\nasset\tx\t6\n", "asset\tx\t0\n",
        "bundle\ta\t5\tff\t\t\nasset\tx\t1\nasset\tx\t1\n", "bundle\ta\n", "<html>\n"}) {
    EXPECT_THROW(Manifest::Parse(head + body), std::runtime_error) << body;
  }
}

// One object serves as both the address list and the retry policy. The primary's address comes
// first, and the delay of 0 lets retries run without waiting.
struct Servers : RemoteService, DownloadRetryPolicy {
  std::vector<std::string> GetRemoteUrls(const std::string& file) const override {
    return {primary + "/" + file, spare + "/" + file};
  }
  double CalculateRetryDelay(int, double) const override { return 0; }

  std::string primary;
  std::string spare;
};

// Version "v1" is built in. The servers also have "v2", whose bundle `big` needs the bundle `small`.
class PackageTest : public testing::Test {
 protected:
  PackageTest() {
    Application::SetStreamingAssetsPath(folder.Path() / "game");
    Application::SetPersistentDataPath(folder.Path() / "data");
    Write(PackageManager::BuiltinFolder("P"), "v1", {{"small", "one"}});
    Write(folder.Path() / "server", "v2", {{"small", "two"}, {"big", big}});
    Launch();
  }
  // The manager outlives a test, so its packages are dropped here, before the servers and folders
  // they use go away.
  ~PackageTest() override { PackageManager::Destroy(); }

  static void Write(const fs::path& to, const std::string& version,
                    const std::vector<std::pair<std::string, std::string>>& assets) {
    Manifest manifest;
    manifest.package = "P";
    manifest.version = version;
    for (const auto& [name, bytes] : assets) {
      // Each bundle is tagged with its own name and needs bundle 0, the first one given. That
      // makes `big` depend on `small`, while `small` merely names itself.
      manifest.AddBundle({name, std::ssize(bytes), Sha256(bytes), {name}, {0}});
      manifest.AddAsset(name, std::ssize(bytes));
      WriteFileAtomically(to / manifest.Bundles().back().FileName(), bytes);
    }
    WriteFileAtomically(to / ManifestFileName("P", version), manifest.ToText());
    // The hash covers the manifest's exact text, so a changed manifest needs a new hash file to
    // get past the first check.
    WriteFileAtomically(to / HashFileName("P", version), Sha256(manifest.ToText()));
    WriteFileAtomically(to / VersionFileName("P"), version + "\n");
  }

  void Launch() {
    PackageManager::Destroy();
    package = PackageManager::GetOrCreate("P");
    const auto servers = std::make_shared<Servers>();
    servers->primary = server.Url();
    servers->spare = spare.Url();
    Done(package->Initialize(RemoteOptions{.service = servers, .retry_policy = servers}));
    Done(package->LoadManifest("v1", 60));
  }

  // Takes the operation by value and hands it back, so a temporary one lives on through the `->`
  // that follows the call.
  static auto Done(auto operation) -> decltype(operation) {
    test::StepUntil([&] { return operation->IsDone(); });
    return operation;
  }

  std::unique_ptr<Downloader> Start(const char* tag, int retries = 0) {
    // Prefetching gives the manifest of "v2" for the download; tests that go on to read "v2" call
    // `LoadManifest` themselves.
    const auto manifest = Done(package->PrefetchManifest("v2", 60))->manifest;
    auto downloader =
        package->CreateDownloader(*manifest, manifest->BundlesTagged(tag), {.retries = retries});
    downloader->Begin();
    return downloader;
  }

  std::string Text(const std::string& address) {
    const auto handle = package->ActiveCatalog()->LoadAsync(AssetType::Of<TextAsset>(), address, 0);
    test::StepUntil([&] { return handle->Poll(); });
    // An error comes back in place of the text, so one comparison tells what went wrong.
    return handle->Succeeded() ? static_cast<TextAsset&>(*handle->Object()).text : handle->Error();
  }

  const std::string big = std::string(1 << 20, 'a') + "end";
  test::TempFolder folder;
  test::ConsoleCapture console;
  test::LoopbackServer server{folder.Path() / "server"};
  test::LoopbackServer spare{folder.Path() / "spare"};
  Ref<Package> package;
};

TEST_F(PackageTest, EveryOperationFailsWithoutAFileSystem) {
  Package& bare = PackageManager::GetOrCreate("Missing");
  EXPECT_FALSE(Done(bare.Initialize())->Succeeded());
  EXPECT_FALSE(Done(bare.RequestVersion(1))->Succeeded());
  EXPECT_FALSE(Done(bare.LoadManifest("v1", 1))->Succeeded());
  EXPECT_FALSE(Done(bare.ClearCachedBundles())->Succeeded());
  EXPECT_EQ(bare.ActiveVersion(), "");

  const auto interrupted = package->RequestVersion(60);
  // Destroying the manager must finish a request still under way, as a failure, with no further
  // step of the loop.
  PackageManager::Destroy();
  EXPECT_TRUE(interrupted->IsDone() && !interrupted->Succeeded());
}

TEST_F(PackageTest, ALoadedAssetSurvivesASwitchAndAMissingBundleIsFetched) {
  const auto before = package->ActiveCatalog();
  const auto held = before->Load<TextAsset>("small");
  EXPECT_EQ(before->Load<TextAsset>("small"), held);
  // An empty filter counts every request: starting and reading "v1" needed no server.
  EXPECT_EQ(server.Requests(""), 0);

  EXPECT_EQ(Done(package->RequestVersion(60))->version, "v2");
  ASSERT_TRUE(Done(package->LoadManifest("v2", 60))->Succeeded());
  // Nothing has downloaded the new `small`, so the load itself has to fetch it.
  EXPECT_EQ(Text("small"), "two");
  EXPECT_EQ(held->text, "one");
}

TEST_F(PackageTest, AManifestThatFailsItsChecksLeavesTheOldOneActive) {
  Write(folder.Path() / "server", "v3", {{"small", "three"}});
  // Any manifest asked for is now that of "v3", while the hash served for "v2" is still the right
  // one, so the hash check fails first. Copying the hash of "v3" over it below lets the text pass
  // that check and fail on its version instead.
  server.Answer(".manifest", 200, *ReadFile(folder.Path() / "server/P_v3.manifest"));
  EXPECT_THAT(Done(package->LoadManifest("v2", 60))->Error(), HasSubstr("does not match its hash"));
  fs::copy(folder.Path() / "server/P_v3.hash", folder.Path() / "server/P_v2.hash",
           fs::copy_options::overwrite_existing);
  EXPECT_THAT(Done(package->LoadManifest("v2", 60))->Error(), HasSubstr("another package or version"));
  EXPECT_FALSE(Done(package->LoadManifest("../v2", 60))->Succeeded());
  EXPECT_EQ(package->ActiveVersion(), "v1");
  EXPECT_FALSE(fs::exists(folder.Path() / "data/Packages/P/Manifests/P_v2.manifest"));
}

TEST_F(PackageTest, TheSpareServerStandsInButItsNotFoundIsNotBelieved) {
  server.Answer("", 503);
  // The spare has no files yet. Its answer must not hide the primary's 503, which says that the
  // trouble may pass.
  EXPECT_THAT(Done(package->RequestVersion(60))->Error(), HasSubstr("HttpCode=503"));

  fs::copy(folder.Path() / "server", folder.Path() / "spare");
  // "owt" is as long as "two", so only the hash can tell that the primary's bundle is wrong.
  server.Answer(".bundle", 200, "owt");
  EXPECT_TRUE(Done(Start("small"))->Succeeded());
  EXPECT_EQ(spare.Requests(".bundle"), 1);
}

TEST_F(PackageTest, RetriesOnlyWhatWaitingMayCure) {
  // Two retries make three tries at most. A 200 with the wrong bytes and a 500 use them all, while
  // a 404 from the primary ends it after one.
  for (const auto& [status, tries] : {std::pair(200, 3), {500, 3}, {404, 1}}) {
    const int before = server.Requests(".bundle");
    server.Answer(".bundle", status, "owt");
    EXPECT_THAT(Done(Start("small", 2))->Error(), HasSubstr(Format("HttpCode={0}", status)));
    EXPECT_EQ(server.Requests(".bundle") - before, tries) << status;
  }
}

TEST_F(PackageTest, TwoDownloadersShareATransferAndACutOffOneResumes) {
  std::vector<std::string> ranges;
  server.SetTamper([&](const httplib::Request& request, httplib::Response& response) {
    if (!request.path.starts_with("/big")) return;
    ranges.push_back(request.get_header_value("Range"));
    // Only the first transfer of `big` is cut, after 1000 bytes, so the next must ask for the rest
    // from byte 1000.
    if (ranges.size() == 1) test::LoopbackServer::CutOff(response, 1000);
  });
  auto first = Start("big", 1), second = Start("big", 1);
  EXPECT_EQ(first->TotalFiles(), 2);
  EXPECT_EQ(first->TotalBytes(), std::ssize(big) + 3);
  EXPECT_TRUE(Done(first.get())->Succeeded() && Done(second.get())->Succeeded());
  EXPECT_EQ(second->CurrentBytes(), second->TotalBytes());
  // The handler writes to `ranges`, so it is taken off before the list is read and goes out of
  // scope.
  server.SetTamper(nullptr);
  // Two requests in all, one cut and one resumed, serve both downloaders; separate transfers would
  // have made more.
  EXPECT_THAT(ranges, testing::ElementsAre("", "bytes=1000-"));
  EXPECT_EQ(server.Requests("/small"), 1);
}

TEST_F(PackageTest, TheCacheSurvivesARestartUnlessItIsDamaged) {
  ASSERT_TRUE(Done(Start("big"))->Succeeded());
  Launch();
  EXPECT_EQ(Start("big")->TotalFiles(), 0);
  // The one request dates from before the restart: the second prefetch found the manifest in the
  // cache.
  EXPECT_EQ(server.Requests(".manifest"), 1);

  // The damage keeps the file's length, so a check of size alone would miss it.
  WriteFileAtomically(folder.Path() / "data/Packages/P/Bundles" / ("small_" + Sha256("two") + ".bundle"),
                      "owt");
  Launch();
  Done(package->LoadManifest("v2", 60));
  EXPECT_EQ(Text("small"), "two");
  EXPECT_EQ(server.Requests("/small"), 2);
}

// A downloaded bundle that a start cannot open for now (no descriptor to spare, an error of the disk) may
// well be whole: it is not deleted, and the next look finds it without fetching it again.
TEST_F(PackageTest, ABundleThatCannotBeReadForNowStaysInTheCache) {
  ASSERT_TRUE(Done(Start("big"))->Succeeded());
  const std::string name = "big_" + Sha256(big) + ".bundle";
  const fs::path file = folder.Path() / "data/Packages/P/Bundles" / name;
  const int fetched = server.Requests("/big");
  for (const char* error : {"EMFILE", "EIO"}) {
    SCOPED_TRACE(error);
    Launch();
    const auto manifest = Done(package->PrefetchManifest("v2", 60))->manifest;
    {
      // While reads of `big` fail it counts as missing, so one file is listed. This downloader is
      // never begun, and the block's end lets reads work again before `Start` looks.
      const test::FailingReads failing(name + ":" + error + "*");
      EXPECT_EQ(package->CreateDownloader(*manifest, manifest->BundlesTagged("big"), {})->TotalFiles(), 1);
    }
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Start("big")->TotalFiles(), 0);
  }
  ASSERT_TRUE(Done(package->LoadManifest("v2", 60))->Succeeded());
  EXPECT_EQ(Text("big"), big);
  EXPECT_EQ(server.Requests("/big"), fetched);
}

// Bundle files stay open between reads; one cut short under the reader fails loudly, never with part of an
// asset, and is looked for again.
TEST_F(PackageTest, ABundleCutShortUnderTheReaderFailsAndIsLookedForAgain) {
  ASSERT_TRUE(Done(Start("big"))->Succeeded());
  ASSERT_TRUE(Done(package->LoadManifest("v2", 60))->Succeeded());
  EXPECT_EQ(Text("big"), big);
  EXPECT_EQ(Text("small"), "two");

  const fs::path file = folder.Path() / "data/Packages/P/Bundles" / ("big_" + Sha256(big) + ".bundle");
  // Shortens the file in place, so a reader that already has it open is affected too.
  fs::resize_file(file, 10);
  // The device's fault, not the content's.
  bool faulted = false;
  const Connection faults = AssetFaults().Connect([&](auto&&...) { faulted = true; });
  EXPECT_EQ(Text("big"), "the asset cannot be read");
  EXPECT_EQ(console.Count("its bundle cannot be read"), 1);
  EXPECT_FALSE(faulted);
  EXPECT_EQ(Text("small"), "two");

  // Looked for again, it fails its check and is fetched afresh.
  EXPECT_EQ(Start("big")->TotalFiles(), 1);
}

// Pictures and templates outlive their last holder by a few seconds, so that the screens and parts that come
// and go around them do not have them read and decoded again; texts, which nobody else holds, go at once.
TEST_F(PackageTest, AuthoredContentOutlivesItsLastHolderForAFewSeconds) {
  Bitmap{4, 4, std::vector<Rgba8>(16)}.SavePng(folder.Path() / "page.png");
  Write(PackageManager::BuiltinFolder("P"), "v1",
        {{"small", "one"},
         {"page.png", *ReadFile(folder.Path() / "page.png")},
         {"Panel.template", R"({"children": [{"name": "Title"}]})"}});
  // The manifest of "v1" was replaced on disk, and a new launch is needed to read it.
  Launch();
  const auto catalog = package->ActiveCatalog();
  // Weak pointers let the test watch the content without holding it: the loaded pointer is gone by
  // the end of the statement.
  const std::weak_ptr<Texture> page = catalog->Load<Texture>("page.png");
  const std::weak_ptr<Template> panel = catalog->Load<Template>("Panel.template");
  const std::weak_ptr<TextAsset> text = catalog->Load<TextAsset>("small");
  EXPECT_TRUE(text.expired());
  Time::BeginFrame(2.5);
  // This load renews the page at 2.5 seconds but not the panel. At 5 seconds the panel has gone
  // unused for 5 and is dropped, while the page has for only 2.5 and stays. At 6 seconds the page
  // reaches 3.5 and goes as well.
  EXPECT_EQ(catalog->Load<Texture>("page.png"), page.lock());
  EXPECT_FALSE(panel.expired());
  Time::BeginFrame(2.5);
  // The text itself is not used; the checks follow a load made after the clock has moved, so they
  // do not ask that content go by time alone.
  catalog->Load<TextAsset>("small");
  EXPECT_FALSE(page.expired());
  EXPECT_TRUE(panel.expired());
  Time::BeginFrame(1);
  catalog->Load<TextAsset>("small");
  EXPECT_TRUE(page.expired());
}

}  // namespace
}  // namespace purlwick
