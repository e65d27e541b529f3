/*
 * Compares the running version with the one that the last launch stored, and runs the data
 * migrations that lie between the two. CheckAndUpdate drives this: it sorts the launch into first
 * install, update or neither, and only then overwrites the stored current version. The static
 * queries read that same stored value, so what they answer changes once CheckAndUpdate has ended.
 * The migrations reach the player's data through FrameworkHooks.
 */
#include "framework/storage/version_mgr.h"

#include "base/debug_utility.h"
#include "base/strings.h"
#include "engine/storage/application.h"
#include "engine/storage/stored_settings.h"
#include "framework/core/hooks.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "VersionManager";
constexpr char kCurrentKey[] = "CurrentAppVersion";
constexpr char kLastKey[] = "LastAppVersion";
constexpr char kFirstKey[] = "FirstInstallVersion";
constexpr char kStatusKey[] = "PlayerVersionStatus";

void Store(std::string_view key, std::string_view value) {
  StoredSettings::SetString(key, value);
  StoredSettings::Save();
}

// One part that is not a number spoils the whole text. "1.10.0" gives {1, 10, 0}.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string& part : Split(text, '.')) {
    const std::optional<int> number = ParseInt(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// Before 1.10.0 the looping main line also replayed the levels that introduce an element. A board
// saved on one of those no longer matches the level that its number now plays.
void ResetElementLevelData() {
  constexpr int kFirstLoopedLevel = 2356;
  constexpr int kLoopLength = 2255;
  constexpr int kLoopStart = 101;

  DebugUtility::Log("#### ResetElementLevelData applied");
  const FrameworkHooks::Migrations& player = FrameworkHooks::Current().migrations;
  const auto record = player.level_record();
  if (!record) return DebugUtility::LogWarning(kTag, "ResetElementLevelData skipped: LevelData is null.");

  const int display_level = record->current_level_index + 1;
  if (display_level < kFirstLoopedLevel) return;
  // Maps the endless levels back onto ids 101 to 2355: display level 2356 gives 101, 4610 gives
  // 2355, and 4611 gives 101 again.
  const int legacy_id = (display_level - kFirstLoopedLevel) % kLoopLength + kLoopStart;
  const int saved_id = record->saved_board_config_level;
  if (!player.is_element_level_start(legacy_id) && !player.is_element_level_start(saved_id)) return;

  player.clear_saved_board();
  DebugUtility::Log(kTag, Format("ResetElementLevelData applied: displayLevel={0}, legacyLevelId={1}, "
                                 "savedProgressJsonLevelId={2}, currentLevelId={3}",
                                 display_level, legacy_id, saved_id, player.level_config_id(display_level)));
}

}  // namespace

void VersionMgr::OnInit() {
  migrations_ = {
      {"1.7.2", [] { FrameworkHooks::Current().migrations.reset_error_level(); }},
      {"1.9.0", [] { FrameworkHooks::Current().migrations.reset_error_level_for_190(); }},
      {"1.10.0", ResetElementLevelData},
  };
}

std::string VersionMgr::GetCurrentVersion() {
  std::vector<std::string> parts = Split(Application::Version(), '.');
  if (parts.size() > 3) parts.resize(3);
  return Join(parts, ".");
}

std::string VersionMgr::GetPreVersionWithFallback() { return StoredSettings::GetString(kCurrentKey); }

bool VersionMgr::IsNewInstallation() {
  const std::string previous = GetPreVersionWithFallback();
  return previous.empty() || previous == "0.0.0";
}

bool VersionMgr::IsNewVersion() {
  // Compared as text, so a step back to an older version counts as new too. No migration fits
  // between the two then.
  return !IsNewInstallation() && GetPreVersionWithFallback() != GetCurrentVersion();
}

int VersionMgr::CompareVersions(std::string_view v1, std::string_view v2) {
  const auto left = ParseVersion(v1);
  const auto right = ParseVersion(v2);
  if (!left || !right) {
    DebugUtility::LogError(kTag, Format("无法比较版本号{0} {1}: a part is not a number", v1, v2));
    return 0;
  }
  // Vectors compare number by number, so 1.10.0 is above 1.9.0, which a comparison of the texts
  // would turn round.
  return (*left > *right) - (*left < *right);
}

void VersionMgr::CheckAndUpdate() {
  const std::string current = GetCurrentVersion();
  // Kept in a member, since storing the current version below changes what IsNewInstallation
  // answers.
  new_install_ = IsNewInstallation();
  if (new_install_) {
    DebugUtility::Log(kTag, "首次安装, 当前版本号: " + current);
    StoredSettings::SetString(kStatusKey, "NewInstall");
  } else if (IsNewVersion()) {
    const std::string previous = GetPreVersionWithFallback();
    Store(kLastKey, previous);
    for (const auto& [version, migrate] : migrations_) {
      // Above the previous version and up to the current one: from 1.8.0 to 1.10.0 the entries
      // 1.9.0 and 1.10.0 run, and 1.7.2 does not.
      if (CompareVersions(version, previous) > 0 && CompareVersions(version, current) <= 0) migrate();
    }
    StoredSettings::SetString(kStatusKey, "VersionUpdate");
  }
  // Written only while empty, so later updates leave the first version alone.
  if (StoredSettings::GetString(kFirstKey).empty()) Store(kFirstKey, current);
  current_version_ = current;
  // Comes last: if a migration is cut short, the next launch still finds the old version and runs
  // them again, so a migration must bear being repeated.
  Store(kCurrentKey, current);
}

bool VersionMgr::IsFirstVersionLessThan(std::string_view version) const {
  if (version.empty()) return false;
  const std::string first = StoredSettings::GetString(kFirstKey);
  DebugUtility::Log("Version", "GetFirstInstallVersion = " + first);
  return !first.empty() && CompareVersions(first, version) < 1;
}

bool VersionMgr::IsCurrentVersionInstallPlayer() const {
  // The status outlives the launch: it stays "NewInstall" until an update replaces it, whereas
  // IsNewInstallThisLaunch holds for one launch.
  return StoredSettings::GetString(kStatusKey) == "NewInstall";
}

}  // namespace purlwick
