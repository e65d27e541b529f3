/*
 * Loads the table files in bulk, parses them and feeds them to the registry. LoadConfigs clears
 * the previous load, picks the files and requests them; arrivals are only collected until the last
 * one is in, then parsed on several threads and held by name on the calling thread. The registry
 * is built later, when m_Tables is first asked for, and takes each document out through
 * LoadConfig. LoadingJson is a separate path that fetches a single file ahead of the rest and, for
 * the loading text, builds its table at once.
 */
#include "framework/config/config_load_manager.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "base/debug_utility.h"
#include "base/signal.h"
#include "base/strings.h"
#include "engine/scene/asset_faults.h"
#include "framework/assets/asset_manager.h"
#include "framework/core/hooks.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "ConfigLoad";
constexpr char kFolder[] = "ConfigJsonData";
constexpr int kEarlyPriority = 100;
constexpr int kLastPrunedGroup = 6;
// Threads that parse the bulk load's files beside the main thread: some eighty small files, 5 to 6 ms
// of parsing on one thread.
constexpr unsigned kParsingThreads = 3;

// Group 9 becomes 6 and -1 becomes 0.
int ClampGroup(int group) { return std::clamp(group, 0, kLastPrunedGroup); }

}  // namespace

const cfg::Tables& ConfigLoadManager::m_Tables() {
  // If the constructor throws, tables_ stays null and the documents it has already taken are not
  // put back, so another call cannot succeed without a new load.
  if (!tables_)
    tables_ = std::make_unique<cfg::Tables>([this](const std::string& name) { return LoadConfig(name); });
  return *tables_;
}

const cfg::Tables* ConfigLoadManager::TablesOrNull() {
  return HasInstance() ? Instance().tables_.get() : nullptr;
}

const cfg::Tables& ConfigLoadManager::EnsureTablesLoaded() {
  const cfg::Tables& tables = m_Tables();
  documents_.clear();
  return tables;
}

void ConfigLoadManager::LoadConfigs(std::function<void()> load_end) {
  // Ends the callbacks of a bulk load still under way. It has to go before the counters are
  // cleared, or late files of the old load would be counted in the new one.
  load_.Reset();
  failed_.clear();
  completed_ = 0;
  arrived_.clear();
  documents_.clear();
  loaded_names_.clear();
  tables_ = nullptr;

  const int wanted_group = FrameworkHooks::Current().ab.level_group();
  loaded_group_ = ClampGroup(wanted_group);
  if (loaded_group_ != wanted_group) {
    DebugUtility::LogWarning(kTag,
                             Format("非法 LevelGroup={0}，已回退为 {1}。", wanted_group, loaded_group_));
  }
  drift_reported_ = false;
  // The listener is added once per manager, however often the tables are loaded again.
  if (!watching_group_)
    watching_group_ =
        FrameworkHooks::Current().ab.add_listener(Bound(this, [this] { ReportDifficultyGroupDrift(); }));

  std::vector<std::string> names = cfg::Tables::FileNames();
  // The loading text is left to LoadingJson; if no document for it is held when the registry is
  // built, LoadConfig supplies an empty array.
  std::erase(names, kLoadingTextFile);
  const size_t skipped = std::erase_if(
      names, [&](const auto& name) { return !ShouldLoadStartupConfig(name, false, loaded_group_); });
  DebugUtility::Log(kTag, Format("启动配置裁剪：platform=Android, levelGroup={0}, requested={1}, skipped={2}",
                                 loaded_group_, names.size(), skipped));

  for (const std::string& name : names) {
    AssetManager::Instance().LoadAsset<TextAsset>(
        load_, kFolder, name + ".json",
        [this, name, load_end, count = names.size()](std::shared_ptr<TextAsset> file) {
          // A file that failed to load arrives as null and is counted too, so one failure does not
          // hold up the end of the load.
          arrived_.emplace_back(name, std::move(file));
          if (++completed_ < count) return;
          // Fills failed_, which FinishLoad reports, and documents_, so load_end can already build
          // the registry.
          HoldArrived();
          FinishLoad(count);
          if (load_end) load_end();
        });
  }
}

void ConfigLoadManager::FinishLoad(size_t file_count) {
  if (failed_.empty()) {
    DebugUtility::Log(kTag, Format("配置加载完成，共 {0} 份", file_count));
  } else {
    DebugUtility::LogWarning(kTag, "配置加载完成，但存在失败项: " + Join(failed_, ", "));
  }
}

Task<> ConfigLoadManager::LoadConfigsAsync() {
  CompletionSource<> loaded;
  LoadConfigs([loaded] { loaded.SetResult(); });
  co_await loaded;
}

void ConfigLoadManager::HoldArrived() {
  std::vector<Parsed> parsed(arrived_.size());
  std::atomic<size_t> next = 0;
  const auto parse = [&] {
    // The shared counter gives each index to one thread, which writes only that slot of a vector
    // sized beforehand, so no lock is needed.
    for (size_t i; (i = next.fetch_add(1)) < arrived_.size();) parsed[i] = Parse(arrived_[i].second.get());
  };
  {
    std::vector<std::jthread> threads;
    // One helper for every eight files, up to three: 80 files get 3, 20 get 2, and fewer than 8
    // are parsed by the calling thread alone.
    for (unsigned i = 0; i < std::min<size_t>(kParsingThreads, arrived_.size() / 8); ++i) {
      threads.emplace_back(parse);
    }
    // The calling thread takes files as well. The jthreads join at the end of this block, so each
    // result is complete before the loop below reads it.
    parse();
  }
  for (size_t i = 0; i < arrived_.size(); ++i) {
    if (!Hold(arrived_[i].first, std::move(parsed[i]))) failed_.push_back(arrived_[i].first);
  }
  arrived_.clear();
}

