#include "resource/hot_update/persistent_state.h"

#include "base/files.h"
#include "base/strings.h"
#include "engine/packages/manifest.h"
#include "engine/storage/application.h"
#include "resource/hot_update/hot_update_constants.h"
#include "resource/hot_update/hot_update_log.h"

namespace purlwick {

namespace fs = std::filesystem;

fs::path HotUpdatePersistentStateStore::GetDefaultPath() {
  return Application::PersistentDataPath() / HotUpdateConstants::RuntimeStateDirectoryName /
         HotUpdateConstants::RuntimeStateFileName;
}

HotUpdatePersistentState HotUpdatePersistentStateStore::Load(const fs::path& path) {
  const std::string text = ReadFile(path).value_or("");
  if (IsBlank(text)) return {};
  try {
    auto state = FromJson<HotUpdatePersistentState>(Json::Parse(text));
    if (state.schemaVersion != HotUpdatePersistentState().schemaVersion) return {};
    for (std::string* version : {&state.appPackageLastKnownGood, &state.sharedPackageLastKnownGood}) {
      if (!IsSafePathSegment(*version)) version->clear();
    }
    return state;
  } catch (const JsonError& error) {
    HotUpdateLog::Warning("[HotUpdate] 忽略损坏的运行状态文件：path={0}, error={1}", path.string(),
                          error.what());
    return {};
  }
}

void HotUpdatePersistentStateStore::Save(const HotUpdatePersistentState& state, const fs::path& path) {
  WriteFileAtomically(path, ToJson(state).Dump(4));
}

void HotUpdatePersistentStateStore::Delete(const fs::path& path) {
  for (const char* suffix : {"", ".tmp", ".bak"}) fs::remove(path.string() + suffix);
}

}  // namespace purlwick
