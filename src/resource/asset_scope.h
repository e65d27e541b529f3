// Owns a group of leases with one lifetime: the whole run, or one open panel. Closing it cancels
// the requests still waiting in it and releases its leases, children first. A parent holds its open
// children.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cancellation.h"
#include "resource/asset_lease.h"

namespace purlwick {

// A precondition of the asset service was not met.
class AssetUsageError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class AssetScopeState { Open, Closing, Closed };

struct AssetScopeReport {
  std::string Name;
  AssetScopeState State = AssetScopeState::Open;
  int ReleasedLeaseCount = 0;
  std::vector<AssetLeaseInfo> RemainingLeases;
};

class AssetScope : public std::enable_shared_from_this<AssetScope> {
 public:
  // A root.
  static std::shared_ptr<AssetScope> Create(std::string_view name);
  // Throws AssetUsageError unless this scope is open.
  std::shared_ptr<AssetScope> CreateChild(std::string_view name);
  AssetScope(const AssetScope&) = delete;
  AssetScope& operator=(const AssetScope&) = delete;
  ~AssetScope();

  // Makes a lease and registers it. Throws AssetUsageError unless this scope is open.
  template <class L = AssetLease, class... Args>
  std::shared_ptr<L> Lease(Args&&... args) {
    auto lease = std::make_shared<L>(std::forward<Args>(args)...);
    Register(lease);
    return lease;
  }

  const std::string& Name() const { return name_; }
  AssetScopeState State() const { return state_; }
  bool IsOpen() const { return state_ == AssetScopeState::Open; }
  // Cancelled when the scope starts closing.
  const CancellationToken& Token() const { return cancellation_.Token(); }

  int ActiveLeaseCount() const { return static_cast<int>(leases_.size()); }
  int ActiveChildScopeCount() const { return static_cast<int>(children_.size()); }
  int TotalActiveLeaseCount() const;
  std::vector<AssetLeaseInfo> GetLeaseInfos() const;
  AssetScopeReport Snapshot() const { return {name_, state_, 0, GetLeaseInfos()}; }

  // Newest first. If a release throws the scope stays Closing, and closing again does the rest.
  AssetScopeReport Close();
  // Also waits for scenes to finish unloading.
  Task<AssetScopeReport> CloseAsync() { return CloseAndWait(shared_from_this()); }

 private:
  friend class AssetLease;

  explicit AssetScope(std::string_view name);
  static Task<AssetScopeReport> CloseAndWait(std::shared_ptr<AssetScope> scope);
  void Register(std::shared_ptr<AssetLease> lease);
  void Unregister(const AssetLease& lease);

  std::string name_;
  std::weak_ptr<AssetScope> parent_;
  AssetScopeState state_ = AssetScopeState::Open;
  std::vector<std::shared_ptr<AssetLease>> leases_;
  std::vector<std::shared_ptr<AssetScope>> children_;
  CancellationSource cancellation_;
};

}  // namespace purlwick
