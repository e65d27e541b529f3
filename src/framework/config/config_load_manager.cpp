#include "framework/config/config_load_manager.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/signal.h"
#include "base/strings.h"
#include "framework/assets/asset_manager.h"
#include "framework/core/hooks.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "ConfigLoad";
constexpr char kFolder[] = "ConfigJsonData";
constexpr int kEarlyPriority = 100;
constexpr int kLastPrunedGroup = 6;

int ClampGroup(int group) { return std::clamp(group, 0, kLastPrunedGroup); }

}  // namespace

const cfg::Tables& ConfigLoadManager::m_Tables() {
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
  load_.Reset();
  failed_.clear();
  completed_ = 0;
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
  if (!watching_group_)
    watching_group_ =
        FrameworkHooks::Current().ab.add_listener(Bound(this, [this] { ReportDifficultyGroupDrift(); }));

  std::vector<std::string> names = cfg::Tables::FileNames();
  std::erase(names, kLoadingTextFile);
  const size_t skipped = std::erase_if(
      names, [&](const auto& name) { return !ShouldLoadStartupConfig(name, false, loaded_group_); });
  DebugUtility::Log(kTag, Format("启动配置裁剪：platform=Android, levelGroup={0}, requested={1}, skipped={2}",
                                 loaded_group_, names.size(), skipped));

  for (const std::string& name : names) {
    AssetManager::Instance().LoadAsset<TextAsset>(
        load_, kFolder, name + ".json",
        [this, name, load_end, count = names.size()](std::shared_ptr<TextAsset> file) {
          if (!Hold(name, file.get())) failed_.push_back(name);
          if (++completed_ < count) return;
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

const Json* ConfigLoadManager::Hold(const std::string& name, const TextAsset* file) {
  const std::string failure = "配置加载失败: " + name + ".json";
  if (!file) {
    DebugUtility::LogError(kTag, failure);
    return nullptr;
  }
  try {
    const Json& document = documents_.insert_or_assign(name, Json::Parse(file->text)).first->second;
    loaded_names_.insert(name);
    return &document;
  } catch (const JsonError& error) {
    DebugUtility::LogError(kTag, failure, error.what());
    return nullptr;
  }
}

void ConfigLoadManager::LoadingJson(const std::string& name, std::function<void(const Json*)> done) {
  const auto deliver = [this, name, done = std::move(done)](const Json* document) {
    if (document) CacheLoadingConfig(name, *document);
    if (done) done(document);
  };
  if (const Json* held = GetConfigJson(name)) return deliver(held);
  AssetManager::Instance().LoadAsset<TextAsset>(
      this, kFolder, name + ".json", kEarlyPriority,
      [this, name, deliver](std::shared_ptr<TextAsset> file) { deliver(Hold(name, file.get())); });
}

void ConfigLoadManager::CacheLoadingConfig(const std::string& name, const Json& document) {
  if (name != kLoadingTextFile) return;
  try {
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
  if (auto held = documents_.extract(name)) return std::move(held.mapped());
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
    return group && *group == ClampGroup(*group);
  }
  return false;
}

bool ConfigLoadManager::ShouldLoadStartupConfig(std::string_view name, bool ios, int level_group) {
  return !IsDifficultyConfigName(name) || name == GetRequiredDifficultyConfigName(ios, level_group) ||
         name == GetRequiredDifficultyConfigName(ios, 0);
}

// Nothing is reloaded: readers fall back to group 0 until the next start.
void ConfigLoadManager::ReportDifficultyGroupDrift() {
  const int group = ClampGroup(FrameworkHooks::Current().ab.level_group());
  if (drift_reported_ || group == 0 || group == loaded_group_) return;
  drift_reported_ = true;
  DebugUtility::Log(kTag, Format("难度分组漂移：AB 刷新后为 {0}，启动时只加载了 {1} 组和 0 "
                                 "组，本次会话会回落到 0 组数值。缺失表={2}",
                                 group, loaded_group_, GetRequiredDifficultyConfigName(false, group)));
}

}  // namespace purlwick
