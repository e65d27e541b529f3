/*
 * Keeps one set of services for the whole program and routes loads by path to the App or Shared
 * service. Initialize fills that set after the bootstrap has succeeded, and Shutdown closes the
 * root scope before it empties the set and stops the bootstrap. The runtime counts as ready just
 * while the root is open. Load runs LoadAndCallBack as a routine, which awaits LoadAsync and turns
 * whatever happens into a log line and a callback. Term tables and shipped copies are read
 * straight from the packages, without a lease.
 */
#include "resource/asset_service_runtime.h"

#include <set>

#include "base/console.h"
#include "base/scheduler.h"
#include "engine/packages/catalog.h"
#include "engine/packages/package.h"
#include "engine/scene/asset_faults.h"
#include "engine/text/localization.h"
#include "resource/resource_performance_diagnostics.h"
#include "resource/resource_runtime_bootstrap.h"

namespace purlwick {
namespace {

struct Services {
  std::optional<AssetService> app;
  std::optional<AssetService> shared;
  std::shared_ptr<AssetScope> root;
  // What has been loaded into the root for the rest of the run, by type and address.
  std::set<std::pair<const AssetType*, AssetAddress>> kept;
  Connection unreadable_terms;
};

// Never destroyed: at exit its leases would be released into a scene that has gone.
Services& Current() {
  static auto& services = *new Services;
  return services;
}

// Only an absent scope falls back to the root. A scope given as a null pointer stays null and is
// refused later, by LoadAsync or by the service. The token is left at its default, so these loads
// are cancelled through their scope.
AssetRequest MakeRequest(std::string_view path, AssetLoadOptions options) {
  return {AssetServiceRuntime::ToAddress(path),
          options.scope.value_or(Current().root),
          options.priority,
          {},
          std::move(options.createdAt)};
}

std::string TermTableAddress(const std::string& language) { return "Text/" + language + ".json"; }

// The fallback stands in for a missing package or file: "[]" gives no languages, "{}" a table
// without terms.
std::string ReadText(const std::string& address, const char* otherwise) {
  const Package* package = ResourceRuntimeBootstrap::AppPackage();
  return package && package->Contains(address) ? package->ActiveCatalog()->Load<TextAsset>(address)->text
                                               : otherwise;
}

void UsePackedTermTables() {
  // A table of a download that does not read is that download's fault, as any content's is.
  Current().unreadable_terms =
      Localization::TableUnreadable().Connect([](const std::string& language, const std::string& why) {
        AssetFaults().EmitGuarded(TermTableAddress(language), why);
      });
  Localization::SetSource(
      FromJson<std::vector<std::string>>(Json::Parse(ReadText("Text/languages.json", "[]"))),
      [](const std::string& language) { return ReadText(TermTableAddress(language), "{}"); });
}

// Three loads of one address and type without a scope leave a single lease in the root: the first
// enters it in `kept`, and the other two find it there and release theirs.
Task<> LoadAndCallBack(const AssetType* type, std::string path,
                       std::function<void(std::shared_ptr<Asset>)> callback, AssetLoadOptions options) {
  const auto report = [&](const std::exception& error) {
    Console::Error(
        Format("[Assets] 资源加载异常：path={0}, type={1}\n{2}", path, type->name, DescribeException(error)));
  };
  std::shared_ptr<Asset> asset;
  try {
    const bool for_the_run = !options.scope;
    const AssetResult<Asset> result =
        co_await AssetServiceRuntime::LoadAsync(*type, path, std::move(options));
    asset = result.Asset;
    // Nobody else sees this lease, and the first one keeps the asset as long: another would only pile up
    // in the root at each load of the same asset.
    if (for_the_run && result.Lease && !Current().kept.emplace(type, result.Address).second)
      result.Lease->Release();
    if (result.Status == AssetRequestStatus::Failed) {
      Console::Error(Format("[Assets] 资源加载失败：path={0}, address={1}, type={2}, error={3}", path,
                            result.Address, type->name, result.Error));
    }
  } catch (const std::exception& error) {
    report(error);
  }
  // Kept apart from the block above so that the callback still runs, with null, after a load that
  // threw, and so that a callback that throws is logged and not called again.
  try {
    if (callback) callback(std::move(asset));
  } catch (const std::exception& error) {
    report(error);
  }
}

// Answers with a finished result and no service behind it, hence the elapsed time of 0.
Task<AssetResult<Asset>> SharedUnavailable(AssetAddress address) {
  co_return AssetResult<Asset>{AssetOutcome::From(
      std::move(address),
      {AssetErrorCode::NotInitialized, "SharedPackage 当前不可用，请使用底包默认资源降级。"}, 0)};
}

Task<> CloseAtEndOfFrame(std::shared_ptr<AssetScope> scope) {
  co_await EndOfFrame();
  ResourcePerformanceDiagnostics::MarkScopeClosed(scope->Close());
}

}  // namespace

void AssetServiceRuntime::Initialize() {
  if (IsReady()) return;
  if (ResourceRuntimeBootstrap::State() != ResourceInitializationState::Succeeded) {
    throw AssetUsageError("AppPackage 尚未初始化成功，不能创建业务资源服务。");
  }
  // Replaces the whole set, `kept` included. Entries left from an earlier root would make the
  // first load into the new one release its only lease.
  Current() = {AssetService::CreateApp(), std::nullopt, AssetScope::Create("Application")};
  if (ResourceRuntimeBootstrap::RuntimeState()
          ->GetPackage(HotUpdatePackageKind::Shared)
          .HasActiveManifest()) {
    // Shared is looked at just here: a manifest that becomes active later is not picked up while
    // this root stays open.
    Current().shared = AssetService::CreateShared();
  }
  // Has to come after the assignment to Current(), which would otherwise overwrite the connection
  // stored by this call.
  UsePackedTermTables();
}

void AssetServiceRuntime::Shutdown() {
  // Leases are released while the services and the bootstrap still stand. Without a root this step
  // is skipped and the others still run.
  if (const auto root = Current().root) Guarded([&] { root->Close(); });
  Current() = {};
  ResourceRuntimeBootstrap::Shutdown();
}

// A root that is Closing already counts as not ready, so no new scope or load can enter it during
// shutdown.
bool AssetServiceRuntime::IsReady() { return Current().root && Current().root->IsOpen(); }
bool AssetServiceRuntime::IsSharedReady() { return IsReady() && Current().shared; }

void AssetServiceRuntime::EnsureReady() {
  if (!IsReady()) throw AssetUsageError("AssetServiceRuntime 尚未初始化。");
}

const AssetService& AssetServiceRuntime::AppService() {
  EnsureReady();
  return *Current().app;
}

std::shared_ptr<AssetScope> AssetServiceRuntime::CreateScope(std::string_view name) {
  EnsureReady();
  return Current().root->CreateChild(name);
}

void AssetServiceRuntime::CloseScopeAfterCurrentFrame(std::shared_ptr<AssetScope> scope) {
  // Runs under Owner::Forever, so the closing does not depend on the panel that asked for it. A
  // null scope or one no longer open is ignored.
  if (scope && scope->IsOpen()) StartRoutine(Owner::Forever(), CloseAtEndOfFrame(std::move(scope)));
}

AssetAddress AssetServiceRuntime::ToAddress(std::string_view legacyOrLogicalPath) {
  AssetAddress whole(legacyOrLogicalPath);
  // The longer root is tried first and the first match returns: "Assets/BundleData/UI/coin.png"
  // and "BundleData/UI/coin.png" both become "UI/coin.png", and a second prefix behind the first
  // would stay.
  for (const std::string_view root : {AssetRoot, BundleDataRoot}) {
    if (whole.Value().starts_with(root)) return AssetAddress(whole.Value().substr(root.size()));
  }
  return whole;
}

void AssetServiceRuntime::Load(const AssetType& type, std::string_view path,
                               std::function<void(std::shared_ptr<Asset>)> callback,
                               AssetLoadOptions options) {
  // The routine can outlast this call, so the path is copied out of its view. The type is kept by
  // pointer and must outlive the load.
  StartRoutine(Owner::Forever(),
               LoadAndCallBack(&type, std::string(path), std::move(callback), std::move(options)));
}

// Not a coroutine itself, so a refusal is thrown at the call and not stored in a task.
Task<AssetResult<Asset>> AssetServiceRuntime::LoadAsync(const AssetType& type, std::string_view path,
                                                        AssetLoadOptions options) {
  EnsureReady();
  AssetRequest request = MakeRequest(path, std::move(options));
  if (!request.scope || !request.scope->IsOpen())
    throw AssetUsageError("资源加载需要一个处于 Open 状态的 AssetScope。");
  return Current().app->LoadAssetAsync(type, std::move(request));
}

Task<AssetResult<Asset>> AssetServiceRuntime::LoadSharedAsync(const AssetType& type, std::string_view path,
                                                              AssetLoadOptions options) {
  // Unlike LoadAsync this does not throw for a null or closed scope: the service answers with
  // InvalidScope or ScopeClosed.
  if (!IsSharedReady()) return SharedUnavailable(ToAddress(path));
  return Current().shared->LoadAssetAsync(type, MakeRequest(path, std::move(options)));
}

BuiltinCopy AssetServiceRuntime::LoadBuiltin(const AssetType& type, std::string_view path) {
  const std::string address = ToAddress(path).Value();
  for (const HotUpdatePackageKind kind : {HotUpdatePackageKind::App, HotUpdatePackageKind::Shared}) {
    const Package* package = ResourceRuntimeBootstrap::GetPackage(kind);
    // The first package that contains the address decides, even if it has no shipped copy to give;
    // Shared is not asked after App has matched.
    if (package && package->Contains(address)) return package->LoadBuiltin(type, address);
  }
  return {};
}

AssetRuntimeSnapshot AssetServiceRuntime::Snapshot() {
  if (!IsReady()) return {};
  const AssetScope& root = *Current().root;
  return {root.ActiveLeaseCount(), root.ActiveChildScopeCount(), root.TotalActiveLeaseCount()};
}

}  // namespace purlwick
