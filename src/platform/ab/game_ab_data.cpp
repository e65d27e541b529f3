/*
 * Holds the single set of fixed switches and the GameAbData answers that weigh several fields or
 * take a text apart.
 */
#include "platform/ab/game_ab_data.h"

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {
namespace {

// The text holds both levels, or it counts as holding neither.
int ChallengeLevelPart(const std::string& text, size_t index, int fallback) {
  const std::vector<std::string> parts = Split(text, ',');
  // "40,60" gives 40 and 60, "40,x" gives 40 and the fallback 51, and "40" alone gives both
  // fallbacks.
  return parts.size() < 2 ? fallback : ParseInt(parts[index]).value_or(fallback);
}

}  // namespace

FixedSwitches& FixedSwitches::Current() {
  static FixedSwitches switches;
  return switches;
}

std::string GameAbData::ToString() const {
  std::vector<std::string> entries;
  ForEachField(*this, [&](std::string_view name, const auto& value) {
    entries.push_back(Format("{0}={1}", name, value));
  });
  return "{" + Join(entries, ",") + "}";
}

int GameAbData::LevelGroup() const {
  // Zero is a real group, and only a negative number means not taking part. With 7 at -1, 6 at 10
  // and 5 at 3, the answer is 10.
  for (const int group : {level_group_7, level_group_6, level_group_5, level_group_4}) {
    if (group >= 0) return group;
  }
  return 0;
}

bool GameAbData::IsDeadGameCheckEnabled() const {
  // A newer experiment settles the matter even with a no: 7 at 3 gives false although 5 is at 11.
  if (level_group_7 >= 0) return level_group_7 == 14;
  if (level_group_5 >= 0) return level_group_5 == 11 || level_group_5 == 12;
  return level_group_4 == 7 || level_group_4 == 8;
}

int GameAbData::DcUnlockLevel() const { return ChallengeLevelPart(challenge_level, 0, 30); }

int GameAbData::DcChallengeLevel() const { return ChallengeLevelPart(challenge_level, 1, 51); }

}  // namespace purlwick
