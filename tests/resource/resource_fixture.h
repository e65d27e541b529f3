// A game with a little content of its own: a table, a template, a Shared sprite, and two features,
// of which "Hat" downloads by itself and "Spin" on request.
#pragma once

#include <gmock/gmock.h>

#include "engine/storage/application.h"
#include "engine/storage/device.h"
#include "resource/asset_service_runtime.h"
#include "resource/hot_update/persistent_state.h"
#include "resource/resource_hooks.h"
#include "resource/resource_runtime_bootstrap.h"
#include "support/await.h"
#include "support/console_capture.h"
#include "support/content_project.h"

namespace purlwick::test {

// Frames of this length let real transfers run while the game's clock stands still.
inline constexpr double kNoTime = 0;

class ResourceFixture : public testing::Test {
 protected:
  static constexpr const char* kHome = "ConfigJsonData/home.json";

  ResourceFixture() {
    Application::Reset();
    Application::SetStreamingAssetsPath(project.Path("game"));
    Application::SetPersistentDataPath(project.Path("data"));
    project.Write("hot_update_profile.json", R"({
      "ResourceRules": [
        {"CollectPath": "Common", "PackageKind": "Shared"},
        {"CollectPath": "Hat", "DeliveryMode": "RemoteAuto", "AssetTag": "Hat"},
        {"CollectPath": "Spin", "DeliveryMode": "RemoteOnDemand", "AssetTag": "Spin"}],
      "Features": [
        {"FeatureId": "Hat", "RequiredResources": [{"TargetType": "AssetTag", "Value": "Hat"}]},
        {"FeatureId": "Spin", "RequiredResources": [{"TargetType": "Address", "Value": "Spin/Page.template"}]}]})");
    project.Write("art/Common/sky.svg", "<svg width='8' height='4'/>");
    project.Write("templates/UI/Panel.json", R"({"children": [{"name": "Title"}]})");
    project.Write("templates/Spin/Page.json", "{}");
    SetEdition(1);
  }
  ~ResourceFixture() override {
    AssetServiceRuntime::Shutdown();
    Scheduler::StopAll();
    Scene::Clear();
    ResourceHooks::Current() = {};
    Device::Facts() = {};
  }

  // Changes one built-in and one automatically downloaded asset.
  void SetEdition(int edition) {
    project.Write("tables/home.json", ToText(edition));
    project.Write("templates/Hat/Page.json", Format(R"({{"name": "{0}"}})", edition));
  }

  // A cold start, up to the loading page: nothing of the run before it is left in memory.
  ResourceInitializationResult Launch() {
    HotUpdatePersistentStateStore::ForgetKeptAside();
    return StartAgain();
  }
  // The start that a run asks for again, up to the loading page.
  ResourceInitializationResult StartAgain() {
    AssetServiceRuntime::Shutdown();
    console.lines.clear();
    const auto result = Await(ResourceRuntimeBootstrap::InitializeAsync(), kNoTime);
    if (result.Succeeded()) AssetServiceRuntime::Initialize();
    return result;
  }

  static std::string Text(std::string_view path) {
    const auto result = Await(AssetServiceRuntime::LoadAsync<TextAsset>(path), kNoTime);
    return result.Succeeded() ? result.Asset->text : result.Error.ToString();
  }

  ContentProject project;
  ConsoleCapture console;
};

}  // namespace purlwick::test
