/*
 * Manages a tree of scopes that own leases. Closing cancels, closes the children, releases the
 * scope's own leases, newest first in both cases, and then leaves the parent. Each released lease
 * takes itself off the list through Unregister.
 */
#include "resource/asset_scope.h"

#include <algorithm>

#include "base/guard.h"
#include "base/strings.h"

namespace purlwick {
namespace {

// Closing shrinks the lists, so they are walked as copies.
template <class T>
std::vector<T> NewestFirst(const std::vector<T>& list) {
  return {list.rbegin(), list.rend()};
}

}  // namespace

AssetScope::AssetScope(std::string_view name) : name_(IsBlank(name) ? "Unnamed" : Trim(name)) {}

AssetScope::~AssetScope() {
  // A lease whose release throws has still left, so each round makes progress.
  while (!Guarded([this] { Close(); })) {
  }
}

std::shared_ptr<AssetScope> AssetScope::Create(std::string_view name) {
  return std::shared_ptr<AssetScope>(new AssetScope(name));
}

std::shared_ptr<AssetScope> AssetScope::CreateChild(std::string_view name) {
  if (!IsOpen()) throw AssetUsageError("父作用域已关闭，不能创建子作用域。");
  const auto& child = children_.emplace_back(Create(name));
  // The link upwards is weak, as the parent already owns the child.
  child->parent_ = weak_from_this();
  return child;
}

void AssetScope::Register(std::shared_ptr<AssetLease> lease) {
  if (!IsOpen()) throw AssetUsageError("资源作用域已关闭，不能创建租约。");
  lease->scope_ = this;
  leases_.push_back(std::move(lease));
}

void AssetScope::Unregister(const AssetLease& lease) {
  // From the back, where closing finds it at once.
  const auto found =
      std::find_if(leases_.rbegin(), leases_.rend(), [&](const auto& own) { return own.get() == &lease; });
  // The lease must be in the list. A reverse iterator's base lies one further on: for B in A, B, C
  // it is C, and stepping once more gives B.
  leases_.erase(std::next(found).base());
}

int AssetScope::TotalActiveLeaseCount() const {
  int total = ActiveLeaseCount();
  for (const auto& child : children_) total += child->TotalActiveLeaseCount();
  return total;
}

std::vector<AssetLeaseInfo> AssetScope::GetLeaseInfos() const {
  std::vector<AssetLeaseInfo> infos;
  for (const auto& lease : leases_) infos.push_back(lease->Info());
  return infos;
}

AssetScopeReport AssetScope::Close() {
  // Only Closed returns early. A scope left in Closing by an exception carries on with what
  // remains.
  if (state_ == AssetScopeState::Closed) return Snapshot();
  // Null when called from the destructor. Otherwise it keeps the scope alive while the parent
  // drops its pointer below.
  const auto keep_alive = weak_from_this().lock();
  state_ = AssetScopeState::Closing;
  cancellation_.Cancel();
  for (const auto& child : NewestFirst(children_)) child->Close();
  const auto leases = NewestFirst(leases_);
  for (const auto& lease : leases) lease->Release();
  state_ = AssetScopeState::Closed;
  if (const auto parent = parent_.lock()) std::erase(parent->children_, keep_alive);
  // Counts the leases released by this call, without those of the children.
  return {name_, state_, static_cast<int>(leases.size())};
}

Task<AssetScopeReport> AssetScope::CloseAndWait(std::shared_ptr<AssetScope> scope) {
  for (const auto& child : NewestFirst(scope->children_)) co_await child->CloseAsync();
  // Copied after the children are done and before Close empties the list, as these are the leases
  // to wait for.
  const auto leases = scope->leases_;
  const AssetScopeReport report = scope->Close();
  for (const auto& lease : leases) co_await lease->WaitForReleaseAsync();
  co_return report;
}

}  // namespace purlwick
