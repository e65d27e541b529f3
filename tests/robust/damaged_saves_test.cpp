// Each save file truncated, emptied or filled with garbage in turn: the game starts, says which file was
// damaged, keeps a copy of it, and keeps what the other files hold. A file that a player at this point has
// not written yet is tried emptied and filled with garbage.
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "drive/driver.h"
#include "framework/storage/storage_manager.h"
#include "platform/ab/fixed_switches.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "robust/kill_support.h"
#include "support/failing_reads.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;

enum class Damage { Truncated, Emptied, Garbage };

struct Case {
  const char* file;
  Damage damage;
};

constexpr const char* kDamageNames[] = {"Truncated", "Emptied", "Garbage"};

void PrintTo(const Case& of, std::ostream* out) {
  *out << of.file << ' ' << kDamageNames[static_cast<int>(of.damage)];
}

std::string Damaged(const std::string& text, Damage damage) {
  switch (damage) {
    case Damage::Truncated: return text.substr(0, text.size() * 2 / 3);
    case Damage::Emptied: return "";
    case Damage::Garbage: {
      std::string garbage(text.size() + 64, '\0');
      for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
      return garbage;
    }
  }
  return text;
}

struct Saved {
  int level;
  int coins;
  // Members of the meta-game's files ("FILE member") as saved.
  std::map<std::string, std::string> members;
};

// One member of each of the meta-game's files that a player at level 30 has written, with a value that
// differs from a first run's.
constexpr const char* kMembers[] = {
    "ActivityData ActRefreshTime",
    "COLLECT_ACT_DATA StartTime",
    "DAILY_MISSION_DATA dataList.0.id",
    "DailyStreakData lastWinTime",
    "FennowCupData curRankList.dayTime",
    "FennowFlightData curRace.dataList.0.progress",
    "JOURNEY_DATA HasShowWelcome",
    "JOURNEY_NEW_DATA CycleStartTime",
    "PINATA_DATA CompletedLevelCount",
    "ShopData bundle3In1PopLevel",
    "ACHIEVEMENT_DATA ProgressList.2.Progress",
};

Saved Current(const fs::path& data) {
  if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->WaitForWrites();
  Saved saved{UserLevelDataModelManager::RecordOrNull()->PurlwickCurrentLevel,
              UserPropDataManager::Instance().GetRemainCount(ResourceIdConfig::Coin),
              {}};
  for (const char* member : kMembers) {
    const std::vector<std::string> words = Split(member, ' ');
    saved.members[member] = SavedMember(data / "SaveData" / words.at(0), words.at(1));
  }
  return saved;
}

class DamagedSaves : public testing::TestWithParam<Case> {
 protected:
  ~DamagedSaves() override { FixedSwitches::Current() = {}; }

  // A player at level 30 with a day's win, a board in play and some coins spent: every record of the
  // main line has been written, and the meta-game's files that come with its features.
  Saved MakeSaves() {
    Driver driver{{.host = {.data_folder = data}}};
    driver.Run("level 30\n play 1\n stock 1001 345\n board\n wait 1");
    const Saved saved = Current(data);
    driver.Run("relaunch");
    return saved;
  }

  TempFolder folder;
  fs::path data = folder.Path() / "data";
};

TEST_P(DamagedSaves, TheGameStartsSaysSoAndKeepsTheRest) {
  const Case& damage = GetParam();
  const Saved before = MakeSaves();
  const fs::path file = data / "SaveData" / damage.file;
  const std::string text = ReadFile(file).value_or("");
  WriteFileAtomically(file, Damaged(text, damage.damage));

  Driver driver{{.host = {.data_folder = data}}};
  driver.Run(Format("allow-error {0}\n board\n expect-log Damaged save file {0}", damage.file));
  const Saved after = Current(data);
  if (damage.file != std::string_view("LevelModel")) EXPECT_EQ(after.level, before.level);
  if (damage.file != std::string_view("PropModel")) EXPECT_EQ(after.coins, before.coins);
  for (const auto& [member, value] : before.members) {
    if (!member.starts_with(std::string(damage.file) + ' '))
      EXPECT_EQ(after.members.at(member), value) << member;
  }
  EXPECT_EQ(ReadFile(file.string() + ".damaged"), Damaged(text, damage.damage));
}

