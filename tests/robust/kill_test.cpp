// Real kills at random moments of play. The driver plays on one data folder and is killed with SIGKILL over
// and over; every save file it left must read whole, nothing it had saved may go back, and at the end the
// game must start again and win from whatever board it resumes.
//
// PURLWICK_KILLS (default 6) and PURLWICK_KILL_SEED (default 1) make a longer run of the same test.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/format.h"
#include "base/json.h"
#include "base/random.h"
#include "base/strings.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

// What the player must never lose: how far the main line has got, and the count of every kept item.
struct Progress {
  int level = 0;
  std::map<int, int> items;

  // Empty when nothing went back.
  std::string LostSince(const Progress& earlier) const {
    std::string lost;
    if (level < earlier.level) lost += Format("level {0} after {1}; ", level, earlier.level);
    for (const auto& [item, count] : earlier.items) {
      const auto now = items.find(item);
      const int left = now == items.end() ? 0 : now->second;
      if (left < count) lost += Format("item {0}: {1} after {2}; ", item, left, count);
    }
    return lost;
  }

  void TakeMost(const Progress& other) {
    level = std::max(level, other.level);
    for (const auto& [item, count] : other.items) items[item] = std::max(items[item], count);
  }
};

// A save file is an object of record texts. Throws when a file or a record in it does not read whole.
std::map<std::string, Json> ReadSaveFile(const fs::path& file) {
  const Json document = Json::Parse(ReadFile(file).value());
  std::map<std::string, Json> records;
  for (const auto& [name, text] : document.Members()) records.emplace(name, Json::Parse(text.AsString()));
  return records;
}

std::optional<Progress> ReadProgress(const fs::path& saves) {
  try {
    Progress progress;
    if (fs::exists(saves / "LevelModel"))
      progress.level = ReadSaveFile(saves / "LevelModel").at("LevelData")["PurlwickCurrentLevel"].AsInt();
    if (fs::exists(saves / "PropModel")) {
      const std::map<std::string, Json> props = ReadSaveFile(saves / "PropModel");
      for (const Json& item : props.at("PropDatas")["m_PropList"].Items()) {
        // A time-limited item runs out by itself.
        if (item["m_PropType"].AsInt() == 1)
          progress.items[item["m_PropID"].AsInt()] = item["m_Count"].AsInt();
      }
    }
    return progress;
  } catch (const std::exception&) {
    // Caught between the two halves of a replacement is impossible; a file read half-written is not.
    return std::nullopt;
  }
}

class Game {
 public:
  Game(const fs::path& folder, const std::string& script, int seed)
      : log_(folder / Format("run-{0}.log", seed)) {
    const fs::path file = folder / Format("run-{0}.drive", seed);
    WriteFileAtomically(file, script);
    const std::string drive = (BuildRoot() / "bin" / "purlwick-drive").string();
    std::vector<std::string> args = {drive,    "--verbose",  "--data",     (folder / "data").string(),
                                     "--seed", ToText(seed), file.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    EXPECT_EQ(posix_spawn(&pid_, drive.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  // The exit status, or nothing while it runs.
  std::optional<int> Poll() {
    if (status_) return status_;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

  int Wait() {
    while (!Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return *status_;
  }

  // True when the kill found it still running.
  bool Kill() {
    if (Poll()) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = -1;
    // A killed driver leaves its scratch folder behind.
    fs::remove_all(fs::temp_directory_path() / Format("purlwick-drive-{0}", pid_));
    return true;
  }

  std::string Log() const { return ReadFile(log_).value_or(""); }

  // What the game says when it found a save it could not use: a damaged file, or a board in play that it
  // could not restore and so started over.
  std::string Complaints() const {
    std::string complaints;
    for (const std::string& line : Split(Log(), '\n')) {
      if (line.find("Damaged save file") != std::string::npos ||
          line.find("恢复 Purlwick 进度失败") != std::string::npos)
        complaints += line + '\n';
    }
    return complaints;
  }

 private:
  fs::path log_;
  pid_t pid_ = 0;
  std::optional<int> status_;
};

TEST(Kills, TheGameStartsAgainAfterEveryKillAndLosesNothingItSaved) {
  const TempFolder folder;
  const fs::path saves = folder.Path() / "data" / "SaveData";
  Random random(Setting("PURLWICK_KILL_SEED", 1));
  const int kills = Setting("PURLWICK_KILLS", 6);

  Game first(folder.Path(), "level 8\nplay 1\n", 0);
  ASSERT_EQ(first.Wait(), 0) << first.Log();
  Progress saved = ReadProgress(saves).value();
  const int first_level = saved.level;

  int landed = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    Game game(folder.Path(), "play 30\n", kill);
    // Start-up alone takes about a second; most kills fall in play, some in start-up or in a win.
    const auto end = steady_clock::now() + std::chrono::milliseconds(random.Range(300, 6000));
    while (steady_clock::now() < end && !game.Poll()) {
      // What the game has written, it keeps.
      if (const std::optional<Progress> now = ReadProgress(saves)) {
        ASSERT_EQ(now->LostSince(saved), "") << "kill " << kill << '\n' << game.Log();
        saved.TakeMost(*now);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(5, 40)));
    }
    if (game.Kill()) {
      ++landed;
    } else {
      ASSERT_EQ(game.Poll(), 0) << game.Log();
    }

    // A write cut short leaves its ".tmp", which the next write replaces; the file itself stays whole.
    for (const fs::directory_entry& file : fs::directory_iterator(saves)) {
      const std::string name = file.path().filename().string();
      EXPECT_EQ(name.find(".damaged"), std::string::npos) << "kill " << kill << " damaged " << name;
      if (!name.ends_with(".tmp"))
        EXPECT_NO_THROW(ReadSaveFile(file.path())) << name << " after kill " << kill;
    }
    EXPECT_EQ(game.Complaints(), "") << "kill " << kill;
    const std::optional<Progress> after = ReadProgress(saves);
    ASSERT_TRUE(after) << "kill " << kill;
    ASSERT_EQ(after->LostSince(saved), "") << "kill " << kill;
    saved.TakeMost(*after);
  }
  EXPECT_GT(landed, 0);

  // The board it resumes is one it can still win, and the game says nothing is wrong.
  Game last(folder.Path(), "play 2\n", kills + 1);
  ASSERT_EQ(last.Wait(), 0) << last.Log();
  EXPECT_NE(last.Log().find("won 2"), std::string::npos) << last.Log();
  EXPECT_EQ(last.Complaints(), "");
  EXPECT_EQ(ReadProgress(saves).value().LostSince(saved), "");
  std::printf("%d kills of %d landed; the main line went from level %d to %d\n", landed, kills,
              first_level + 1, saved.level + 1);
}

}  // namespace
}  // namespace purlwick::test
