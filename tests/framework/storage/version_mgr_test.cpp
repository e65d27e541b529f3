/*
 * Plays launches of chosen app versions through VersionMgr and checks which migrations run and
 * what is stored. The fixture swaps the migration hooks for ones that append to a string, so a
 * launch's migrations and their order read as one text. The launches of a test build on each
 * other, as each is judged against the version that an earlier one stored.
 */
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

class VersionMgrTest : public test::FrameworkFixture {
 protected:
  VersionMgrTest() {
    FrameworkHooks::Migrations& player = FrameworkHooks::Current().migrations;
    player.reset_error_level = [this] {
      ran += "1.7.2 from " + VersionMgr::GetPreVersionWithFallback() + ";";
    };
    player.reset_error_level_for_190 = [this] { ran += "1.9.0;"; };
    player.level_record = [this] {
      ran += "1.10.0;";
      return record;
    };
    player.is_element_level_start = [](int level) { return level == 101; };
    player.clear_saved_board = [this] { ran += "cleared;"; };
  }

  // Gives the migrations that the launch ran.
  std::string LaunchAs(const std::string& version) {
    Relaunch();
    Application::SetVersion(version);
    VersionMgr::Instance().CheckAndUpdate();
    // The exchange empties the record, so a launch reports its own migrations and none from
    // before.
    return std::exchange(ran, "");
  }
  static std::string Status() { return StoredSettings::GetString("PlayerVersionStatus"); }

  FrameworkHooks::Migrations::LevelRecord record;
  std::string ran;
};

TEST_F(VersionMgrTest, TellsInstallsRelaunchesAndUpdatesApart) {
  EXPECT_FALSE(VersionMgr::Instance().IsFirstVersionLessThan("9.0.0"));
  EXPECT_EQ(LaunchAs("1.7.1.20"), "");
  EXPECT_TRUE(VersionMgr::Instance().IsNewInstallThisLaunch());

  // A change in the fourth part alone is neither an install nor an update, so the stored status
  // stays as it was.
  EXPECT_EQ(LaunchAs("1.7.1.21"), "");
  EXPECT_FALSE(VersionMgr::Instance().IsNewInstallThisLaunch());
  EXPECT_EQ(Status(), "NewInstall");

  EXPECT_EQ(LaunchAs("1.10.0"), "1.7.2 from 1.7.1;1.9.0;1.10.0;");
  EXPECT_EQ(Status(), "VersionUpdate");
  EXPECT_EQ(StoredSettings::GetString("LastAppVersion"), "1.7.1");
  EXPECT_EQ(LaunchAs("1.11.0"), "");
  // The bound is inclusive: a first version of 1.7.1 answers true for 1.7.1 itself.
  EXPECT_TRUE(VersionMgr::Instance().IsFirstVersionLessThan("1.7.1"));
  EXPECT_FALSE(VersionMgr::Instance().IsFirstVersionLessThan("1.7.0"));
}

TEST_F(VersionMgrTest, ALoopedBoardIsClearedOnlyOnAnIntroductionLevel) {
  // The record is given one less than the level, so 2355 is stored as 2354. 2357 depends on the
  // saved value: 0 keeps the board, and 101, which the hook accepts, clears it.
  const std::tuple<int, int, bool> cases[] = {
      {2355, 101, false}, {2356, 0, true}, {2357, 0, false}, {2357, 101, true}, {4611, 0, true}};
  for (const auto& [level, saved, cleared] : cases) {
    record = {level - 1, saved};
    LaunchAs("1.9.0");
    EXPECT_EQ(LaunchAs("1.10.0"), cleared ? "1.10.0;cleared;" : "1.10.0;") << level;
  }
}

TEST_F(VersionMgrTest, ComparesByNumberThenByLength) {
  EXPECT_EQ(VersionMgr::CompareVersions("1.10.0", "1.9.0"), 1);
  EXPECT_EQ(VersionMgr::CompareVersions("1.2", "1.2.0"), -1);
  // A part that is no number makes the comparison log and answer 0.
  EXPECT_EQ(VersionMgr::CompareVersions("1.x", "1.0"), 0);
  EXPECT_EQ(Logged("无法比较版本号1.x 1.0"), 1);
}

}  // namespace
}  // namespace purlwick
