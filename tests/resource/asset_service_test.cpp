/*
 * Checks asset loading from address to release: how paths are normalized, how scopes own leases,
 * and what callers, callbacks and diagnostics see when a load succeeds, fails or is cut off. A
 * successful load gives an asset and a lease held by a scope, and the shared asset lives until its
 * last lease goes. The first tests use single classes alone, while those on AssetServiceTest build
 * a project and launch the runtime first. Scene::Step lets pending loads and closings finish
 * before their effects are checked.
 */
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "resource/asset_diagnostics.h"
#include "resource/resource_performance_diagnostics.h"
#include "resource_fixture.h"
#include "support/console_capture.h"

namespace purlwick {
namespace {

using test::Await;
using testing::ElementsAre;
using Code = AssetErrorCode;
using Event = AssetDiagnosticEventKind;
using Runtime = AssetServiceRuntime;

TEST(AssetAddress, DropsOneContentRootAndNothingElse) {
  // Outer spaces and slashes go, backslashes turn into slashes, and one leading root is dropped,
  // with case respected. A doubled slash inside stays, and a path of slashes alone becomes empty.
  for (const auto& [path, address] : {std::pair(" /UI//Icon/ ", "UI//Icon"),
                                      {"\\Assets\\BundleData\\UI\\a.png", "UI/a.png"},
                                      {"BundleData/a", "a"},
                                      {"Assets/BundleData/BundleData/x", "BundleData/x"},
                                      {"assets/bundledata/x", "assets/bundledata/x"},
                                      {" // ", ""}}) {
    EXPECT_EQ(Runtime::ToAddress(path).Value(), address);
  }
}

TEST(AssetScope, ClosesChildrenThenLeasesNewestFirstAndCanFinishAfterAThrow) {
  std::string order;
  const auto parent = AssetScope::Create(" ");
  const auto lease = [&](AssetScope& scope, char name) {
    // The name is captured by value because the release runs after this call has returned.
    return scope.Lease(AssetLeaseInfo{}, [&order, name] {
      order += name;
      if (name == '!') throw std::runtime_error("release failed");
    });
  };
  const auto oldest = lease(*parent, '1');
  const auto throwing = lease(*parent, '!');
  lease(*parent, '2');
  lease(*parent->CreateChild("first"), 'a');
  lease(*parent->CreateChild("second"), 'b');
  EXPECT_EQ(parent->TotalActiveLeaseCount(), 5);

  // Children close first, the newer before the older: b, a. Then the parent's leases go from the
  // newest, 2 and !, where the throw stops the close with lease 1 still held.
  EXPECT_THROW(parent->Close(), std::runtime_error);
  EXPECT_EQ(parent->State(), AssetScopeState::Closing);
  // A lease whose release threw counts as released, so the second Close does not run it again.
  EXPECT_FALSE(throwing->IsValid());
  EXPECT_EQ(parent->TotalActiveLeaseCount(), 1);
  EXPECT_THROW(lease(*parent, 'x'), AssetUsageError);
  EXPECT_THROW(parent->CreateChild("late"), AssetUsageError);

  // Closing again takes up where the throw stopped: it releases lease 1 and reports just that one.
  // Calling Release on the same lease afterwards adds nothing to the order.
  const AssetScopeReport report = parent->Close();
  oldest->Release();
  EXPECT_EQ(order, "ba2!1");
  EXPECT_EQ(report.Name, "Unnamed");
  EXPECT_EQ(report.ReleasedLeaseCount, 1);
  EXPECT_EQ(parent->Close().ReleasedLeaseCount, 0);
}

TEST(AssetServiceDiagnostics, KeepsTheNewestRecords) {
  AssetServiceDiagnostics diagnostics;
  for (int i = 0; i < 600; ++i) diagnostics.Start(AssetAddress("a"), "Sprite", "UI");
  const Json records = Json::Parse(diagnostics.ToJson())["records"];
  // 600 - 512 = 88 records have been dropped, so the oldest one kept is number 89.
  EXPECT_EQ(records.Size(), 512u);
  EXPECT_EQ(records[0].Dump(),
            R"({"id":"asset-00089","kind":"Started","address":"a","expectedType":"Sprite",)"
            R"("scope":"UI","errorCode":"None","elapsedMilliseconds":0,"message":""})");
}

// A sample reaches whoever listens, whatever standard error is told to show.
TEST(ResourcePerformanceDiagnostics, ASampleIsWrittenForAListenerWithTheEchoOff) {
  const test::ConsoleCapture capture;
  ResourcePerformanceDiagnostics::MarkStartupStageStart("tables");
  ASSERT_EQ(capture.lines.size(), 1u);
  // The measured values change from run to run, so the text is checked around them.
  EXPECT_TRUE(
      capture.lines[0].text.starts_with("[PerformanceBaseline] event=startup_stage_start startup_ms="));
  EXPECT_NE(capture.lines[0].text.find(" allocated_bytes="), std::string::npos);
  EXPECT_TRUE(capture.lines[0].text.ends_with(" stage=tables"));
}

class AssetServiceTest : public test::ResourceFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(project.Build(), "");
    ASSERT_TRUE(Launch().Succeeded());
  }

