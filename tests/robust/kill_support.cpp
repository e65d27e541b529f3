/*
 * Starts the driver as a child process with its output in a log file, and reads the saves it
 * leaves on disk. The constructor writes the script and spawns the child; Poll, Wait and Kill then
 * share one exit status, empty while the child runs. Once that status is set, the process id is
 * neither waited on nor signalled again. The save readers need no running game and choose between
 * a file and its ".next" by what the journal names.
 */
#include "robust/kill_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "support/paths.h"

namespace purlwick::test {

namespace fs = std::filesystem;

std::map<std::string, Json> ReadSaveFile(const fs::path& file) {
  const fs::path next = file.string() + ".next";
  const std::optional<std::string> journal = ReadFile(file.parent_path() / "saving.journal");
  std::optional<std::string> text;
  // The newline keeps a name from matching a longer one that begins with it.
  if (journal && Contains(*journal, file.filename().string() + "\n")) text = ReadFile(next);
  // A named file whose ".next" is gone has already been renamed into place, so the file itself
  // holds the new text.
  if (!text) text = ReadFile(file);
  const Json document = Json::Parse(text.value());
  std::map<std::string, Json> records;
  for (const auto& [name, record] : document.Members()) records.emplace(name, Json::Parse(record.AsString()));
  return records;
}

bool SaveExists(const fs::path& file) { return fs::exists(file) || fs::exists(file.string() + ".next"); }

std::string SavedMember(const fs::path& file, const std::string& member) {
  if (!SaveExists(file)) return "none";
  for (auto& [name, record] : ReadSaveFile(file)) {
    Json value = record;
    for (const std::string& step : Split(member, '.')) {
      if (value.IsArray()) {
        // A step that is no number becomes -1, the largest size_t, so it fails the bounds check
        // below and gives null.
        const size_t index = static_cast<size_t>(ParseInt(step).value_or(-1));
        value = index < value.Items().size() ? value[index] : Json();
      } else {
        value = value.IsObject() ? value[step] : Json();
      }
    }
    if (!value.IsNull()) return value.Dump();
  }
  return "none";
}

// The fallback serves only an unset variable; text that is not a number reads as 0.
int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

Game::Game(const fs::path& folder, const std::string& script, int seed, const std::string& stop_at)
    : log_(folder / Format("run-{0}.log", seed)) {
  const fs::path file = folder / Format("run-{0}.drive", seed);
  WriteFileAtomically(file, script);
  const std::string drive = (BuildRoot() / "bin" / "purlwick-drive").string();
  std::vector<std::string> args = {drive,    "--verbose",  "--data",     (folder / "data").string(),
                                   "--seed", ToText(seed), file.string()};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change or go away before the
  // spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open above: both streams then share one file offset, so neither overwrites the
  // other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    // An inherited stop point is dropped, so only stop_at can set one for this child.
    if (!std::string_view(*variable).starts_with("PURLWICK_STOP_AT=")) variables.emplace_back(*variable);
  }
  if (!stop_at.empty()) variables.push_back("PURLWICK_STOP_AT=" + stop_at);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, drive.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0) << "cannot start " << drive;
  // As a shell says of a program it cannot run.
  if (spawned != 0) status_ = 127;
}

Game::~Game() { Kill(); }

std::optional<int> Game::Poll() {
  if (status_) return status_;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A game that kills itself at a stop point is met here, not in Kill.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ForgetScratch();
  }
  return status_;
}

int Game::Wait() {
  while (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return *status_;
}

bool Game::Kill() {
  // Polling first reaps a child that has already ended, whose id the system may since have given
  // to another process.
  if (Poll()) return false;
  kill(pid_, SIGKILL);
  int status = 0;
  // Blocks until the child is gone, so it writes nothing more once Kill returns.
  waitpid(pid_, &status, 0);
  status_ = -1;
  ForgetScratch();
  return true;
}

std::string Game::Log() const { return ReadFile(log_).value_or(""); }

std::string Game::LogTail() const {
  const std::string log = Log();
  size_t start = log.size();
  for (int lines = 0; lines < 30 && start > 0; ++lines) start = log.rfind('\n', start - 1);
  return start == std::string::npos ? log : log.substr(start);
}

std::string Game::Complaints() const {
  std::string complaints;
  for (const std::string& line : Split(Log(), '\n')) {
    if (line.find("Damaged save file") != std::string::npos ||
        line.find("恢复 Purlwick 进度失败") != std::string::npos)
      complaints += line + '\n';
  }
  return complaints;
}

void Game::ForgetScratch() const {
  fs::remove_all(fs::temp_directory_path() / Format("purlwick-drive-{0}", pid_));
}

}  // namespace purlwick::test
