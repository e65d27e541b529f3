// Brings the real asset service up on the content that the build packed (target `content`), with a
// data folder of its own, for as long as it lives.
#pragma once

#include "engine/packages/catalog.h"
#include "engine/packages/package.h"
#include "engine/storage/application.h"
#include "resource/asset_service_runtime.h"
#include "resource/resource_runtime_bootstrap.h"
#include "support/await.h"
#include "support/paths.h"

namespace purlwick::test {

class BuiltContent {
 public:
  BuiltContent() {
    Application::SetStreamingAssetsPath(BuildRoot() / "content");
    Application::SetPersistentDataPath(data_.Path());
    const auto result = Await(ResourceRuntimeBootstrap::InitializeAsync());
    if (!result.Succeeded()) throw std::runtime_error("build the target `content` first: " + result.Error);
    AssetServiceRuntime::Initialize();
  }
  ~BuiltContent() { AssetServiceRuntime::Shutdown(); }

  // The App package, for loading at once: content.Assets().Load<Template>("Kit/Popup.template").
  Catalog& Assets() const { return *ResourceRuntimeBootstrap::AppPackage()->ActiveCatalog(); }

 private:
  TempFolder data_;
};

}  // namespace purlwick::test