  static std::vector<Event> Events() {
    std::vector<Event> events;
    for (const auto& record : Runtime::AppService().Diagnostics().Snapshot()) events.push_back(record.Kind);
    return events;
  }
};

TEST_F(AssetServiceTest, AnAssetLivesAsLongAsItsLastLease) {
  const auto panel = Runtime::CreateScope("UI:SettingUI");
  auto first =
      Await(Runtime::LoadAsync<TextAsset>(std::string("Assets/BundleData/") + kHome, {.createdAt = "Home"}));
  auto second = Await(Runtime::LoadAsync<TextAsset>(kHome, {.scope = panel}));
  EXPECT_EQ(first.Asset, second.Asset);
  EXPECT_EQ(first.Lease->Info().CreatedAt, "Home");
  EXPECT_EQ(first.Lease->Info().PackageVersion, ResourceRuntimeBootstrap::AppActiveVersion());
  EXPECT_EQ(Runtime::Snapshot(), AssetRuntimeSnapshot(1, 1, 2));
  // The test gives up its own pointers, so from here on only the leases keep the asset alive, and
  // the weak pointer shows when it goes.
  const std::weak_ptr<TextAsset> asset = std::exchange(first.Asset, nullptr);
  second.Asset = nullptr;

  first.Lease->Release();
  Runtime::CloseScopeAfterCurrentFrame(panel);
  // The panel's lease is held until the frame ends; closing the scope right away would already
  // free the asset here.
  EXPECT_FALSE(asset.expired());
  EXPECT_EQ(Runtime::AppService().ActiveSharedRequestCount(), 1);
  Scene::Step();
  EXPECT_TRUE(asset.expired());
  EXPECT_EQ(Runtime::AppService().ActiveSharedRequestCount(), 0);
  EXPECT_EQ(console.Count("total_leases=0 scope=UI:SettingUI released_leases=1 remaining_leases=0"), 1);
  // The second load shared the asset but still records its own start and success.
  EXPECT_THAT(Events(), ElementsAre(Event::Started, Event::Succeeded, Event::Started, Event::Succeeded,
                                    Event::Released, Event::Released));
}

TEST_F(AssetServiceTest, EveryFailureIsAResult) {
  const auto scope = Runtime::CreateScope("open"), closed = Runtime::CreateScope("closed");
  closed->Close();
  CancellationSource cancelled;
  cancelled.Cancel();
  const AssetAddress panel("UI/Panel.template");
  // The requests differ in what is wrong with them, so each must come back with its own code; the
  // last one asks for a Sprite where a template lies.
  const std::pair<AssetRequest, Code> cases[] = {
      {{AssetAddress(), scope}, Code::InvalidAddress},
      {{panel, nullptr}, Code::InvalidScope},
      {{panel, closed}, Code::ScopeClosed},
      {{.address = panel, .scope = scope, .token = cancelled.Token()}, Code::Cancelled},
      {{AssetAddress("UI/Type.png"), scope}, Code::LoadFailed},
      {{panel, scope}, Code::TypeMismatch},
  };
  for (const auto& [request, code] : cases) {
    const auto result = Await(Runtime::AppService().LoadAssetAsync<Sprite>(request));
    EXPECT_EQ(result.Error.Code, code) << result.Error.ToString();
    EXPECT_FALSE(result.Succeeded() || result.Asset || result.Lease);
  }
  EXPECT_EQ(Runtime::AppService().ActiveSharedRequestCount(), 0);
  // The runtime's own LoadAsync treats a closed scope as misuse and throws, where the service
  // returned ScopeClosed.
  EXPECT_THROW((void)Runtime::LoadAsync<Sprite>("a.png", {.scope = closed}), AssetUsageError);
}

