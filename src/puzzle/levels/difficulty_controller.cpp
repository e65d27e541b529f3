/*
 * Finds a level's row in the difficulty tables and uses it at both ends of play. On loading, a
 * valid row grades the config and may have a piece removed, its size taken from the saved tag.
 * After a win, the time is held against the row's target and extends one of two saved streaks; a
 * full streak moves the tag by one, which changes how later levels are eased.
 */
#include "puzzle/levels/difficulty_controller.h"

#include "base/debug_utility.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "puzzle/levels/hooks.h"
#include "puzzle/levels/level_easing.h"
#include "puzzle/levels/player_standing.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "Difficulty";

const cfg::Game::TbLevelDifficulty* TableOf(int level_group) {
  const cfg::Tables* tables = standing::Tables();
  if (!tables || level_group < 0 || level_group >= cfg::kLevelGroupCount) return nullptr;
  return &tables->TbAndroid[level_group];
}

// Extends one streak and ends the other. True, starting the streak again, when it has reached `length`.
bool Extend(int& streak, int& other, int length, std::string_view log_pattern) {
  other = 0;
  // The count goes up inside the log call's argument, so removing this line would stop the streak.
  DebugUtility::Log(kTag, Format(log_pattern, ++streak));
  // With a length of 3, the third call in a row returns true and leaves the streak at 0. A length
  // of 0 or less never returns true, but the streak still grows.
  if (length <= 0 || streak < length) return false;
  streak = 0;
  return true;
}

// Neither checks the bounds nor saves; the caller does both.
void MoveTag(LevelData& data, int step) {
  const int before = data.PurlwickUserLevelTag;
  data.PurlwickUserLevelTag += step;
  if (AnalyticsManager* analytics = AnalyticsManager::InstanceOrNull())
    analytics->UserTagChange(before, before + step);
}

}  // namespace

DifficultyCfgData DifficultyController::GetDifficultyCfg(int level) {
  for (int group : {standing::LevelGroup(), 0}) {
    const auto* table = TableOf(group);
    if (const auto* row = table ? table->GetOrDefault(std::max(level, 1)) : nullptr) {
      // Filled by position into fields that are all int, so a swapped pair would still compile.
      return {row->Level,       row->Id,      row->Difficulty, row->TimeNoBooster,
              row->TimeBooster, row->Compare, row->Adjust};
    }
  }
  return {};
}

int DifficultyController::GetLevelDifficulty(int level) {
  return std::max(GetDifficultyCfg(level).Difficulty, 0);
}

int DifficultyController::GetJsonLevelId(int level) {
  const DifficultyCfgData row = GetDifficultyCfg(level);
  // Without a row the level number itself is the file id: level 250 gives 250.
  return std::max(row.IsValid() ? row.Id : level, 1);
}

LevelDifficultySnapshot DifficultyController::CreateSnapshotForLoadedJson(int slot_level, int json_level_id) {
  LevelDifficultySnapshot snapshot =
      json_level_id > 0 ? GetDifficultyCfg(json_level_id) : LevelDifficultySnapshot{};
  // For slot 120 with file 45, row 45 supplies the grade and times, or row 120 if there is no row
  // 45. Either way the result carries Level 120 and Id 45.
  if (!snapshot.IsValid()) snapshot = GetDifficultyCfg(slot_level);
  if (!snapshot.IsValid()) return {};
  snapshot.Level = std::max(slot_level, 1);
  if (json_level_id > 0) snapshot.Id = json_level_id;
  return snapshot;
}

int DifficultyController::GetLevelGroupMaxLevel(int level_group) {
  const auto* table = TableOf(level_group);
  return table && !table->DataMap().empty() ? std::max(table->DataMap().rbegin()->first, 0) : 0;
}

int DifficultyController::GetCurrentLevelGroupMaxLevel() {
  const int last = GetLevelGroupMaxLevel(standing::LevelGroup());
  return last > 0 ? last : GetLevelGroupMaxLevel(0);
}