// A save file that the player may not read, as a run with root's rights under umask 077 leaves it: the game
// says so and plays on, and once the file is given back, everything is there, and nothing was set aside.
TEST_F(DamagedSaves, AFileThePlayerMayNotReadIsLeftAloneAndIsAllThereOnceGivenBack) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a file they may not open";
  constexpr uid_t kPlayer = 65534;
  // The player's rights, until it goes.
  struct AsPlayer {
    AsPlayer() { EXPECT_EQ(seteuid(kPlayer), 0); }
    ~AsPlayer() { EXPECT_EQ(seteuid(0), 0); }
  };
  // Where the driver keeps a copy of the folder at each relaunch.
  ASSERT_EQ(chown(folder.Path().c_str(), kPlayer, kPlayer), 0);
  const Saved before = MakeSaves();
  for (const char* name : {"PropModel", "LevelModel", "UserSetting", "DAILY_MISSION_DATA"}) {
    SCOPED_TRACE(name);
    const fs::path file = data / "SaveData" / name;
    const std::string text = ReadFile(file).value_or("");
    ASSERT_EQ(std::system(Format("chown -R {0} '{1}'", kPlayer, data.string()).c_str()), 0);
    ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // Two starts, each a win.
    for (int start = 0; start < 2; ++start) {
      const AsPlayer player;
      Driver driver{{.host = {.data_folder = data}}};
      driver.Run(
          Format("allow-error The save file {0} cannot be read\n until TOAST\n"
                 " expect-text TOAST \"Your progress can't be saved right now.\"\n board\n play 1",
                 name));
    }
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
    ASSERT_EQ(chown(file.c_str(), kPlayer, kPlayer), 0);
    Driver driver{{.host = {.data_folder = data}}};
    driver.Run("board");
    const Saved after = Current(data);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.members, before.members);
  }
}

// A save file that a failing disk or a busy system does not let be opened at a start, itself sound: the game
// says so as for a file the player may not read and plays on, a win included, and the next start has all of
// it, with nothing set aside. (Each open of that start fails: where one reads, the start simply plays.)
TEST_F(DamagedSaves, AFileThatCannotBeReadForNowIsLeftAloneAndIsAllThereAtTheNextStart) {
  const Saved before = MakeSaves();
  const std::pair<const char*, const char*> faults[] = {
      {"LevelModel", "EIO"},  {"PropModel", "EMFILE"},       {"UserModel", "ENFILE"},
      {"ShopData", "ENOMEM"}, {"DAILY_MISSION_DATA", "EIO"},
  };
  for (const auto& [name, error] : faults) {
    SCOPED_TRACE(Format("{0} {1}", name, error));
    const fs::path file = data / "SaveData" / name;
    const std::string text = ReadFile(file).value_or("");
    {
      const test::FailingReads failing(Format("{0}:{1}*", name, error));
      Driver driver{{.host = {.data_folder = data}}};
      driver.Run(
          Format("allow-error The save file {0} cannot be read\n until TOAST\n"
                 " expect-text TOAST \"Your progress can't be saved right now.\"\n board\n play 1",
                 name));
    }
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
    Driver driver{{.host = {.data_folder = data}}};
    driver.Run("board");
    const Saved after = Current(data);
    EXPECT_EQ(after.level, before.level);
    EXPECT_EQ(after.coins, before.coins);
    EXPECT_EQ(after.members, before.members);
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const char* file :
       {"LevelModel", "PropModel", "UserModel", "UserSetting", "AdData", "GrtEventData", "LEVEL_HINT_DATA",
        "ATTGUIDE_CACHE_DATA",
        // The meta-game's.
        "ActivityData", "DAILY_REWARD", "DAILY_CHALLENGE", "DailyStreakData", "FennowCupData",
        "FennowFlightData", "ShopData", "COLLECT_ACT_DATA", "BUBBLE_ITEM_DATA", "DAILY_MISSION_DATA",
        "JOURNEY_DATA", "JOURNEY_NEW_DATA", "PINATA_DATA", "ACHIEVEMENT_DATA"}) {
    for (const Damage damage : {Damage::Truncated, Damage::Emptied, Damage::Garbage})
      cases.push_back({file, damage});
  }
  // Not written at level 30.
  for (const char* file : {"RewardCache", "UNINSTALL_RETENTION", "DAILY_FIRST_AD_BONUS", "AGE_SURVEY_DATA"}) {
    for (const Damage damage : {Damage::Emptied, Damage::Garbage}) cases.push_back({file, damage});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  std::erase(name, '.');
  return name + kDamageNames[static_cast<int>(info.param.damage)];
}

INSTANTIATE_TEST_SUITE_P(EachFile, DamagedSaves, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace purlwick::test
