/*
 * Loads the authored profile and answers from it which resources a feature requires and which
 * targets to fetch in the background. For the latter, the RemoteAuto rules are sorted by
 * configured priority and name, then flattened into tags or addresses.
 */
#include "resource/hot_update/hot_update_profile.h"

#include <algorithm>

#include "base/console.h"
#include "base/files.h"
#include "base/strings.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

// The asset tag is tried before the rule name. A rule with neither configured gets the largest int
// and so sorts last.
int ConfiguredPriority(const HotUpdateResourceRule& rule, const std::map<std::string, int>& priorities) {
  for (const std::string_view name : {Trim(rule.AssetTag), Trim(rule.RuleName)}) {
    if (const auto found = priorities.find(std::string(name)); found != priorities.end())
      return found->second;
  }
  return std::numeric_limits<int>::max();
}

}  // namespace

// A file that cannot be read gives nothing without a log line; malformed JSON is logged first.
std::optional<ResourceHotUpdateProfile> ResourceHotUpdateProfile::LoadDefault() {
  const auto path = Application::StreamingAssetsPath() / "Resources" / (std::string(ResourcesPath) + ".json");
  const auto text = ReadFile(path);
  if (!text) return std::nullopt;
  try {
    return FromJson<ResourceHotUpdateProfile>(Json::Parse(*text), kAuthoredContent);
  } catch (const JsonError& error) {
    Console::Error(path.string() + ": " + error.what());
    return std::nullopt;
  }
}

// The pointer refers into Features and lasts only while that list is unchanged. A blank id finds
// nothing.
const HotUpdateFeatureProfile* ResourceHotUpdateProfile::FindFeature(std::string_view featureId) const {
  const auto found = std::ranges::find(Features, featureId, &HotUpdateFeatureProfile::FeatureId);
  return IsBlank(featureId) || found == Features.end() ? nullptr : &*found;
}

std::vector<HotUpdateTargetKey> ResourceHotUpdateProfile::BackgroundTargets(
    const std::map<std::string, int>& priorities) const {
  // A multimap keeps rules whose priority and name are equal. With only "b" configured, at 1,
  // rules a, b and c come out as b, a, c.
  std::multimap<std::pair<int, std::string>, const HotUpdateResourceRule*> ordered;
  for (const HotUpdateResourceRule& rule : ResourceRules) {
    if (rule.DeliveryMode != HotUpdateDeliveryMode::RemoteAuto) continue;
    const std::string& name = rule.AssetTag.empty() ? rule.RuleName : rule.AssetTag;
    ordered.emplace(std::pair(ConfiguredPriority(rule, priorities), name), &rule);
  }

  std::vector<HotUpdateTargetKey> targets;
  const auto add = [&](HotUpdateTargetKey target) {
    // A repeated target keeps its first place, which is that of its most urgent rule.
    if (!target.Value.empty() && std::ranges::count(targets, target) == 0)
      targets.push_back(std::move(target));
  };
  for (const auto& [order, rule] : ordered) {
    // A tag stands for the whole rule; the critical addresses are used only when there is none.
    if (!IsBlank(rule->AssetTag)) {
      add({rule->PackageKind, HotUpdateTargetType::AssetTag, rule->AssetTag});
      continue;
    }
    for (const std::string& address : rule->CriticalAssetAddresses) {
      add({rule->PackageKind, HotUpdateTargetType::Address, address});
    }
  }
  return targets;
}

}  // namespace purlwick
