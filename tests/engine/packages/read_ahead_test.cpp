// A queued template's files are read and parsed on a worker; the frame that serves it decodes from them.
#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>

#include "base/files.h"
#include "base/format.h"
#include "base/guard.h"
#include "base/worker_pool.h"
#include "engine/packages/catalog.h"
#include "engine/packages/package.h"
#include "engine/packages/sha256.h"
#include "engine/scene/asset_faults.h"
#include "engine/scene/template.h"
#include "engine/storage/application.h"
#include "support/await.h"
#include "support/console_capture.h"
#include "support/paths.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The panel includes the kit's button twice over, changes it with "set", and lies in one bundle with the
// files it names, so each is read from its own place in that file.
const std::vector<std::pair<std::string, std::string>> kPanel = {
    {"Kit/Button.template",
     R"({"size": [200, 80], "children": [{"name": "Label", "position": [0, 4]}, {"name": "Icon", "active": false}]})"},
    {"Kit/Wide.template", R"(// A longer button.
{"include": "@Kit/Button.template", "size": [400, 80], "set": {"Label": {"scale": 1.5}}})"},
    {"Panel.template", R"({"anchor": "stretch", "margins": [10, 20, 30, 40], "children": [
       {"name": "Ok", "include": "@Kit/Button.template", "anchor": "bottom", "pivot": "top"},
       {"name": "Later", "include": "@Kit/Wide.template", "set": {"Icon": {"active": true}}},
       {"name": "Title", "layer": "UI", "rotation": 12, "children": [{"name": "Shadow", "remove": true}]}]})"},
};

// Every value a template's reader sets on a node, the whole tree down.
std::string Describe(const Node& node, int depth = 0) {
  std::string text = Format(
      "{0}{1} {2} {3} ({4:0.###}, {5:0.###}) r{6:0.###} s({7:0.###}, {8:0.###}) "
      "d({9:0.###}, {10:0.###}) a({11}, {12}, {13}, {14}) p({15}, {16})\n",
      std::string(depth * 2, ' '), node.Name(), node.ActiveSelf(), node.Layer(), node.AnchoredPosition().x,
      node.AnchoredPosition().y, node.LocalRotation(), node.LocalScale().x, node.LocalScale().y,
      node.SizeDelta().x, node.SizeDelta().y, node.AnchorMin().x, node.AnchorMin().y, node.AnchorMax().x,
      node.AnchorMax().y, node.Pivot().x, node.Pivot().y);
  for (const Node& child : node.Children()) text += Describe(child, depth + 1);
  return text;
}

class ReadAheadTest : public testing::Test {
 protected:
  ReadAheadTest() {
    Application::SetStreamingAssetsPath(folder.Path() / "game");
    Application::SetPersistentDataPath(folder.Path() / "data");
  }
  ~ReadAheadTest() override {
    WorkerPool::WaitUntilIdle();
    PackageManager::Destroy();
  }

  // One bundle holding the files end to end.
  void Write(const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path to = PackageManager::BuiltinFolder("P");
    std::string bytes;
    for (const auto& file : files) bytes += file.second;
    Manifest manifest;
    manifest.package = "P";
    manifest.version = "v1";
    manifest.AddBundle({"all", std::ssize(bytes), Sha256(bytes), {"all"}, {}});
    for (const auto& [address, content] : files) manifest.AddAsset(address, std::ssize(content));
    bundle = to / manifest.Bundles().back().FileName();
    WriteFileAtomically(bundle, bytes);
    WriteFileAtomically(to / ManifestFileName("P", "v1"), manifest.ToText());
    WriteFileAtomically(to / HashFileName("P", "v1"), Sha256(manifest.ToText()));
    WriteFileAtomically(to / VersionFileName("P"), "v1\n");
  }

  std::shared_ptr<Catalog> Launch() {
    PackageManager::Destroy();
    package = PackageManager::GetOrCreate("P");
    const auto initialized = package->Initialize(std::nullopt);
    test::StepUntil([&] { return initialized->IsDone(); });
    const auto loaded = package->LoadManifest("v1", 60);
    test::StepUntil([&] { return loaded->IsDone(); });
    return package->ActiveCatalog();
  }

