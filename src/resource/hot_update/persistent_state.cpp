#include "resource/hot_update/persistent_state.h"

#include <cerrno>
#include <set>
#include <system_error>

#include "base/files.h"
#include "base/strings.h"
#include "engine/packages/manifest.h"
#include "engine/storage/application.h"
#include "resource/hot_update/hot_update_constants.h"
#include "resource/hot_update/hot_update_log.h"

namespace purlwick {

namespace fs = std::filesystem;

namespace {

// A state file is a few hundred bytes.
constexpr size_t kMostStateBytes = 1 << 16;

// What this run found broken, by state file, whether or not the file took it. Main thread only.
struct KeptAside {
  fs::path file;
  HotUpdatePackageKind kind;
  std::string version;
};

std::vector<KeptAside>& Kept() {
  static std::vector<KeptAside> kept;
  return kept;
}

// Load never fails, not even where a relative path has no working folder to stand in.
fs::path Key(const fs::path& path) {
  std::error_code unknown;
  const fs::path absolute = fs::absolute(path, unknown);
  return (unknown ? path : absolute).lexically_normal();
}

// State files that a Load of this run could not read for now (ReadFailure::OutOfReach). Main thread only.
std::set<fs::path>& OutOfReach() {
  static std::set<fs::path> files;
  return files;
}

HotUpdatePersistentState WithKeptAside(HotUpdatePersistentState state, const fs::path& path) {
  HotUpdatePersistentStateStore::PutKeptAside(state, path);
  return state;
}

}  // namespace

void HotUpdatePersistentState::PutAside(HotUpdatePackageKind kind, const std::string& version) {
  if (LastKnownGood(kind) == version) LastKnownGood(kind).clear();
  if (Candidate(kind) == version) SetCandidate(kind, "");
  std::vector<std::string>& aside = SetAside(kind);
  if (std::ranges::find(aside, version) != aside.end()) return;
  aside.push_back(version);
  if (aside.size() > kMostSetAside) aside.erase(aside.begin());
}

fs::path HotUpdatePersistentStateStore::GetDefaultPath() {
  return Application::PersistentDataPath() / HotUpdateConstants::RuntimeStateDirectoryName /
         HotUpdateConstants::RuntimeStateFileName;
}

HotUpdatePersistentState HotUpdatePersistentStateStore::Load(const fs::path& path) {
  errno = 0;
  const std::optional<std::string> read = ReadFile(path, kMostStateBytes);
  if (!read && ClassifyReadFailure(errno) == ReadFailure::OutOfReach && OutOfReach().insert(Key(path)).second)
    HotUpdateLog::Warning(
        "[HotUpdate] The state file cannot be read ({0}), so it is not written this run: path={1}",
        std::generic_category().message(errno), path.string());
  const std::string text = read.value_or("");
  if (IsBlank(text)) return WithKeptAside({}, path);
  try {
    auto state = FromJson<HotUpdatePersistentState>(Json::Parse(text));
    if (state.schemaVersion != HotUpdatePersistentState().schemaVersion) return WithKeptAside({}, path);
    for (std::string* version : {&state.appPackageLastKnownGood, &state.sharedPackageLastKnownGood,
                                 &state.appPackageCandidate, &state.sharedPackageCandidate}) {
      if (!IsSafePathSegment(*version)) version->clear();
    }
    return WithKeptAside(std::move(state), path);
  } catch (const JsonError& error) {
    HotUpdateLog::Warning("[HotUpdate] 忽略损坏的运行状态文件：path={0}, error={1}", path.string(),
                          error.what());
    return WithKeptAside({}, path);
  }
}

void HotUpdatePersistentStateStore::Save(const HotUpdatePersistentState& state, const fs::path& path) {
  // It may be sound, and hold what this run went without.
  if (OutOfReach().contains(Key(path))) return;
  const std::string text = ToJson(state).Dump(4);
  // Every start saves, and most change nothing. A durable write is a flush to the disk on the main thread,
  // which a busy disk can hold for a second; a file that already reads as the new state has nothing to add.
  if (ReadFile(path, kMostStateBytes) == text) return;
  WriteFileAtomically(path, text);
}

void HotUpdatePersistentStateStore::Change(const std::function<void(HotUpdatePersistentState&)>& change,
                                           const fs::path& path) {
  HotUpdatePersistentState state = Load(path);
  change(state);
  Save(state, path);
}

void HotUpdatePersistentStateStore::Delete(const fs::path& path) {
  std::erase_if(Kept(), [file = Key(path)](const KeptAside& kept) { return kept.file == file; });
  for (const char* suffix : {"", ".tmp", ".bak"}) fs::remove(path.string() + suffix);
}

void HotUpdatePersistentStateStore::KeepAside(HotUpdatePackageKind kind, const std::string& version,
                                              const fs::path& path) {
  const fs::path file = Key(path);
  const bool known = std::ranges::any_of(Kept(), [&](const KeptAside& kept) {
    return kept.file == file && kept.kind == kind && kept.version == version;
  });
  if (!known) Kept().push_back({file, kind, version});
}

void HotUpdatePersistentStateStore::PutKeptAside(HotUpdatePersistentState& state, const fs::path& path) {
  const fs::path file = Key(path);
  for (const KeptAside& kept : Kept()) {
    if (kept.file == file) state.PutAside(kept.kind, kept.version);
  }
}

void HotUpdatePersistentStateStore::ForgetKeptAside() {
  Kept().clear();
  OutOfReach().clear();
}

}  // namespace purlwick
