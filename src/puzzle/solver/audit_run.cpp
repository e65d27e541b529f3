/*
 * Searches a folder of numbered level files for solvability, level by level, and saves what it
 * learns as it goes. RunAudit maps numbers to paths, reloads earlier progress and drops the
 * records that no longer match their files before it works out what is pending. The fast phase
 * runs to its end before a deep one may start. Both phases write into the same progress object,
 * which goes to disk after each attempt and finally becomes the CSV report.
 */
#include "puzzle/solver/audit_run.h"

#include <charconv>
#include <stdexcept>

#include "base/files.h"
#include "base/format.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/solver/solver_adapter.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;
using Audit = PurlwickGlobalSolvabilityAudit;

// 0 when the name does not end in one.
int TrailingNumber(const std::string& name) {
  int number = 0;
  // The digits start just after the last character that is not one, so "level_012" gives 12. In a
  // name of digits alone the search returns npos, and adding 1 wraps it to 0, the start of the
  // name. A number too big for int leaves the 0 in place, and FindLevelFiles then skips the file.
  std::from_chars(name.data() + (name.find_last_not_of("0123456789") + 1), name.data() + name.size(), number);
  return number;
}

Audit::Progress LoadProgress(const fs::path& path, const std::map<int, fs::path>& files) {
  const auto text = ReadFile(path);
  if (!text) return {};
  Audit::Progress progress;
  try {
    ReadJson(Json::Parse(*text), progress);
  } catch (const JsonError& error) {
    throw std::runtime_error(Format("{0} is not an audit's progress file: {1}", path.string(), error.what()));
  }
  const auto saved_at = fs::last_write_time(path);
  // A record survives only if its level still has a file, at the same path, that was not written
  // after the last save.
  std::erase_if(progress.Records, [&](const PurlwickSolvabilityLevelRecord& record) {
    const auto file = files.find(record.LevelId);
    return file == files.end() || file->second.string() != record.SourcePath ||
           fs::last_write_time(file->second) > saved_at;
  });
  return progress;
}

// Through the rules engine, so that the board searched is the one a player would be given.
PurlwickSolvabilityAttempt Attempt(const fs::path& file, Audit::Phase phase, int budget_ms) {
  // A file that cannot be read, loaded or adapted ends as an Invalid attempt carrying the reason,
  // so one bad level does not stop the run.
  std::string error = "Cannot read " + file.string();
  try {
    if (const auto text = ReadFile(file)) {
      const MvpLevelRuntime runtime(MvpLevelLoader::Load(*text));
      if (const auto adapter = PurlwickSolverAdapter::TryCreate(runtime.Config(), runtime, error)) {
        return Audit::Solve(*adapter->Level(), adapter->TryCapture(runtime).State, phase, budget_ms);
      }
    }
  } catch (const std::exception& refusal) {
    error = refusal.what();
  }
  return PurlwickSolvabilityAttempt::Invalid(phase, budget_ms, error);
}

}  // namespace

std::map<int, fs::path> FindLevelFiles(const fs::path& folder) {
  std::map<int, fs::path> files;
  for (const fs::path& path : fs::recursive_directory_iterator(folder)) {
    const int id = TrailingNumber(path.stem().string());
    // On a clash emplace keeps the first path, so the message can name both files.
    if (path.extension() == ".json" && id > 0 && !files.emplace(id, path).second) {
      throw std::runtime_error(
          Format("{0} and {1} are both level {2}", files[id].string(), path.string(), id));
    }
  }
  return files;
}

PurlwickSolvabilityAuditProgress RunAudit(
    const AuditSettings& settings,
    const std::function<void(int, const PurlwickSolvabilityAttempt&)>& on_attempt) {
  const auto files = FindLevelFiles(settings.levels);
  Audit::Progress progress = LoadProgress(settings.progress, files);
  Audit::ApplySettings(progress, settings.first_level, settings.last_level, settings.fast_budget_ms,
                       settings.deep_budget_ms);
  const auto in_range = [&](int id) { return id >= settings.first_level && id <= settings.last_level; };
  std::vector<int> ids;
  for (const auto& [id, path] : files) {
    if (in_range(id)) ids.push_back(id);
  }
  if (ids.empty()) throw std::runtime_error("No level files to audit in " + settings.levels.string());

  const bool retry = settings.mode == PurlwickSolvabilityAuditRunMode::RetryUnknown;
  const auto run = [&](Audit::Phase phase) {
    const bool fast = phase == Audit::Phase::Fast;
    // The list is drawn up once per phase, so the deep one is built with the fast results already
    // in the records.
    for (int id : Audit::BuildPendingLevelIds(ids, progress.Records, phase, retry)) {
      auto& record = progress.GetOrCreateRecord(id, files.at(id).string());
      auto& attempt = fast ? record.FastAttempt : record.DeepAttempt;
      attempt = Attempt(files.at(id), phase, fast ? settings.fast_budget_ms : settings.deep_budget_ms);
      WriteFileAtomically(settings.progress, ToJson(progress).Dump());
      if (on_attempt) on_attempt(id, attempt);
    }
  };
  run(Audit::Phase::Fast);
  if (retry || Audit::ShouldAdvanceToDeep(settings.mode, Audit::Phase::Fast)) run(Audit::Phase::Deep);

  // This comes after the last save of the progress file, so a narrower range trims the report and
  // the answer but not the saved results.
  std::erase_if(progress.Records, [&](const auto& record) { return !in_range(record.LevelId); });
  WriteFileAtomically(settings.report, JoinText(Audit::BuildCsvLines(progress), "\n") + "\n");
  return progress;
}

}  // namespace purlwick
