/*
 * Checks how the config loader picks, reads and guards its tables. The fixture sets up one-row
 * level tables, answers the hook that names the player's level group and collects the listeners
 * that are added. Tests set `group`, run a load, then look at the tables and count log lines;
 * Refresh plays a later change of group.
 */
#include <gmock/gmock.h>

#include "support/built_content.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class ConfigLoadManagerTest : public test::FrameworkFixture {
 protected:
  ConfigLoadManagerTest() {
    FrameworkHooks::Current().ab.level_group = [this] { return group; };
    FrameworkHooks::Current().ab.add_listener = [this](std::function<void()> listener) {
      listeners.push_back(std::move(listener));
      return true;
    };
    // One row for each group, so a table's size is 1 when it was read and 0 when it was skipped.
    for (int n = 0; n < cfg::kLevelGroupCount; ++n) {
      SetTable(
          Format("game_tbandroid{0}", n),
          R"([{"level":1,"id":1,"difficulty":0,"time_no_booster":9,"time_booster":9,"compare":0,"adjust":0}])");
    }
  }

  void Refresh(int new_group) {
    group = new_group;
    for (const auto& listener : listeners) listener();
  }

  ConfigLoadManager& loader = ConfigLoadManager::Instance();
  int group = 0;
  std::vector<std::function<void()>> listeners;
};

TEST_F(ConfigLoadManagerTest, ReadsOnlyThePlayersAmongTheFirstSevenGroups) {
  EXPECT_EQ(Logged("levelGroup=0, requested=82, skipped=13"), 1);
  EXPECT_EQ(Logged("配置加载完成，共 82 份"), 1);
  // Group 3 is read besides group 0, so requested rises from 82 to 83 and skipped falls from 13 to
  // 12. Group 9 is out of range: it is logged and read as 6.
  for (const auto& [wanted, read] : {std::pair{3, 3}, {9, 6}}) {
    group = wanted;
    const cfg::Tables& tables = LoadTables();
    EXPECT_EQ(Logged(Format("levelGroup={0}, requested=83, skipped=12", read)), 1);
    for (int n = 0; n < cfg::kLevelGroupCount; ++n) {
      EXPECT_EQ(tables.TbAndroid[n].DataList().size(), n == 0 || n == read || n >= 7) << n;
    }
  }
  EXPECT_EQ(Logged("非法 LevelGroup"), 1);
}

TEST_F(ConfigLoadManagerTest, MissingAndUnparsableFilesEndTheLoadButNotInARegistry) {
  // One file is gone and the other breaks off inside its array. Both must be named, and no partly
  // filled tables may be handed out.
  assets.files.erase(TableAddress("pack_tbcommon"));
  SetTable("pack_tbwintext", "[{");
  const Routine load = StartRoutine(Owner::Forever(), loader.LoadConfigsAsync());
  EXPECT_TRUE(load.IsRunning());
  Step();
  EXPECT_FALSE(load.IsRunning());
  EXPECT_EQ(Logged("配置加载失败: pack_tbcommon.json"), 1);
  EXPECT_EQ(Logged("存在失败项: pack_tbcommon, pack_tbwintext"), 1);
  EXPECT_THAT([&] { loader.EnsureTablesLoaded(); },
              ThrowsMessage<cfg::SerializationError>(HasSubstr("pack_tbcommon")));
  EXPECT_EQ(ConfigLoadManager::TablesOrNull(), nullptr);
}

TEST_F(ConfigLoadManagerTest, TheLoadingTipsComeAloneAndOutlastTheBulkLoad) {
  loader.LoadingJson(ConfigLoadManager::kLoadingTextFile);
  EXPECT_EQ(loader.LoadingTextTable(), nullptr);
  Step();
  EXPECT_TRUE(LoadTables().TbLoadingText.DataList().empty());
  ASSERT_NE(loader.LoadingTextTable(), nullptr);
  EXPECT_FALSE(loader.LoadingTextTable()->DataList().empty());
}

TEST_F(ConfigLoadManagerTest, ThePackedTablesLoadThroughTheAssetService) {
  const test::BuiltContent content;
  AssetManager::Instance().SetLoader(nullptr);
  const Routine load = StartRoutine(Owner::Forever(), loader.LoadConfigsAsync());
  while (load.IsRunning()) Step();
  EXPECT_TRUE(loader.FailedConfigs().empty());
  // The fixture's own table has one row, so more than 100 shows that the packed one was read.
  EXPECT_GT(loader.EnsureTablesLoaded().TbAndroid[0].DataList().size(), 100u);
}

TEST_F(ConfigLoadManagerTest, ADriftingGroupIsReportedOnce) {
  group = 4;
  LoadTables();
  LoadTables();
  EXPECT_EQ(listeners.size(), 1u);
  // The load for group 4 read tables 0 and 4. Group 5 has no table and is reported, and 6 adds no
  // second report.
  for (const int new_group : {0, 4, 5, 6}) Refresh(new_group);
  EXPECT_EQ(Logged("难度分组漂移"), 1);
  EXPECT_EQ(Logged("缺失表=game_tbandroid5"), 1);
}

}  // namespace
}  // namespace purlwick
