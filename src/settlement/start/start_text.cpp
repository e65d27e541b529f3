/*
 * Picks one localised line for the start of a level. A stuck-death level gets a fixed line before
 * anything else is asked; for other levels an experiment switch selects the table-driven or the
 * classic style. The table-driven style ranks the types that fit the entry, passes over those
 * without a usable row, and draws by weight within the first one left. HasNewStyleText and the
 * table-driven draw share that ranking, so they agree while the player's records stay the same.
 */
#include "settlement/start/start_text.h"

#include <algorithm>
#include <optional>
#include <span>

#include "base/debug_utility.h"
#include "base/random.h"
#include "config/tables.h"
#include "engine/text/localization.h"
#include "framework/config/config_load_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "player/level_restart_record.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "screens/chest_progress.h"
#include "settlement/level_complete_logic.h"
#include "settlement/situations.h"

namespace purlwick::start_text {
namespace {

constexpr char kStuckDeathKey[] = "stuck_death_start_text";
constexpr int kClassicTextCount = 5;

// The Type column of the table. Novice and Normal are never chosen.
enum Type {
  // These numbers are compared with the table's column and count up from 1, so Hundred is 3 and
  // StuckDeath 13. A new name in the middle would shift all those after it.
  RestartTwiceOrMore = 1,
  RestartFirst,
  Hundred,
  NearHundred,
  Hard,
  Novice,
  LowSkill,
  HighSkill3,
  HighSkill2,
  Chest,
  Collect,
  Normal,
  StuckDeath,
};

// The lists are searched from end to end, so their order does not matter.
constexpr int kGroup7[] = {27, 28, 29, 31, 36, 38, 42, 43, 26, 20, 41, 54, 34, 46, 59, 68, 44};
constexpr int kGroup8[] = {20, 21, 26, 28, 29, 34, 36, 38, 41, 42, 43, 45, 47, 52, 54, 59, 68};
constexpr int kGroup11Android[] = {9,  13, 17, 21, 26,  33,  36,  39,  44,  49,  52,  54,  62,  71, 73,
                                   81, 87, 90, 97, 103, 107, 109, 124, 132, 135, 143, 149, 154, 197};
// The group 11 list without level 9.
constexpr int kGroup12Android[] = {13, 17, 21, 26, 33,  36,  39,  44,  49,  52,  54,  62,  71,  73,
                                   81, 87, 90, 97, 103, 107, 109, 124, 132, 135, 143, 149, 154, 197};
constexpr int kGroups11And12Ios[] = {20, 21, 24, 26, 37, 38, 43,  45,  47,  48,  52,  54,  55,  58, 59,
                                     61, 66, 79, 82, 92, 97, 106, 123, 132, 140, 145, 177, 201, 252};
constexpr int kGroup14Android[] = {21, 27, 33, 38,  44,  46,  50,  54,  58,  62,  66,  71,  73,  77,
                                   83, 90, 96, 103, 107, 109, 115, 122, 129, 136, 143, 149, 151, 154};
constexpr int kGroup14Ios[] = {24,  34,  45,  56,  68,  77,  88,  97,  107, 117, 126, 135, 145, 155,
                               166, 177, 187, 197, 207, 218, 227, 237, 247, 257, 266, 277, 287, 297};

// The newest experiment that the player is in decides, even when it has no list.
std::span<const int> StuckDeathLevels() {
  using Levels = std::span<const int>;
  const GameAbData& ab = *AbTestManager::Data();
  const auto by_platform = [](Levels android, Levels ios) { return GameAbData::IsAndroid() ? android : ios; };
  // A value of 0 or more means that the player is in the experiment. With level_group_7 at 3 the
  // list is empty, whatever the older groups say.
  if (ab.level_group_7 >= 0)
    return ab.level_group_7 == 14 ? by_platform(kGroup14Android, kGroup14Ios) : Levels();
  if (ab.level_group_5 == 11) return by_platform(kGroup11Android, kGroups11And12Ios);
  if (ab.level_group_5 == 12) return by_platform(kGroup12Android, kGroups11And12Ios);
  if (ab.level_group_5 >= 0) return {};
  if (ab.level_group_4 == 7) return kGroup7;
  return ab.level_group_4 == 8 ? kGroup8 : Levels();
}

int RestartCount(int level) {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  const int* starts = record ? record->PurlwickLevelReplayStart.Find(ToText(std::max(level, 1))) : nullptr;
  // The record counts starts, and the first start is no restart: 3 starts make 2 restarts. No
  // entry gives 0.
  return starts ? std::max(*starts - 1, 0) : 0;
}

// The most pressing type that fits the entry and has something to say.
std::optional<Type> WinningType(int level, bool is_restart) {
  const int restarts = RestartCount(level);
  const int recent_restarts = LevelRestartRecord::GetRecentRestartCount(situation::kLowSkillLookback, level);
  const int streak = LevelRestartRecord::GetCleanPassStreak();
  const bool hard = situation::IsHard(PurlwickAssetUtility::GetLevelDifficulty(level));
  // The order is the rank. A hard level 98 is NearHundred rather than Hard, while one that is not
  // hard fits neither. A streak of 6 fits HighSkill3, a streak of 2 HighSkill2, and a streak of 4
  // neither of them.
  const std::pair<Type, bool> by_priority[] = {
      {StuckDeath, IsStuckDeathStartLevel(level)},
      {RestartTwiceOrMore, is_restart && restarts > 1},
      {RestartFirst, is_restart && restarts == 1},
      {Hundred, situation::IsHundred(level)},
      {NearHundred, hard && situation::IsNearHundred(level)},
      {Hard, hard},
      {HighSkill3, streak > 0 && streak % 3 == 0},
      {HighSkill2, streak == 2},
      {Chest, LevelChestProgressResolver::IsChestLevel(level)},
      {LowSkill, recent_restarts > 0},
  };

  DebugUtility::Log(kLogTag, Format("主线通关统计(不含Journey) 最近Restart={0}/{1} 连续无Restart={2}",
                                    recent_restarts, situation::kLowSkillLookback, streak));
  // Logged before the table is asked, so a type shown as true here may still be passed over for
  // want of a row.
  std::string line = Format("Type判定 level={0} isRestart={1} RestartCount={2}", level, is_restart, restarts);
  for (const auto& [type, fits] : by_priority)
    line += Format(" Type{0}={1}", int{type}, fits ? "true" : "false");
  DebugUtility::Log(kLogTag, line);

  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  for (const auto& [type, fits] : by_priority) {
    // StuckDeath has a fixed key and needs no row. Any other type without a usable row, or without
    // loaded tables, gives way to the next that fits.
    if (fits && (type == StuckDeath || (tables && situation::HasRow(tables->TbstartText, type)))) return type;
  }
  return std::nullopt;
}

std::string NewStyleText(int level, bool is_restart) {
  const std::optional<Type> type = WinningType(level, is_restart);
  if (!type) return {};
  // Needs no null checks: WinningType has already found the tables and a row for this type.
  // StuckDeath, which skips that test, must be handled before this function is called, as Choose
  // does.
  const auto& row = *situation::DrawRow(ConfigLoadManager::TablesOrNull()->TbstartText, *type);
  const std::string& key = row.Language;
  DebugUtility::Log(kLogTag, Format("弹出开局文案 Type={0} key={1} weight={2}", row.Type, key, row.Weight));
  // This text takes two numbers: level 297 gives 3 levels to go and 300 as the goal. The key is
  // tested too, because a row of another type may use the same text.
  if (type == NearHundred || key == "level_start_text_near_hundred")
    return Localization::Get(key, situation::LevelsToNextHundred(level), situation::NextHundred(level));
  // Outside the Hundred type this key is given a percentage instead of the level.
  if (type != Hundred && key == "level_start_text_1")
    return Localization::Get(key, LevelCompleteUILogic::GetHardRank());
  return Localization::Get(key, level);
}

std::string ClassicText(int level, bool is_restart) {
  // A restart outranks a round number: restarting level 200 gives the restart line, not the one
  // for hundreds.
  if (is_restart) return Localization::Get("level_start_text_restart", level);
  if (situation::IsHundred(level)) return Localization::Get("level_start_text_hundred", level);
  const int number = Random::Global().Range(1, kClassicTextCount + 1);
  // The first one quotes a percentage.
  return Localization::Get(Format("level_start_text_{0}", number),
                           number == 1 ? Random::Global().Range(70, 90) : level);
}

}  // namespace

bool IsStuckDeathStartLevel(int level) { return std::ranges::count(StuckDeathLevels(), level) > 0; }

bool HasNewStyleText(int level, bool is_restart) { return WinningType(level, is_restart).has_value(); }

std::string Choose(int level, bool is_restart) {
  // Tested ahead of the switch, so that the fixed line applies in both styles. WinningType ranks
  // the same type first, so HasNewStyleText is also true for such a level.
  if (IsStuckDeathStartLevel(level)) {
    DebugUtility::Log(kLogTag, Format("弹出开局文案 Type={0} key={1}", int{StuckDeath}, kStuckDeathKey));
    return Localization::Get(kStuckDeathKey);
  }
  return GameAbData::IsOpenLevelStartText2() ? NewStyleText(level, is_restart)
                                             : ClassicText(level, is_restart);
}

}  // namespace purlwick::start_text
