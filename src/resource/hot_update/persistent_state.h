// What the hot update remembers between runs: of each package the last known good version, the version
// downloaded to be tried next, and the versions that failed to load.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/record.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {

struct HotUpdatePersistentState {
  // How many versions each package keeps set aside.
  static constexpr size_t kMostSetAside = 8;
  // Starts on a candidate that failed or hung before the first screen (crashed, or stuck on the loading page)
  // before it is set aside. A start that the player ends early does not count.
  static constexpr int kMostCandidateStarts = 2;

  int schemaVersion = 1;
  std::string appVersion;
  // A version that a start has loaded.
  std::string appPackageLastKnownGood;
  std::string sharedPackageLastKnownGood;
  // A downloaded version that no start has loaded yet. The next start tries it first; once a start on it
  // has loaded, it is the last known good.
  std::string appPackageCandidate;
  std::string sharedPackageCandidate;
  // The starts on it that failed or hung so far.
  int appPackageCandidateStarts = 0;
  int sharedPackageCandidateStarts = 0;
  // Versions that a start failed to load, oldest first. They are never tried or downloaded again.
  std::vector<std::string> appPackageSetAside;
  std::vector<std::string> sharedPackageSetAside;
  PURLWICK_FIELDS(HotUpdatePersistentState, schemaVersion, appVersion, appPackageLastKnownGood,
                  sharedPackageLastKnownGood, appPackageCandidate, sharedPackageCandidate,
                  appPackageCandidateStarts, sharedPackageCandidateStarts, appPackageSetAside,
                  sharedPackageSetAside)

  std::string& LastKnownGood(HotUpdatePackageKind kind) {
    return kind == HotUpdatePackageKind::Shared ? sharedPackageLastKnownGood : appPackageLastKnownGood;
  }
  const std::string& Candidate(HotUpdatePackageKind kind) const {
    return kind == HotUpdatePackageKind::Shared ? sharedPackageCandidate : appPackageCandidate;
  }
  int& CandidateStarts(HotUpdatePackageKind kind) {
    return kind == HotUpdatePackageKind::Shared ? sharedPackageCandidateStarts : appPackageCandidateStarts;
  }
  // Empty for none. Another version's starts begin at none.
  void SetCandidate(HotUpdatePackageKind kind, std::string version) {
    if (Candidate(kind) != version) CandidateStarts(kind) = 0;
    (kind == HotUpdatePackageKind::Shared ? sharedPackageCandidate : appPackageCandidate) =
        std::move(version);
  }
  std::vector<std::string>& SetAside(HotUpdatePackageKind kind) {
    return kind == HotUpdatePackageKind::Shared ? sharedPackageSetAside : appPackageSetAside;
  }
  bool IsSetAside(HotUpdatePackageKind kind, const std::string& version) {
    return std::ranges::find(SetAside(kind), version) != SetAside(kind).end();
  }
  // Forgets it as good or to be tried, and keeps it from being tried again.
  void PutAside(HotUpdatePackageKind kind, const std::string& version);
};

class HotUpdatePersistentStateStore {
 public:
  static std::filesystem::path GetDefaultPath();

  // Never fails: a missing or damaged file gives the defaults, and a version that could not be
  // part of a file name is forgotten. So does a file that cannot be read for now (ReadFailure::OutOfReach),
  // which is then not written for the rest of the run, so that what it holds is there once it reads again.
  static HotUpdatePersistentState Load(const std::filesystem::path& path = GetDefaultPath());
  // Both throw std::filesystem::filesystem_error. A state that differs from the file's is on the disk when
  // Save returns, unless a Load of this run could not read the file; one that the file already holds is not
  // written again.
  static void Save(const HotUpdatePersistentState& state,
                   const std::filesystem::path& path = GetDefaultPath());
  // Applies the change to what is stored now, so that no one's earlier copy overwrites another's change.
  // Throws std::filesystem::filesystem_error.
  static void Change(const std::function<void(HotUpdatePersistentState&)>& change,
                     const std::filesystem::path& path = GetDefaultPath());
  // Also forgets what KeepAside holds for the file.
  static void Delete(const std::filesystem::path& path = GetDefaultPath());

  // Holds the version aside for as long as the program runs, whatever the file says: every Load and Change
  // of the file puts it aside again. A version found broken is so never tried again by a start that this run
  // asks for, though a full or read-only disk refused to record it; a later run finds the fault anew.
  static void KeepAside(HotUpdatePackageKind kind, const std::string& version,
                        const std::filesystem::path& path = GetDefaultPath());
  // Puts aside again what KeepAside holds for the file, as Load does: for whoever clears what the file said.
  static void PutKeptAside(HotUpdatePersistentState& state,
                           const std::filesystem::path& path = GetDefaultPath());
  // What the end of the program takes with it: all that KeepAside holds, and which files could not be read.
  static void ForgetKeptAside();
};

}  // namespace purlwick
