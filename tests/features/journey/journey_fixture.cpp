/*
 * Starts, ends and restarts the game's data layer for the journey tests, and builds the table text
 * they run on. Launch and KillAndLaunch both go through Start, which brings up the player host
 * before the two journey managers. They differ in what reaches the disk: the first lets the old
 * run finish its writes, the second restores the files as they were before it ended.
 */
#include "features/journey/journey_fixture.h"

#include "base/format.h"
#include "player/model_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/player_host.h"

namespace purlwick {

JourneyTest::JourneyTest() { Application::SetStreamingAssetsPath(test::SourceRoot() / "content"); }

void JourneyTest::Launch(std::string_view host_settings) {
  Kill();
  Relaunch();
  Start(host_settings);
}

void JourneyTest::KillAndLaunch() {
  // What was handed to the disk gets there; releasing the managers would also write what is only marked
  // dirty, which a killed process never does.
  StorageManager::Instance().WaitForWrites();
  const std::filesystem::path saves = SavePath("");
  std::map<std::filesystem::path, std::string> on_disk;
  for (const auto& file : std::filesystem::directory_iterator(saves)) {
    on_disk[file.path()] = ReadFile(file.path()).value();
  }
  Kill();
  // Clearing the folder first also removes any file that the closing run has only just created.
  for (const auto& file : std::filesystem::directory_iterator(saves)) std::filesystem::remove(file.path());
  for (const auto& [path, text] : on_disk) WriteFileAtomically(path, text);
  Relaunch();
  Start(host_settings_);
}

void JourneyTest::Start(std::string_view host_settings) {
  // Kept for KillAndLaunch, which starts again with the settings of the last start.
  host_settings_ = host_settings;
  test::StartPlayerHost(host, host_settings);
  using Key = ModelStringConfig;
  JourneyDataManager::Instance().Init(Key::JOURNEY_DATA);
  JourneyNewDataManager::Instance().Init(Key::JOURNEY_NEW_DATA);
  StartupFlags::Current().IsAllModelInitFinish = true;
}

void JourneyTest::SetMainLevel(int level) {
  // The stored level is one lower than the level meant: 28 is kept as 27.
  UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
  UserLevelDataModelManager::Instance().SaveData(true);
}

void JourneyTest::ChangeAb(std::string_view values) {
  // Doubled braces come out as single ones, so values has to be a whole JSON object of its own.
  host->Change(Json::Parse(Format(R"({{"ab":{0}}})", values)));
  AbTestManager::Instance().RefreshAb();
}

void JourneyTest::WinClassic(int level, int stars) {
  // A failed ASSERT returns from this helper only, so the calling test goes on after a refused
  // start.
  ASSERT_TRUE(Classic().OnGameStart(level)) << level;
  Classic().OnGameComplete(stars);
}

void JourneyTest::WinThemed(int level, int stars) {
  ASSERT_TRUE(Themed().OnGameStart(level)) << level;
  Themed().OnJourneyGameComplete(stars);
}

std::string JourneyTest::LevelRows(int rows, int seconds, std::string_view suffix) {
  std::string json = "[";
  for (int id = 1; id <= rows; ++id) {
    json += Format(R"({0}{{"level_id{1}":{2},"json_id{1}":{2},"time{1}":{3}}})", id > 1 ? "," : "", suffix,
                   id, seconds);
  }
  return json + "]";
}

std::string JourneyTest::RewardRows(const std::vector<std::pair<int, std::string>>& chests,
                                    std::string_view suffix) {
  std::string json = "[";
  for (size_t i = 0; i < chests.size(); ++i) {
    json += Format(R"({0}{{"id{1}":{2},"star{1}":{3},"reward{1}":{4}}})", i > 0 ? "," : "", suffix, i + 1,
                   chests[i].first, chests[i].second);
  }
  return json + "]";
}

// Ids count from 1 but terms from 0, so the number in a term equals the row index the journey
// works with: index 2 reads "paper_2".
std::string JourneyTest::PaperRows(int rows) {
  std::string json = "[";
  for (int i = 0; i < rows; ++i)
    json += Format(R"({0}{{"id":{1},"content":"paper_{2}"}})", i > 0 ? "," : "", i + 1, i);
  return json + "]";
}

int JourneyTest::Coins() { return UserPropDataManager::Instance().GetRemainCount(ResourceIdConfig::Coin); }

Json JourneyTest::Saved(std::string_view file, std::string_view record) const {
  if (StorageManager::HasInstance()) StorageManager::Instance().WaitForWrites();
  const Json document = Json::Parse(ReadFile(SavePath(file)).value());
  // The file holds each record as a string of JSON inside a JSON object, hence the second parse.
  return Json::Parse(document[record].AsString());
}

}  // namespace purlwick