TEST_F(AssetServiceTest, ACallbackIsCalledOnceAndOnlyForALivingOwner) {
  std::vector<std::string> calls;
  Lifetime owner, gone;
  const auto load = [&](Owner asker, std::string name, std::string_view path, AssetLoadOptions options = {}) {
    const auto record = [&calls, name](std::shared_ptr<TextAsset> asset) {
      calls.push_back(name + (asset ? ":" + asset->text : ":null"));
      if (name == "throws") throw std::runtime_error("from the callback");
    };
    Runtime::Load<TextAsset>(asker, path, record, std::move(options));
  };
  const auto scope = Runtime::CreateScope("panel");
  load(owner, "throws", kHome);
  load(gone, "orphan", kHome);
  load(owner, "missing", "nothing.json");
  load(owner, "cancelled", kHome, {.scope = scope});
  scope->Close();
  gone.Reset();
  load(owner, "refused", kHome, {.scope = scope});
  Scene::Step();
  load(owner, "shutdown", kHome);
  Runtime::Shutdown();
  Scene::Step();

  // The refused load was asked after four others but comes first: its scope is already closed, so
  // it does not wait for them. The orphan is absent because its owner was reset, and the throw
  // does not keep later callbacks from running. Shutdown answers the load still pending with null.
  EXPECT_THAT(calls,
              ElementsAre("refused:null", "throws:1", "missing:null", "cancelled:null", "shutdown:null"));
  EXPECT_EQ(console.Count("资源加载失败"), 1);
  EXPECT_EQ(console.Count("资源加载异常"), 2);
}

// What loads without a scope is kept for the run; loading it again, as each level does with its effects,
// must not leave another lease in the root each time.
TEST_F(AssetServiceTest, AnAssetKeptForTheRunIsLeasedOnce) {
  Lifetime owner;
  int loaded = 0;
  for (int i = 0; i < 3; ++i) {
    Runtime::Load<TextAsset>(owner, kHome,
                             [&](std::shared_ptr<TextAsset> asset) { loaded += asset != nullptr; });
    // Stepping lets each load finish, so the next is a repeat rather than a second request on a
    // running load.
    Scene::Step();
  }
  const auto panel = Runtime::CreateScope("UI:SettingUI");
  for (int i = 0; i < 2; ++i) {
    Runtime::Load<TextAsset>(owner, kHome,
                             [&](std::shared_ptr<TextAsset> asset) { loaded += asset != nullptr; },
                             {.scope = panel});
  }
  Scene::Step();
  EXPECT_EQ(loaded, 5);
  // One in the root, and the panel's own two, which go with it.
  EXPECT_EQ(Runtime::Snapshot(), AssetRuntimeSnapshot(1, 1, 3));
}

TEST_F(AssetServiceTest, InstancesAndScenesGoWithTheirScope) {
  const AssetService& service = Runtime::AppService();
  const AssetRequest request{AssetAddress("UI/Panel.template"), Runtime::CreateScope("level")};
  Node& parent = Node::Create("Parent");
  const auto made = Await(service.InstantiateAsync(request, {.parent = parent, .active = false}));
  ASSERT_TRUE(made.Succeeded());
  EXPECT_EQ(made.Instance->Path(), "Parent/Panel");
  EXPECT_FALSE(made.Instance->ActiveSelf());
  EXPECT_EQ(request.scope->ActiveLeaseCount(), 1);

  const auto replaced = Await(service.LoadSceneAsync(request));
  const auto scene = Await(service.LoadSceneAsync(request, LoadSceneMode::Single));
  // Single mode removed the first scene, but its lease stays: with the instance and the second
  // scene that makes 3 to release, and unloading the scene already gone is the one
  // SceneUnloadFailed.
  EXPECT_FALSE(replaced.Scene);
  EXPECT_TRUE(scene.Scene->Find("Title"));

  EXPECT_EQ(Await(request.scope->CloseAsync()).ReleasedLeaseCount, 3);
  EXPECT_FALSE(made.Instance || scene.Scene);
  EXPECT_EQ(service.ActiveSharedRequestCount(), 0);
  EXPECT_EQ(std::ranges::count(Events(), Event::SceneUnloadFailed), 1);
}

TEST_F(AssetServiceTest, TheGameStartsWithoutItsSharedPackage) {
  EXPECT_EQ(Await(Runtime::LoadSharedAsync<Sprite>("Common/sky.png")).Asset->size, Vec2(8, 4));
  // The same address fails through LoadAsync, so ordinary loads do not search the shared package.
  EXPECT_FALSE(Await(Runtime::LoadAsync<Sprite>("Common/sky.png")).Succeeded());

  // Without this folder a new launch still succeeds but is marked degraded; shared loads then
  // report NotInitialized, and the game's own assets load as before.
  std::filesystem::remove_all(project.Path("game/Packages/SharedPackage"));
  const auto result = Launch();
  EXPECT_TRUE(result.Succeeded() && result.SharedDegraded());
  EXPECT_EQ(Await(Runtime::LoadSharedAsync<Sprite>("Common/sky.png")).Error.Code, Code::NotInitialized);
  EXPECT_EQ(Text(kHome), "1");
}

}  // namespace
}  // namespace purlwick
