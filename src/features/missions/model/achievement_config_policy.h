// The level arithmetic of an achievement: which level a counter has reached, what the next level needs, and
// the id of each level, from the configured targets and the step of the levels past them.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "features/missions/model/achievement_data.h"

namespace purlwick {

// One type's levels, built from the table at start-up.
struct AchievementRule {
  std::vector<int> Targets;  // Ascending: level n needs Targets[n - 1].
  std::vector<std::string> AchievementIds;
  std::map<std::string, AchievementDisplayKeys, std::less<>> DisplayKeysByAchievementId;
  int EndlessStep = 0;  // 0: no levels past the configured ones.
  std::string EndlessIdTemplate;
  int DisplaySequence = 2147483647;
  std::string TitleKey;
  std::string MessageKey;
};

struct AchievementConfigPolicy {
  // -1 when there is no such level.
  static int64_t ResolveTarget(std::span<const int> targets, int endless_step, int level);
  static int ResolveReachedLevel(std::span<const int> targets, int endless_step, int64_t progress);
  // Past the configured levels, "daily_N" gives "daily_012" for level 12; empty without such a template.
  static std::string ResolveAchievementId(std::span<const std::string> ids, std::string_view endless_template,
                                          int level);
  // The estimated cats of a player who had cleared levels before the counter existed.
  static int64_t ResolveFennowHistoricalBase(int main_line_level);
  static int64_t ResolveHardHistoricalBase(int main_line_level);
};

}  // namespace purlwick
