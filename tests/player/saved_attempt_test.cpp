/*
 * Guards the clearing of a saved attempt against fields added later. Each field of a LevelData is
 * made to differ from its default, the attempt is cleared, and the result is compared field by
 * field, as JSON, with a fresh and a dirty record. Fields of the attempt must equal the fresh
 * record and the others the dirty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "player/level_data.h"

namespace purlwick {
namespace {

// Members that belong to the attempt left in the middle, beyond those named PurlwickSavedProgress…: a field
// added under that prefix is covered without being listed.
constexpr std::string_view kAttemptMembers[] = {
    "PurlwickLightHintTargets",    "PurlwickHasMaxAreaMotivatePlayed",
    "PurlwickHalfwayPromptStatus", "PurlwickInitialBoardJson",
    "PurlwickLockedMapHole",
};

bool IsAttemptMember(std::string_view name) {
  return name.starts_with("PurlwickSavedProgress") ||
         std::ranges::find(kAttemptMembers, name) != std::end(kAttemptMembers);
}

template <class T>
void Dirty(T& value) {
  // Tested before the arithmetic branch, which would also accept bool: adding 7 to true leaves it
  // true, so the field would not differ.
  if constexpr (std::is_same_v<T, bool>) {
    value = !value;
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) + 2);
  } else if constexpr (std::is_arithmetic_v<T>) {
    value += 7;
  } else if constexpr (std::is_same_v<T, std::string>) {
    value += "left over";
  } else if constexpr (requires { value.Contains(std::string()); }) {
    value[std::string("left over")] = {};
  } else {
    value.emplace_back();
  }
}

// Every member of the record different from its default.
LevelData DirtyRecord() {
  LevelData record;
  ForEachField(record, [](std::string_view, auto& value) { Dirty(value); });
  return record;
}

TEST(SavedAttempt, ClearingLeavesNoFieldOfTheAttemptBehindAndTouchesNothingElse) {
  const LevelData dirty = DirtyRecord();
  LevelData cleared = dirty;
  ClearSavedAttempt(cleared);

  const Json fresh_json = ToJson(LevelData{});
  const Json dirty_json = ToJson(dirty);
  const Json cleared_json = ToJson(cleared);
  int attempt_members = 0;
  for (const JsonMember& member : cleared_json.Members()) {
    // A field that did not differ would pass either comparison below and prove nothing.
    ASSERT_NE(dirty_json[member.name], fresh_json[member.name]) << member.name << " was not made to differ";
    if (IsAttemptMember(member.name)) {
      ++attempt_members;
      EXPECT_EQ(member.value, fresh_json[member.name]) << member.name << " was left behind";
    } else {
      EXPECT_EQ(member.value, dirty_json[member.name]) << member.name << " is not the attempt's";
    }
  }
  // The exact count catches a field that slips out of the attempt's set by a rename.
  EXPECT_EQ(attempt_members, 22);
  // The default here is not zero, so clearing has to restore defaults and not just blank the
  // fields.
  EXPECT_EQ(cleared.PurlwickLockedMapHole, -1);
}

}  // namespace
}  // namespace purlwick
