// The collect event's content as a downloadable feature: a game whose "CollectHat" pictures are not built in
// fetches them from the server when the event asks, and opens the event once they are on the device.
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "resource/resource_fixture.h"
#include "support/loopback_server.h"

namespace purlwick {
namespace {

using test::StepUntil;

class CollectContentTest : public test::ResourceFixture {
 protected:
  void SetUp() override {
    // The shipped rule, but delivered on request rather than in the background.
    project.Write("hot_update_profile.json", R"({
      "ResourceRules": [
        {"RuleName": "CollectHat", "PackageKind": "App", "DeliveryMode": "RemoteOnDemand",
         "CollectPath": "UITexture/CollectHat", "AssetTag": "CollectHat"}],
      "Features": [
        {"FeatureId": "CollectHat",
         "RequiredResources": [{"PackageKind": "App", "TargetType": "AssetTag", "Value": "CollectHat"}]}]})");
    project.Write("art/UITexture/CollectHat/Sprites/Challage_Cheast1.svg", "<svg width='8' height='8'/>");
    project.SetServer(server.Url());
    ASSERT_EQ(project.Run("--out game --publish server"), "");
  }
  ~CollectContentTest() override {
    CollectHooks::Current() = {};
    // The game of the other tests reads its content from the built packages again.
    Application::Reset();
  }

  void WaitForCatalog() {
    const Routine wait = StartRoutine(
        Owner::Forever(), ResourceRuntimeBootstrap::WaitForLoadingPageRemoteCatalogAsync(Time::Realtime()));
    StepUntil([&] { return !wait; }, test::kNoTime);
  }

  test::LoopbackServer server{project.Path("server")};
};

TEST_F(CollectContentTest, TheEventsPicturesArriveOnRequestAndTheEventOpensAtTheNextSnapshot) {
  ASSERT_TRUE(Launch().Succeeded());
  WaitForCatalog();
  EXPECT_FALSE(CollectHooks::CanOpenFeature(CollectUILogic::HotUpdateFeatureId));

  // What the running home bar does on a tap while the pictures are missing.
  CollectHooks::PrepareFeature(CollectUILogic::HotUpdateFeatureId);
  StepUntil(
      [] {
        HotUpdateRuntime::RefreshBusinessStateSnapshot();
        return CollectHooks::CanOpenFeature(CollectUILogic::HotUpdateFeatureId);
      },
      test::kNoTime);
}

}  // namespace
}  // namespace purlwick
