/*
 * Runs the release of a lease once and takes the lease out of its scope. The derived leases only
 * supply a release action: one destroys an instance and then releases its template, the other
 * starts a routine that waits for the scene to go.
 */
#include "resource/asset_lease.h"

#include "base/guard.h"
#include "base/scheduler.h"
#include "engine/scene/node.h"
#include "resource/asset_scope.h"

namespace purlwick {
namespace {

Task<> Unload(Ref<Node> scene, CompletionSource<> unloaded, SceneLease::UnloadCallback onCompleted) {
  SceneUnloadResult result{false, "场景句柄已失效。"};
  if (scene) {
    scene->Destroy();
    while (scene) co_await NextFrame();
    result = {true};
  }
  // Also set when the scene was already gone, so that nobody waits for ever.
  unloaded.SetResult();
  if (onCompleted) onCompleted(result);
}

}  // namespace

AssetLease::AssetLease(AssetLeaseInfo info, std::function<void()> releaseAction)
    : info_(std::move(info)), release_action_(std::move(releaseAction)) {
  if (!release_action_) throw std::invalid_argument("releaseAction");
  if (info_.CreatedAt.empty()) info_.CreatedAt = "unknown";
}

void AssetLease::Release() {
  // The state changes before the action runs, so a nested call returns here.
  if (std::exchange(info_.State, AssetLeaseState::Released) == AssetLeaseState::Released) return;
  // The scope may hold the last pointer, and leaving it would destroy the lease in the middle of
  // this call.
  const auto keep_alive = shared_from_this();
  const Finally leave([this] { DetachFromScope(); });
  std::exchange(release_action_, nullptr)();
}

void AssetLease::DetachFromScope() {
  if (AssetScope* scope = std::exchange(scope_, nullptr)) scope->Unregister(*this);
}

Task<> AssetLease::WaitForReleaseAsync() { co_return; }

AssetInstanceLease::AssetInstanceLease(const std::shared_ptr<AssetLease>& templateLease, Ref<Node> instance)
    : AssetLease(templateLease->Info(),
                 [templateLease, instance] {
                   if (instance) instance->Destroy();
                   templateLease->Release();
                 }),
      Instance(instance) {}

SceneLease::SceneLease(AssetLeaseInfo info, Ref<Node> scene, UnloadCallback onUnloadCompleted)
    : AssetLease(std::move(info),
                 [this, onUnloadCompleted] {
                   // The routine gets copies of the scene reference and the completion source, so
                   // it can outlive the lease.
                   StartRoutine(Owner::Forever(), Unload(Scene, unloaded_, onUnloadCompleted));
                 }),
      Scene(scene) {}

}  // namespace purlwick
