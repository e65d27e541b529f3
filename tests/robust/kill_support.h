// What the kill tests share: a driver run in a child process that a test kills with SIGKILL, and the save
// files read as the next start would read them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "base/json.h"

namespace purlwick::test {

// A save file is an object of record texts. Throws when a file or a record in it does not read whole.
// A file of a set that counts as written (named by the journal) is read from the set, as the next start
// would finish it.
std::map<std::string, Json> ReadSaveFile(const std::filesystem::path& file);

bool SaveExists(const std::filesystem::path& file);

// A member of a saved record, as `expect-saved` names it ("a.0.b"), in its JSON text; "none" when the file
// or the member is not there.
std::string SavedMember(const std::filesystem::path& file, const std::string& member);

int Setting(const char* name, int fallback);

class Game {
 public:
  // `stop_at` names a stop point at which the game kills itself.
  Game(const std::filesystem::path& folder, const std::string& script, int seed,
       const std::string& stop_at = "");
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The exit status, or nothing while it runs; -1 for a kill.
  std::optional<int> Poll();
  int Wait();
  // True when the kill found it still running.
  bool Kill();

  std::string Log() const;
  // The end of the log, where a failure is told.
  std::string LogTail() const;
  // What the game says when it found a save it could not use: a damaged file, or a board in play that it
  // could not restore and so started over.
  std::string Complaints() const;

 private:
  // A killed driver leaves its scratch folder behind.
  void ForgetScratch() const;

  std::filesystem::path log_;
  pid_t pid_ = 0;
  std::optional<int> status_;
};

}  // namespace purlwick::test
