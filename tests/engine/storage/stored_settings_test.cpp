#include "engine/storage/stored_settings.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "engine/storage/application.h"
#include "support/console_capture.h"
#include "support/paths.h"

namespace purlwick {
namespace {

class StoredSettingsTest : public testing::Test {
 protected:
  StoredSettingsTest() { Application::SetPersistentDataPath(folder.Path() / "data"); }

  test::TempFolder folder;
  test::ConsoleCapture console;
};

TEST_F(StoredSettingsTest, OnlySavedChangesSurviveTheProcess) {
  StoredSettings::SetString("name", "Мурка\n");
  StoredSettings::SetInt("count", -3);
  StoredSettings::SetInt("dropped", 1);
  StoredSettings::DeleteKey("dropped");
  StoredSettings::Save();
  StoredSettings::SetInt("count", 9);
  StoredSettings::Reload();

  EXPECT_EQ(StoredSettings::GetString("name"), "Мурка\n");
  EXPECT_EQ(StoredSettings::GetInt("count"), -3);
  EXPECT_FALSE(StoredSettings::HasKey("dropped"));
  EXPECT_EQ(StoredSettings::GetInt("name", 7), 7);
  EXPECT_EQ(StoredSettings::GetString("count", "other"), "other");
}

TEST_F(StoredSettingsTest, AFailedSaveIsTriedAgainAndADamagedFileIgnored) {
  WriteFileAtomically(folder.Path() / "data", "a file where the folder should be");
  StoredSettings::SetInt("count", 1);
  StoredSettings::Save();
  EXPECT_EQ(console.Count("Cannot save the settings"), 1);
  std::filesystem::remove(folder.Path() / "data");
  StoredSettings::Save();
  StoredSettings::Reload();
  EXPECT_EQ(StoredSettings::GetInt("count"), 1);

  WriteFileAtomically(folder.Path() / "data/settings.json", "{\"count\": 1");
  StoredSettings::Reload();
  EXPECT_FALSE(StoredSettings::HasKey("count"));
}

}  // namespace
}  // namespace purlwick
