/*
 * Converts between counter values and achievement levels without keeping state: levels up to the
 * number of configured targets read the table, and later ones grow by a fixed step from the last
 * target.
 */
#include "features/missions/model/achievement_config_policy.h"

#include <algorithm>
#include <limits>

#include "base/format.h"

namespace purlwick {

int64_t AchievementConfigPolicy::ResolveTarget(std::span<const int> targets, int endless_step, int level) {
  const int n = static_cast<int>(targets.size());
  if (n == 0 || level <= 0) return -1;
  if (level <= n) return targets[level - 1];
  if (endless_step <= 0) return -1;
  // With targets 10, 20, 50 and step 25, level 5 needs 50 + 2 * 25 = 100. The sum is made in 64
  // bits because high levels can pass the int range.
  return static_cast<int64_t>(targets[n - 1]) + static_cast<int64_t>(level - n) * endless_step;
}

int AchievementConfigPolicy::ResolveReachedLevel(std::span<const int> targets, int endless_step,
                                                 int64_t progress) {
  const int n = static_cast<int>(targets.size());
  if (n == 0 || progress < 0) return 0;
  // Finds the first target above the progress, so a target counts as reached on equality: with 10,
  // 20, 50, progress 20 gives level 2.
  const auto above = std::ranges::upper_bound(targets, progress, {},
                                              [](int target) { return static_cast<int64_t>(target); });
  if (above != targets.end()) return static_cast<int>(above - targets.begin());
  if (endless_step < 1) return n;
  // Whole steps only: with last target 50 and step 25, progress 99 stays at level 4 and 100
  // reaches 5.
  const int64_t more = (progress - targets[n - 1]) / endless_step;
  return static_cast<int>(std::min<int64_t>(std::numeric_limits<int>::max(), n + more));
}

std::string AchievementConfigPolicy::ResolveAchievementId(std::span<const std::string> ids,
                                                          std::string_view endless_template, int level) {
  if (level <= 0) return {};
  if (level <= static_cast<int>(ids.size())) return ids[level - 1];
  if (!endless_template.ends_with("_N")) return {};
  return std::string(endless_template.substr(0, endless_template.size() - 1)) + Format("{0:D3}", level);
}

int64_t AchievementConfigPolicy::ResolveFennowHistoricalBase(int main_line_level) {
  const int64_t level = std::max(0, main_line_level);
  // Level 60 gives 10 * 50 + 15 * 10 = 650.
  return 10 * std::min<int64_t>(level, 50) + 15 * std::max<int64_t>(0, level - 50);
}

int64_t AchievementConfigPolicy::ResolveHardHistoricalBase(int main_line_level) {
  return static_cast<int64_t>(std::max(0, main_line_level)) / 5;
}

}  // namespace purlwick