MvpLevelConfig DifficultyController::GetLevelConfig(MvpLevelConfig config,
                                                    const LevelDifficultySnapshot& snapshot) {
  if (snapshot.IsValid()) ApplyDifficultyConfig(config, snapshot);
  return config;
}

MvpLevelConfig DifficultyController::GetLevelConfig(MvpLevelConfig config, int level) {
  return GetLevelConfig(std::move(config), GetLevelDifficultySnapshot(level));
}

void DifficultyController::ApplyDifficultyConfig(MvpLevelConfig& config,
                                                 const LevelDifficultySnapshot& snapshot) {
  // Cleared first, so a config that is not eased keeps no piece id from before.
  config.levelAdjustRemovedPieceId = 0;
  config.difficulty = std::max(snapshot.Difficulty, 0);
  config.levelHardTag = snapshot.Adjust != 0 && CanUseLevelOverride() ? -ApplyLevelContentAdjust(config) : 0;
}

bool DifficultyController::CanUseLevelOverride() {
  // The instance must be tested before Data() is used. The start level is compared with the
  // player's current level, not with the level being loaded.
  return !LevelHooks::Current().is_journey_play() && AbTestManager::HasInstance() &&
         GameAbData::IsOpenDifficulty() &&
         standing::CurrentLevel() >= AbTestManager::Data()->LevelAdjustStart();
}

int DifficultyController::ApplyLevelContentAdjust(MvpLevelConfig& config) {
  const LevelData* data = standing::Record();
  if (!data || data->PurlwickUserLevelTag >= MaxUserLevelTag) return 0;
  // A tag of -2 asks for 2; a saved -9 is raised to -5 and asks for 5.
  return EaseLevel(config, -std::max(data->PurlwickUserLevelTag, MinUserLevelTag));
}

void DifficultyController::RecordDifficultyLevelResult(int level, int elapsed_seconds, bool used_booster,
                                                       bool is_looped_level) {
  RecordDifficultyLevelResult(GetLevelDifficultySnapshot(level), elapsed_seconds, used_booster,
                              is_looped_level);
}

void DifficultyController::RecordDifficultyLevelResult(const LevelDifficultySnapshot& snapshot,
                                                       int elapsed_seconds, bool used_booster,
                                                       bool is_looped_level) {
  if (snapshot.Compare != 1) return;
  int64_t target = used_booster ? snapshot.TimeBooster : snapshot.TimeNoBooster;
  // The rate is a percentage: 60 seconds at 150 become 90. A rate of 0 gives a target of 0, which
  // counts as a miss below however quick the win.
  if (is_looped_level) target = target * ConfigHelper::GetConstTabValueByKey("level_standard_rate", 0) / 100;
  DebugUtility::Log(kTag, Format("Level Finish Total Time = {0}  targetSeconds = {1}  isLoopedLevel =  {2}",
                                 elapsed_seconds, target, is_looped_level));
  ApplyDifficultyLevelResult(target > 0 && elapsed_seconds <= target);
}

void DifficultyController::ApplyDifficultyLevelResult(bool reached_standard) {
  LevelData* data = standing::Record();
  if (!data) return;
  const auto ab = AbTestManager::Data();
  int& passes = data->PurlwickDifficultyPassStreak;
  int& misses = data->PurlwickDifficultyFailStreak;
  if (reached_standard) {
    const bool due = Extend(passes, misses, ab->LevelAdjustHarder(), "达标 连续达标次数 =  {0}");
    // The streak is extended before the bound is tested, so at tag 0 a full streak still starts
    // again and the tag stays put.
    if (due && data->PurlwickUserLevelTag < MaxUserLevelTag) MoveTag(*data, +1);
  } else {
    const bool due = Extend(misses, passes, ab->LevelAdjustEasier(), "不达标 连续不达标次数 =  {0}");
    if (due && data->PurlwickUserLevelTag > MinUserLevelTag) MoveTag(*data, -1);
  }
  // Saved after each result, as the streaks change even when the tag does not.
  standing::SaveRecord();
}

}  // namespace purlwick
