/*
 * Looks a feature up in the profile and either judges from the state whether it may open or asks
 * the coordinator for its resources in turn. Preparation relies on the coordinator's results while
 * CanOpen relies on the state's business view, so the two answers can differ.
 */
#include "resource/hot_update/feature_gate.h"

#include <algorithm>

#include "resource/hot_update/download_coordinator.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/hot_update_profile.h"

namespace purlwick {

// A missing profile or an unknown feature counts as closed.
bool HotUpdateFeatureGate::CanOpen(std::string_view featureId) const {
  const HotUpdateFeatureProfile* feature = profile_ ? profile_->FindFeature(featureId) : nullptr;
  return feature && AreRequiredResourcesReady(*feature);
}

bool HotUpdateFeatureGate::AreRequiredResourcesReady(const HotUpdateFeatureProfile& feature) const {
  const auto ready = [&](const auto& resource) { return state_.IsBusinessTargetReady(resource.ToKey()); };
  // all_of is true for an empty list, so a feature without resources needs the separate test to
  // stay closed.
  return !feature.RequiredResources.empty() && std::ranges::all_of(feature.RequiredResources, ready);
}

HotUpdateFeaturePrepareResult HotUpdateFeatureGate::Refuse(const std::string& featureId, std::string error) {
  HotUpdateLog::Warning("[HotUpdate][资源] 功能资源准备失败：feature={0}, error={1}", featureId, error);
  return {.FeatureId = featureId, .Error = std::move(error)};
}

// The id is taken by value because the coroutine may outlive the caller's string.
Task<HotUpdateFeaturePrepareResult> HotUpdateFeatureGate::PrepareFeatureAsync(
    std::string featureId, HotUpdateDownloadPriority priority) {
  HotUpdateLog::Info("[HotUpdate] 准备 {0}", featureId);
  if (!profile_) co_return Refuse(featureId, "资源热更新 Profile 未加载。");
  // Points into the profile and is used across the awaits below, so the profile must stay
  // unchanged until the task ends.
  const HotUpdateFeatureProfile* feature = profile_->FindFeature(featureId);
  if (!feature) co_return Refuse(featureId, "功能未配置资源规则。");
  if (feature->RequiredResources.empty()) co_return Refuse(featureId, "功能没有配置依赖资源。");

  for (const HotUpdateResourceReference& resource : feature->RequiredResources) {
    // If the second of three resources fails, the third is not requested and the first is kept.
    const HotUpdatePrepareResult result = co_await coordinator_.PrepareAsync(resource.ToKey(), priority);
    if (result.Succeeded) continue;
    // Only the log level differs here; the feature still fails with this result.
    if (result.ErrorCode == HotUpdatePrepareErrorCode::RemoteCatalogMissing) {
      HotUpdateLog::Info("[HotUpdate][资源] 远端尚无更新清单，功能保持未就绪：feature={0}, target={1}。",
                         featureId, result.Target);
    } else {
      HotUpdateLog::Warning("[HotUpdate][资源] 功能资源准备失败：feature={0}, target={1}, error={2}。",
                            featureId, result.Target, result.Error);
    }
    co_return HotUpdateFeaturePrepareResult{featureId, false, result, result.Error};
  }
  HotUpdateLog::Info("[HotUpdate] 就绪 {0}", featureId);
  co_return HotUpdateFeaturePrepareResult{featureId, true};
}

}  // namespace purlwick
