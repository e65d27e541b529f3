// Reads the table files from the content packages and owns the registry built from them. Of the
// difficulty files of level groups 0 to 6 it reads only the player's and group 0's.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <set>

#include "base/task.h"
#include "config/tables.h"
#include "framework/core/singleton.h"

namespace purlwick {

class TextAsset;

class ConfigLoadManager : public Singleton<ConfigLoadManager> {
 public:
  static constexpr char kLoadingTextFile[] = "pack_tbloadingtext";

  // The registry, built on first use after a load. Throws cfg::SerializationError when a file was
  // missing or malformed, and goes on doing so until the next load.
  const cfg::Tables& m_Tables();
  // Null without a manager, and until the registry has been built.
  static const cfg::Tables* TablesOrNull();
  // Builds the registry and drops the documents that are left.
  const cfg::Tables& EnsureTablesLoaded();

  // Drops the registry and requests all files at once. The load ends when each has come back, well or not.
  void LoadConfigs(std::function<void()> load_end);
  Task<> LoadConfigsAsync();
  // In the order in which they failed.
  const std::vector<std::string>& FailedConfigs() const { return failed_; }

  // Reads one file ahead of the others. The document is null when it is missing or malformed.
  void LoadingJson(const std::string& name, std::function<void(const Json*)> done = nullptr);
  // The tips of the loading page, once LoadingJson has read them; else null.
  const cfg::Pack::TbLoadingText* LoadingTextTable() const {
    return loading_text_ ? &*loading_text_ : nullptr;
  }

  // A document is held until the registry takes it; its name is remembered until the next load.
  const Json* GetConfigJson(const std::string& name) const;
  bool HasConfigJson(const std::string& name) const { return loaded_names_.contains(name); }
  const std::set<std::string>& LoadedConfigNames() const { return loaded_names_; }
  // The registry's loader: hands a document out once. Files that may be left unread give an empty array.
  std::optional<Json> LoadConfig(const std::string& name);

  static std::string GetRequiredDifficultyConfigName(bool ios, int level_group);
  // Only groups 0 to 6 count.
  static bool IsDifficultyConfigName(std::string_view name);
  static bool ShouldLoadStartupConfig(std::string_view name, bool ios, int level_group);

 private:
  // A file's document, or why there is none: no failure for a missing file, and what else the parser threw
  // to be thrown again on the main thread.
  struct Parsed {
    std::optional<Json> document;
    std::optional<std::string> failure;
    std::exception_ptr thrown;
  };
  static Parsed Parse(const TextAsset* file);
  const Json* Hold(const std::string& name, const TextAsset* file) { return Hold(name, Parse(file)); }
  const Json* Hold(const std::string& name, Parsed parsed);
  // The bulk load's files, parsed side by side once the last has come, then held in the order they came.
  void HoldArrived();
  void CacheLoadingConfig(const std::string& name, const Json& document);
  void FinishLoad(size_t file_count);
  void ReportDifficultyGroupDrift();

  std::unique_ptr<cfg::Tables> tables_;
  std::optional<cfg::Pack::TbLoadingText> loading_text_;
  std::map<std::string, Json> documents_;
  std::set<std::string> loaded_names_;

  Lifetime load_;
  std::vector<std::string> failed_;
  size_t completed_ = 0;
  std::vector<std::pair<std::string, std::shared_ptr<TextAsset>>> arrived_;

  int loaded_group_ = -1;
  bool watching_group_ = false;
  bool drift_reported_ = false;
};

}  // namespace purlwick
