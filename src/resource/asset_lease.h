// A lease keeps one loaded asset alive. Its scope holds it until it is released, which happens at
// the latest when the scope closes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/task.h"
#include "resource/asset_results.h"

namespace purlwick {

class AssetScope;

enum class AssetLeaseState { Active, Released };

struct AssetLeaseInfo {
  AssetAddress Address;
  std::string AssetType;
  std::string CreatedAt;  // the caller's tag
  std::string PackageName;
  std::string PackageVersion;
  AssetLeaseState State = AssetLeaseState::Active;
};

class AssetLease : public std::enable_shared_from_this<AssetLease> {
 public:
  // Made through AssetScope::Lease, which registers it.
  AssetLease(AssetLeaseInfo info, std::function<void()> releaseAction);
  AssetLease(const AssetLease&) = delete;
  AssetLease& operator=(const AssetLease&) = delete;
  virtual ~AssetLease() = default;

  const AssetLeaseInfo& Info() const { return info_; }
  bool IsValid() const { return info_.State == AssetLeaseState::Active; }
  // Null once released or detached.
  AssetScope* Scope() const { return scope_; }

  // Does nothing the second time. An exception of the release action is passed on, after the
  // lease has left its scope.
  void Release();
  // Leaves the scope without releasing; from then on the caller must.
  void DetachFromScope();
  // Waits for whatever a release sets in motion.
  virtual Task<> WaitForReleaseAsync();

 private:
  friend class AssetScope;

  AssetLeaseInfo info_;
  std::function<void()> release_action_;
  AssetScope* scope_ = nullptr;
};

// Releasing destroys the instance, then releases its template.
class AssetInstanceLease : public AssetLease {
 public:
  AssetInstanceLease(const std::shared_ptr<AssetLease>& templateLease, Ref<Node> instance);

  const Ref<Node> Instance;
};

struct SceneUnloadResult {
  bool Succeeded = false;
  std::string Error;
};

// Releasing unloads the scene, which is done once its nodes are gone.
class SceneLease : public AssetLease {
 public:
  using UnloadCallback = std::function<void(const SceneUnloadResult&)>;

  SceneLease(AssetLeaseInfo info, Ref<Node> scene, UnloadCallback onUnloadCompleted);
  Task<> WaitForReleaseAsync() override { return AsTask(unloaded_); }

  const Ref<Node> Scene;

 private:
  CompletionSource<> unloaded_;
};

}  // namespace purlwick
