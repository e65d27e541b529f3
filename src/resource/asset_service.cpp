/*
 * Turns a request for an address into a leased asset, a placed instance or a scene, and failures
 * into results with a code. Load checks the request, joins or starts a package load, waits frame
 * by frame, then registers a lease in the request's scope. Instance builds on that result, while
 * LoadScene follows a similar path with a load of its own. Core is shared by copies of the
 * service, running requests and the actions of leases, so it lives until the last of them lets go.
 * A Trace, made as a request starts, times it and writes its diagnostic records.
 */
#include "resource/asset_service.h"

#include <thread>

#include "base/scheduler.h"
#include "base/strings.h"
#include "engine/packages/catalog.h"
#include "engine/packages/package.h"
#include "engine/scene/template.h"
#include "resource/asset_diagnostics.h"
#include "resource/asset_request_registry.h"
#include "resource/asset_scope.h"
#include "resource/resource_runtime_bootstrap.h"

namespace purlwick {
namespace {

using Code = AssetErrorCode;
using Event = AssetDiagnosticEventKind;

constexpr const char* kEmptyAddress = "逻辑地址为空。";
constexpr const char* kScopeClosed = "资源作用域已经关闭。";
constexpr const char* kWrongType = "资源类型与请求类型不匹配。";

// The clock counts seconds, and the cast drops what is left of a millisecond: 0.0125 gives 12.
std::int64_t MillisecondsSince(double start) {
  return static_cast<std::int64_t>((Time::Realtime() - start) * 1000);
}

void ThrowIfCancelled(const AssetRequest& request) {
  request.scope->Token().ThrowIfCancelled();
  request.token.ThrowIfCancelled();
}

// Gives up a frame before the first Poll, so even a load that is already done is not answered in
// the frame that asked. Cancellation is looked at before the handle: if both come in one frame,
// the request ends as cancelled. The request is only pointed to, so it must stay alive in the
// awaiting coroutine.
Task<> WaitFor(std::shared_ptr<AssetHandle> handle, const AssetRequest* request) {
  do {
    co_await NextFrame();
    ThrowIfCancelled(*request);
  } while (!handle->Poll());
}

Task<AssetInstanceResult> Instance(Task<AssetResult<Template>> load, std::shared_ptr<AssetScope> scope,
                                   InstancePlacement placement) {
  // Taken before the await, so the reported time covers the wait for the load as well as the
  // instantiation.
  const double start = Time::Realtime();
  const AssetResult<Template> source = co_await load;
  const auto outcome = [&](AssetError error) {
    return AssetOutcome::From(source.Address, std::move(error), MillisecondsSince(start));
  };
  if (!source.Succeeded()) co_return AssetInstanceResult{outcome(source.Error)};

  Ref<Node> instance;
  try {
    // To keep its world position the copy is made without a parent and attached afterwards;
    // otherwise it is made directly under the parent.
    instance = Instantiate(*source.Asset, placement.worldPositionStays ? nullptr : placement.parent.Get());
    if (!instance) throw std::runtime_error("Template 实例化返回空对象。");
    if (placement.worldPositionStays) instance->SetParent(placement.parent.Get(), true);
    instance->SetActive(placement.active);
    // The instance's lease joins the scope before the asset's lease is detached, so a throw from
    // Lease finds the asset still registered.
    const auto lease = scope->Lease<AssetInstanceLease>(source.Lease, instance);
    source.Lease->DetachFromScope();
    co_return AssetInstanceResult{outcome({}), instance, lease};
  } catch (const std::exception& error) {
    // The instance is null when Instantiate itself failed, and live when a later step did, such as
    // Lease on a scope that is no longer open. The copy is destroyed before the lease on the asset
    // it was made from is released.
    if (instance) instance->Destroy();
    source.Lease->Release();
    co_return AssetInstanceResult{outcome({Code::InstantiateFailed, error.what()})};
  }
}

}  // namespace

// An aggregate: make_shared in the constructor fills the first member, package, and the others
// take their defaults. A member placed ahead of package would receive that argument instead.
struct AssetService::Core {
  std::shared_ptr<AssetHandle> StartLoad(const AssetType& type, const AssetRequest& request) const {
    if (!package->ActiveCatalog()) throw std::runtime_error(package->Name() + " has no active manifest");
    return package->ActiveCatalog()->LoadAsync(type, request.address.Value(), request.priority);
  }

