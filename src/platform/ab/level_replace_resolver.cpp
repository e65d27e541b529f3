/*
 * Decides which level file a player should load, given a remote list of swaps. The public queries
 * fetch the shared Replacements object, which is rebuilt when the remote text differs from the
 * text it was parsed from, and then filter its entries through a Player snapshot of version and
 * group. The parsed list and the set of keys already logged live together in that object, so
 * repeated queries stay quiet until the text changes.
 */
#include "platform/ab/level_replace_resolver.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/storage/application.h"
#include "platform/ab/ab_test_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "LevelReplaceResolver";

enum Platform { kAny = 0, kIos = 1, kAndroid = 2 };

struct ReplaceEntry {
  std::string app_version;  // Empty for every version.
  int platform = kAny;
  int level_group = 0;
  int original = 0;
  int replacement = 0;
  std::string source;
};

// 1.2.3.4 and 1.2.3 are one version.
std::string NormalizeVersion(std::string_view version) {
  // With fewer than three parts the trimmed text is kept as it is, so "1.2" and "1.2.0" count as
  // different versions.
  const auto parts = Split(Trim(version), '.');
  return parts.size() < 3 ? std::string(Trim(version)) : Format("{0}.{1}.{2}", parts[0], parts[1], parts[2]);
}

struct Player {
  std::string version = NormalizeVersion(Application::Version());
  int group = AbTestManager::Data()->LevelGroup();

  // Entries for Android and entries with no platform both pass; only those marked iOS are turned
  // away. The group must be equal, as there is no wildcard for it.
  bool Matches(const ReplaceEntry& entry) const {
    return (entry.app_version.empty() || EqualsIgnoreCase(entry.app_version, version)) &&
           entry.level_group == group && entry.platform != kIos;
  }
};

// Shortens `text` only on a match, so after a failed try the caller can test another prefix on the
// same view.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!EqualsIgnoreCase(text.substr(0, prefix.size()), prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// "1.2.3_Android2_15_1015" gives version 1.2.3, platform kAndroid, group 2, original 15 and
// replacement 1015. "2_15_1015" has three fields, so it covers every version and either platform.
std::optional<ReplaceEntry> ParseEntry(std::string_view text) {
  const auto fields = Split(text, '_');
  if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
  ReplaceEntry entry;
  entry.source = text;
  auto field = fields.begin();
  if (fields.size() == 4) {
    entry.app_version = NormalizeVersion(*field++);
    // A blank version must be refused here, because an empty app_version would make the entry
    // match every version.
    if (entry.app_version.empty()) return std::nullopt;
  }
  std::string_view group = Trim(*field++);
  entry.platform = TakePrefix(group, "Android") ? kAndroid : TakePrefix(group, "IOS") ? kIos : kAny;
  // Group 0 is valid, so an unreadable group becomes -1. The ids start at 1, so 0 can mark an
  // unreadable one. The range check below then rejects both.
  entry.level_group = ParseInt(group).value_or(-1);
  entry.original = ParseInt(*field++).value_or(0);
  entry.replacement = ParseInt(*field).value_or(0);
  if (entry.level_group < 0 || entry.original < 1 || entry.replacement < 1) return std::nullopt;
  return entry;
}

// One text of level_replace, parsed. Each of its log lines is written once.
class Replacements {
 public:
  // A rebuild assigns into the same static object, so earlier references stay valid but see the
  // new entries. The set of logged keys is replaced as well, which lets a new text log its lines
  // again.
  static Replacements& Current() {
    static Replacements cached("");
    if (const auto ab = AbTestManager::Data(); ab->level_replace != cached.source_)
      cached = Replacements(ab->level_replace);
    return cached;
  }

  // Looks at neither the ids nor whether files exist, so true does not mean that a particular
  // level is swapped.
  bool AnyForPlayer() const {
    return std::ranges::any_of(
        entries_, [player = Player()](const ReplaceEntry& entry) { return player.Matches(entry); });
  }