// Touches nothing shared, so that files may be parsed side by side.
ConfigLoadManager::Parsed ConfigLoadManager::Parse(const TextAsset* file) {
  if (!file) return {};
  try {
    return {Json::Parse(file->text)};
  } catch (const JsonError& error) {
    return {std::nullopt, error.what()};
  } catch (...) {
    // An exception leaving a thread's function would end the program, so it is carried back for
    // Hold to throw again.
    return {std::nullopt, std::nullopt, std::current_exception()};
  }
}

const Json* ConfigLoadManager::Hold(const std::string& name, Parsed parsed) {
  const std::string failure = "配置加载失败: " + name + ".json";
  if (parsed.thrown) std::rethrow_exception(parsed.thrown);
  if (!parsed.document) {
    if (parsed.failure) {
      DebugUtility::LogError(kTag, failure, *parsed.failure);
      // A table that arrived and does not read is its content's fault, which a download may have brought.
      AssetFaults().EmitGuarded(Format("{0}/{1}.json", kFolder, name), *parsed.failure);
    } else {
      DebugUtility::LogError(kTag, failure);
    }
    return nullptr;
  }
  // The returned pointer leads into documents_. It holds until LoadConfig hands the document out
  // or a load or EnsureTablesLoaded clears the map, so callers must not keep it.
  const Json& document = documents_.insert_or_assign(name, std::move(*parsed.document)).first->second;
  loaded_names_.insert(name);
  return &document;
}

void ConfigLoadManager::LoadingJson(const std::string& name, std::function<void(const Json*)> done) {
  const auto deliver = [this, name, done = std::move(done)](const Json* document) {
    // The tips are built before `done` runs, so the callback can already use LoadingTextTable.
    if (document) CacheLoadingConfig(name, *document);
    if (done) done(document);
  };
  if (const Json* held = GetConfigJson(name)) return deliver(held);
  // Owned by the manager, not by load_, so a bulk load that starts meanwhile does not end this
  // request.
  AssetManager::Instance().LoadAsset<TextAsset>(
      this, kFolder, name + ".json", kEarlyPriority,
      [this, name, deliver](std::shared_ptr<TextAsset> file) { deliver(Hold(name, file.get())); });
}

void ConfigLoadManager::CacheLoadingConfig(const std::string& name, const Json& document) {
  if (name != kLoadingTextFile) return;
  try {
    // LoadConfigs does not clear this table, so the tips outlive the documents. If building it
    // throws, the earlier table stays.
    loading_text_ = cfg::Pack::TbLoadingText({"Pack.LoadingText"}, document);
  } catch (const cfg::SerializationError& error) {
    DebugUtility::LogError(kTag, error.what());
  }
}

const Json* ConfigLoadManager::GetConfigJson(const std::string& name) const {
  const auto found = documents_.find(name);
  return found == documents_.end() ? nullptr : &found->second;
}

std::optional<Json> ConfigLoadManager::LoadConfig(const std::string& name) {
  // Taking the document out of the map is what makes it available only once.
  if (auto held = documents_.extract(name)) return std::move(held.mapped());
  // These files may have been skipped on purpose, so an empty table stands in for them. Any other
  // name without a document gives nothing, so that a missing file is noticed.
  if (name == kLoadingTextFile || name == "game_tbloading_text2" || IsDifficultyConfigName(name))
    return Json::Array();
  return std::nullopt;
}

std::string ConfigLoadManager::GetRequiredDifficultyConfigName(bool ios, int level_group) {
  return Format("game_tb{0}{1}", ios ? "ios" : "android", ClampGroup(level_group));
}

bool ConfigLoadManager::IsDifficultyConfigName(std::string_view name) {
  for (const std::string_view prefix : {"game_tbios", "game_tbandroid"}) {
    if (!name.starts_with(prefix)) continue;
    const std::optional<int> group = ParseInt(name.substr(prefix.size()));
    // A group counts only if clamping leaves it unchanged: game_tbandroid6 does, while for
    // game_tbandroid7 the 7 becomes 6 and the name is treated as an ordinary table.
    return group && *group == ClampGroup(*group);
  }
  return false;
}

bool ConfigLoadManager::ShouldLoadStartupConfig(std::string_view name, bool ios, int level_group) {
  // For Android and group 3 the difficulty files kept are game_tbandroid3 and game_tbandroid0; for
  // group 0 both tests name the same file.
  return !IsDifficultyConfigName(name) || name == GetRequiredDifficultyConfigName(ios, level_group) ||
         name == GetRequiredDifficultyConfigName(ios, 0);
}

// Nothing is reloaded: readers fall back to group 0 until the next start.
void ConfigLoadManager::ReportDifficultyGroupDrift() {
  const int group = ClampGroup(FrameworkHooks::Current().ab.level_group());
  // Group 0 is always requested, so moving to it is no drift. If 2 was loaded and the group is now
  // 5, game_tbandroid5 is logged as missing, once until the next load.
  if (drift_reported_ || group == 0 || group == loaded_group_) return;
  drift_reported_ = true;
  DebugUtility::Log(kTag, Format("难度分组漂移：AB 刷新后为 {0}，启动时只加载了 {1} 组和 0 "
                                 "组，本次会话会回落到 0 组数值。缺失表={2}",
                                 group, loaded_group_, GetRequiredDifficultyConfigName(false, group)));
}

}  // namespace purlwick