  AssetLeaseInfo LeaseInfo(const AssetRequest& request, const std::string& type) const {
    return {request.address, type, request.createdAt, package->Name(), package->ActiveVersion()};
  }

  Ref<Package> package;
  AssetRequestRegistry registry;
  AssetServiceDiagnostics diagnostics;
  std::vector<Ref<Node>> scenes;
  std::thread::id main_thread = std::this_thread::get_id();
};

// One request's clock and diagnostic records.
class AssetService::Trace {
 public:
  // Runs before the request has been checked, so a null scope has to be allowed for here and is
  // recorded under an empty name.
  Trace(std::shared_ptr<Core> core, const AssetRequest& request, const std::string& type)
      : core_(std::move(core)),
        started_(
            core_->diagnostics.Start(request.address, type, request.scope ? request.scope->Name() : "")) {}

  AssetOutcome Outcome(Code code, std::string_view message) const {
    return AssetOutcome::From(started_.Address, {code, message, started_.Id}, MillisecondsSince(start_));
  }

  // One request can record twice: Succeeded, and later Released from its lease. Both times count
  // from the start of the request, so a load of 200 ms that is held for 5 s more is released at
  // about 5200.
  AssetOutcome Record(Event event, Code code = Code::None, std::string_view message = {}) const {
    AssetOutcome outcome = Outcome(code, message);
    core_->diagnostics.Complete(started_, event, outcome.Error, outcome.ElapsedMilliseconds);
    return outcome;
  }

  AssetOutcome Fail(Code code, std::string_view message) const {
    return Record(Event::Failed, code, message);
  }