  // The last entry whose file exists wins.
  std::optional<int> Find(int original, const LevelReplaceResolver::IsJsonAvailable& is_available) {
    const Player player;
    std::optional<int> found;
    for (const ReplaceEntry& entry : entries_) {
      if (entry.original != original || !player.Matches(entry)) continue;
      // This comes before the duplicate check, so an entry with a missing file cannot override an
      // earlier usable one. With 15 to 1015 followed by 15 to 1016, the result is 1015 if file
      // 1016 is missing and 1016 if it exists.
      if (is_available && !is_available(entry.replacement)) {
        WarnOnce("missing:" + entry.source, "忽略不存在的替换后关卡库号：" + entry.source);
        continue;
      }
      if (found && *found != entry.replacement) {
        LogOnce(Format("dup:{0}:{1}:{2}:{3}", entry.app_version, entry.platform, entry.level_group, original),
                Format("同一原库号重复配置，使用后一条：originalJson={0}, replacement={1}, source={2}",
                       original, entry.replacement, entry.source));
      }
      // The result is not looked up again: with 15 to 16 and 16 to 17, asking for 15 gives 16.
      found = entry.replacement;
    }
    if (found) {
      LogOnce(
          Format("hit:{0}:{1}:{2}:{3}", player.version, static_cast<int>(kAndroid), player.group, original),
          Format("应急替换命中：originalJson={0}, replacement={1}, version={2}, group={3}, "
                 "platform=Android, sourceCount={4}",
                 original, *found, player.version, player.group, entries_.size()));
    }
    return found;
  }

  // Shares its key set with WarnOnce; prefixes such as "hit:" and "missing:" keep the kinds of
  // line apart.
  void LogOnce(std::string key, const std::string& line) {
    if (logged_.insert(std::move(key)).second) DebugUtility::Log(kTag, line);
  }

 private:
  explicit Replacements(std::string source) : source_(std::move(source)) {
    // The full-width semicolon is accepted as a separator too. source_ keeps the raw text, because
    // Current compares it with the raw remote value.
    const std::string list = Replace(source_, "；", ";");
    for (const auto& part : Split(list, ';')) {
      const std::string text(Trim(part));
      if (text.empty()) continue;
      if (auto entry = ParseEntry(text)) {
        entries_.push_back(std::move(*entry));
      } else {
        WarnOnce("format:" + text, "忽略格式错误的 level_replace 项：" + text);
      }
    }
  }

  void WarnOnce(std::string key, const std::string& line) {
    if (logged_.insert(std::move(key)).second) DebugUtility::LogWarning(kTag, line);
  }

  std::string source_;
  std::vector<ReplaceEntry> entries_;
  std::set<std::string> logged_;
};

}  // namespace

bool LevelReplaceResolver::HasActiveLevelReplaceForCurrentPlayer() {
  return Replacements::Current().AnyForPlayer();
}

int LevelReplaceResolver::ResolveExpectedLoadJson(int local_config_json_level_id,
                                                  const IsJsonAvailable& is_available) {
  if (local_config_json_level_id < 1) return 0;
  return Replacements::Current()
      .Find(local_config_json_level_id, is_available)
      .value_or(local_config_json_level_id);
}

// The lookup uses the id the board was built from; the configured id only has to be at least 1.
// With 15 to 1015, a board built from 15 is cleared, while one built from 1015 stays unless 1015
// has an entry of its own.
bool LevelReplaceResolver::ShouldClearPersistedJson(int local_config_json_level_id, int current_json_level_id,
                                                    const IsJsonAvailable& is_available) {
  if (local_config_json_level_id < 1) return false;
  const int current = current_json_level_id;
  Replacements& replacements = Replacements::Current();
  const std::optional<int> replacement = replacements.Find(current, is_available);
  if (!replacement) return false;
  // Reached when an entry maps an id to itself; the board already comes from the right file.
  if (*replacement == current) {
    replacements.LogOnce(Format("board-skip-same:{0}", current),
                         Format("残局无需因应急替换清理：当前 json={0} 已与映射替换库号一致。", current));
    return false;
  }
  replacements.LogOnce(
      Format("board-replace:{0}->{1}", current, *replacement),
      Format("残局将因应急替换清理：当前 json={0}（原库号）, 映射 replacement={1}。", current, *replacement));
  return true;
}

}  // namespace purlwick
