// Whatever stands where the game writes a file (a folder, a pipe, a link to a file elsewhere) is moved aside,
// and the game plays and saves on past it, writing nothing outside its folder.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <set>

#include "base/files.h"
#include "base/format.h"
#include "drive/driver.h"
#include "engine/storage/application.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;

enum class Obstacle { Folder, File, Pipe, Link, LinkToNothing };

struct Case {
  const char* name;
  // In the data folder.
  const char* path;
  Obstacle obstacle;
  // What the game says of it, as an error, if anything.
  const char* error = nullptr;
  // Where a folder of the game's belongs.
  bool folder = false;
};

void PrintTo(const Case& of, std::ostream* out) { *out << of.path; }

class InTheWayTest : public testing::TestWithParam<Case> {
 protected:
  ~InTheWayTest() override { Application::Reset(); }

  TempFolder folder;
  fs::path data = folder.Path() / "data";
  fs::path elsewhere = folder.Path() / "elsewhere";
  fs::path nowhere = folder.Path() / "nowhere";
};

TEST_P(InTheWayTest, IsMovedAsideAndThreeWinsAndTwoRelaunchesAreSavedPastIt) {
  const Case& c = GetParam();
  WriteFileAtomically(elsewhere, "not the game's");
  const fs::path at = data / c.path;
  fs::create_directories(at.parent_path());
  switch (c.obstacle) {
    case Obstacle::Folder: WriteFileAtomically(at / "in it", "x"); break;
    case Obstacle::File: WriteFileAtomically(at, "x"); break;
    case Obstacle::Pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
    case Obstacle::Link: fs::create_symlink(elsewhere, at); break;
    case Obstacle::LinkToNothing: fs::create_symlink(nowhere, at); break;
  }

  Driver driver{{.host = {.data_folder = data}}};
  // A win saves the level, the player's coins and the daily reward's count, and a relaunch keeps only what
  // reached the disk. The saves start at level 19.
  driver.Run(Format(R"(level 20
 {0}
 host {{"notifications": "deny"}}
 play 1
 relaunch
 play 1
 relaunch
 play 1
 relaunch
 expect-saved LevelModel PurlwickCurrentLevel 22)",
                    c.error ? Format("allow-error {0}", c.error) : ""));

  // Moved aside, or for a ".next" that belongs to no set, removed at the start.
  const fs::file_status now = fs::symlink_status(at);
  EXPECT_TRUE(!fs::exists(now) || (c.folder ? fs::is_directory(now) : fs::is_regular_file(now)));
  if (!std::string_view(c.path).ends_with(".next"))
    EXPECT_TRUE(fs::exists(fs::symlink_status(at.string() + ".damaged")));
  EXPECT_EQ(ReadFile(elsewhere), "not the game's");
  std::set<std::string> beside;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
    beside.insert(entry.path().filename().string());
  EXPECT_EQ(beside, (std::set<std::string>{"data", "elsewhere"}));
}

INSTANTIATE_TEST_SUITE_P(
    Each, InTheWayTest,
    testing::Values(
        Case{"JournalsTemporaryAsAFolder", "SaveData/saving.journal.tmp", Obstacle::Folder},
        Case{"JournalAsAPipe", "SaveData/saving.journal", Obstacle::Pipe,
             "A save that was cut short cannot be finished"},
        Case{"LevelModelsTemporaryAsALink", "SaveData/LevelModel.tmp", Obstacle::Link},
        Case{"UserModelsTemporaryAsALink", "SaveData/UserModel.tmp", Obstacle::Link},
        Case{"DailyRewardsTemporaryAsALinkToNothing", "SaveData/DAILY_REWARD.tmp", Obstacle::LinkToNothing},
        Case{"LevelModelsNextAsALink", "SaveData/LevelModel.next", Obstacle::Link},
        Case{"UserModelsNextAsAPipe", "SaveData/UserModel.next", Obstacle::Pipe},
        // Read as a save that cannot be read, and kept aside as one.
        Case{"LevelModelAsALinkToNothing", "SaveData/LevelModel", Obstacle::LinkToNothing,
             "Damaged save file LevelModel"},
        Case{"SettingsTemporaryAsALink", "settings.json.tmp", Obstacle::Link},
        Case{"UpdateStatesTemporaryAsALink", "HotUpdate/hot_update_state.json.tmp", Obstacle::Link},
        Case{"NotificationAnswersTemporaryAsALink", "Host/notification_permission.tmp", Obstacle::Link},
        Case{"RequestLogAsALink", "Host/requests.jsonl", Obstacle::Link},
        Case{"SaveFolderAsAFile", "SaveData", Obstacle::File, nullptr, true},
        Case{"HostFolderAsAPipe", "Host", Obstacle::Pipe, nullptr, true},
        Case{"UpdateFolderAsALink", "HotUpdate", Obstacle::Link, nullptr, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace purlwick::test