  // Decoded in the frame, as a load that is not queued is.
  std::string InTheFrame(const std::string& address) {
    return Describe(Launch()->Load<Template>(address)->Root());
  }

  static std::shared_ptr<AssetHandle> Queue(Catalog& catalog, const std::string& address) {
    return catalog.LoadAsync(AssetType::Of<Template>(), address, 0);
  }

  static void Serve(AssetHandle& handle) {
    test::StepUntil([&] { return handle.Poll(); });
  }

  test::TempFolder folder;
  test::ConsoleCapture console;
  Ref<Package> package;
  fs::path bundle;
};

// The worker's files alone serve it: with the bundle gone once they are read, the nodes are those of the
// template decoded in the frame, value for value and in the same order.
TEST_F(ReadAheadTest, ATemplateReadOnAWorkerGivesTheNodesOfOneReadInTheFrame) {
  Write(kPanel);
  const std::string expected = InTheFrame("Panel.template");
  ASSERT_THAT(expected, HasSubstr("Label True  (0, 4) r0 s(1.5, 1.5)"));

  const auto catalog = Launch();
  const auto handle = Queue(*catalog, "Panel.template");
  WorkerPool::WaitUntilIdle();
  fs::remove(bundle);
  Serve(*handle);
  ASSERT_TRUE(handle->Succeeded()) << handle->Error();
  EXPECT_EQ(Describe(static_cast<const Template&>(*handle->Object()).Root()), expected);
}

// The frame does not wait for a worker that has not begun: it reads the files itself, as it would have.
TEST_F(ReadAheadTest, AFrameThatServesATemplateBeforeItsWorkerReadsItItself) {
  Write(kPanel);
  const std::string expected = InTheFrame("Panel.template");

  const auto catalog = Launch();
  // Every worker busy until the template is served, and let go also where serving it fails.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  const auto gate = std::make_shared<Gate>();
  const Finally opens([gate] {
    {
      const std::scoped_lock lock(gate->mutex);
      gate->open = true;
    }
    gate->opened.notify_all();
  });
  for (int busy = 0; busy < 4; ++busy) {
    WorkerPool::Post(
        Owner::Forever(),
        [gate] {
          std::unique_lock lock(gate->mutex);
          gate->opened.wait(lock, [&] { return gate->open; });
        },
        [] {});
  }
  const auto handle = Queue(*catalog, "Panel.template");
  Serve(*handle);
  ASSERT_TRUE(handle->Succeeded()) << handle->Error();
  EXPECT_EQ(Describe(static_cast<const Template&>(*handle->Object()).Root()), expected);
}

// A broken file among those read ahead fails where it failed before, with the same words, whether the
// worker had finished or not.
TEST_F(ReadAheadTest, ABrokenFileReadAheadFailsAsItDoesInTheFrame) {
  std::vector<std::pair<std::string, std::string>> files = kPanel;
  files[1].second = R"({"include": "@Kit/Button.template", "size": [400, 80],})";
  Write(files);
  std::string expected;
  try {
    Launch()->Load<Template>("Panel.template");
  } catch (const AssetDecodeError& error) {
    expected = error.what();
  }
  ASSERT_THAT(expected, HasSubstr("Kit/Wide.template"));

  std::vector<std::string> faults;
  const Connection faulted = AssetFaults().Connect(
      [&](const std::string& address, const std::string&) { faults.push_back(address); });
  for (const bool finished : {true, false}) {
    console.lines.clear();
    faults.clear();
    const auto catalog = Launch();
    const auto handle = Queue(*catalog, "Panel.template");
    if (finished) WorkerPool::WaitUntilIdle();
    Serve(*handle);
    EXPECT_EQ(handle->Error(), "the asset cannot be read");
    EXPECT_EQ(console.Count("Cannot load an asset: " + expected), 1) << "worker finished: " << finished;
    // Once, of the file at fault, and not of those that include it.
    EXPECT_EQ(faults, std::vector<std::string>{"Kit/Wide.template"}) << "worker finished: " << finished;
  }
}

}  // namespace
}  // namespace purlwick