 private:
  std::shared_ptr<Core> core_;
  AssetDiagnosticRecord started_;
  double start_ = Time::Realtime();
};

AssetService::AssetService(Package& package) : core_(std::make_shared<Core>(package)) {}

AssetService AssetService::CreateApp() {
  if (ResourceRuntimeBootstrap::State() != ResourceInitializationState::Succeeded) {
    throw AssetUsageError("AppPackage 尚未成功初始化。");
  }
  return AssetService(*ResourceRuntimeBootstrap::AppPackage());
}

AssetService AssetService::CreateShared() {
  const HotUpdateState* state = ResourceRuntimeBootstrap::RuntimeState();
  if (!state || !state->GetPackage(HotUpdatePackageKind::Shared).HasActiveManifest()) {
    throw AssetUsageError("SharedPackage 当前不可用。");
  }
  return AssetService(*ResourceRuntimeBootstrap::SharedPackage());
}

// Only the text of the error is looked at, whatever its case: "Invalid Type" gives TypeMismatch,
// "timeout" gives LoadFailed.
AssetErrorCode AssetService::GetLoadErrorCode(std::string_view packageError) {
  return Contains(ToLower(packageError), "type") ? Code::TypeMismatch : Code::LoadFailed;
}

AssetServiceDiagnostics& AssetService::Diagnostics() const { return core_->diagnostics; }
int AssetService::ActiveSharedRequestCount() const { return core_->registry.ActiveRequestCount(); }

Task<AssetResult<Asset>> AssetService::LoadAssetAsync(const AssetType& type, AssetRequest request) const {
  return Load(core_, &type, std::move(request));
}

Task<AssetInstanceResult> AssetService::InstantiateAsync(AssetRequest request,
                                                         InstancePlacement placement) const {
  return Instance(LoadAssetAsync<Template>(request), request.scope, placement);
}

Task<SceneResult> AssetService::LoadSceneAsync(AssetRequest request, LoadSceneMode mode) const {
  return LoadScene(core_, std::move(request), mode);
}

// Static, with the Core taken by value: the coroutine holds its own reference and never touches
// the service object, which may be gone when it resumes.
Task<AssetResult<Asset>> AssetService::Load(std::shared_ptr<Core> core, const AssetType* type,
                                            AssetRequest request) {
  using Result = AssetResult<Asset>;
  const Trace trace(core, request, type->name);
  if (!request.address.IsValid()) co_return Result{trace.Fail(Code::InvalidAddress, kEmptyAddress)};
  if (std::this_thread::get_id() != core->main_thread) {
    co_return Result{
        trace.Fail(Code::MainThreadRequired, "Purlwick 资源只能在创建 AssetService 的主线程访问。")};
  }
  if (!request.scope) co_return Result{trace.Fail(Code::InvalidScope, "资源请求必须绑定 AssetScope。")};
  if (!request.scope->IsOpen()) co_return Result{trace.Fail(Code::ScopeClosed, kScopeClosed)};

  try {
    ThrowIfCancelled(request);
    const auto handle =
        core->registry.Acquire({request.address, type}, [&] { return core->StartLoad(*type, request); });
    co_await WaitFor(handle, &request);
    if (!handle->Succeeded())
      co_return Result{trace.Fail(GetLoadErrorCode(handle->Error()), handle->Error())};
    // A load can succeed and still yield no object, which is reported as a wrong type.
    if (!handle->Object()) co_return Result{trace.Fail(Code::TypeMismatch, kWrongType)};
    // The action holds the handle, and with it the asset, until the lease is released.
    const auto lease = request.scope->Lease(core->LeaseInfo(request, type->name),
                                            [trace, handle] { trace.Record(Event::Released); });
    // The lease is made before this line, so a scope that refuses it throws before any success has
    // been recorded.
    co_return Result{trace.Record(Event::Succeeded), handle->Object(), lease};
  } catch (const OperationCancelled&) {
    co_return Result{trace.Record(Event::Cancelled, Code::Cancelled, "资源请求被取消。")};
  } catch (const AssetUsageError&) {
    // AssetUsageError is a std::exception too, so this handler must stand before the general one,
    // or the refused lease would be reported as Code::Exception.
    co_return Result{trace.Fail(Code::ScopeClosed, "资源作用域在加载完成前关闭。")};
  } catch (const std::exception& error) {
    co_return Result{trace.Fail(Code::Exception, error.what())};
  }
}

Task<SceneResult> AssetService::LoadScene(std::shared_ptr<Core> core, AssetRequest request,
                                          LoadSceneMode mode) {
  constexpr const char* kType = "Scene";
  const Trace trace(core, request, kType);
  if (!request.address.IsValid()) co_return SceneResult{trace.Outcome(Code::InvalidAddress, kEmptyAddress)};
  if (!request.scope)
    co_return SceneResult{trace.Outcome(Code::InvalidScope, "场景请求必须绑定 AssetScope。")};
  if (!request.scope->IsOpen()) co_return SceneResult{trace.Outcome(Code::ScopeClosed, kScopeClosed)};

  Ref<Node> scene;
  try {
    ThrowIfCancelled(request);
    // Does not go through the registry: two requests for one scene are two loads, and
    // ActiveSharedRequestCount leaves them out.
    const auto handle = core->StartLoad(AssetType::Of<Template>(), request);
    co_await WaitFor(handle, &request);
    if (!handle->Object()) {
      co_return SceneResult{trace.Fail(Code::LoadFailed, handle->Succeeded() ? kWrongType : handle->Error())};
    }
    // Earlier scenes go only once the new template has arrived, so a load that fails or is
    // cancelled leaves them standing.
    for (const Ref<Node>& earlier : core->scenes) {
      if (earlier && mode == LoadSceneMode::Single) earlier->Destroy();
    }
    std::erase(core->scenes, nullptr);
    // Declared outside the try block so that the handler below can destroy the new scene if making
    // its lease throws.
    scene = core->scenes.emplace_back(Instantiate(static_cast<const Template&>(*handle->Object())));
    const auto lease = request.scope->Lease<SceneLease>(
        core->LeaseInfo(request, kType), scene, [trace](const SceneUnloadResult& unload) {
          if (!unload.Succeeded)
            trace.Record(Event::SceneUnloadFailed, Code::SceneUnloadFailed, unload.Error);
        });
    co_return SceneResult{trace.Record(Event::Succeeded), scene, lease};
  } catch (const OperationCancelled&) {
    co_return SceneResult{trace.Record(Event::Cancelled, Code::Cancelled, "场景请求被取消。")};
  } catch (const std::exception& error) {
    if (scene) scene->Destroy();
    co_return SceneResult{trace.Fail(Code::Exception, error.what())};
  }
}

}  // namespace purlwick
