/*
 * Checks when settings reach the disk, and what happens when the disk, the file or a writer gets
 * in the way. StoredSettings is static, so its state outlasts a test: the fixture points it at a
 * fresh folder first, and afterwards drops the writer and reloads. Inside a test, Reload plays the
 * part of the next run, as it forgets what is in memory and reads the file again.
 */
#include "engine/storage/stored_settings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/files.h"
#include "engine/storage/application.h"
#include "support/console_capture.h"
#include "support/failing_reads.h"
#include "support/full_disk.h"
#include "support/paths.h"

namespace purlwick {
namespace {

class StoredSettingsTest : public testing::Test {
 protected:
  StoredSettingsTest() { Application::SetPersistentDataPath(folder.Path() / "data"); }
  ~StoredSettingsTest() override {
    // A failed ASSERT leaves its test early, perhaps with the address of a local writer still set,
    // so the pointer is cleared before anything else is done.
    StoredSettings::WriteThrough(nullptr);
    StoredSettings::Reload();
  }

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
  // A value of the other type counts as absent: the caller's fallback comes back, with no
  // conversion from text to number or from number to text.
  EXPECT_EQ(StoredSettings::GetInt("name", 7), 7);
  EXPECT_EQ(StoredSettings::GetString("count", "other"), "other");
}

TEST_F(StoredSettingsTest, AFailedSaveIsTriedAgainAndADamagedFileIgnored) {
  {
    const test::FullDisk full(0);
    StoredSettings::SetInt("count", 1);
    StoredSettings::Save();
  }
  EXPECT_EQ(console.Count("Cannot save the settings"), 1);
  // Nothing has changed since the failed save, so this one writes the file only because the
  // failure left the change pending.
  StoredSettings::Save();
  StoredSettings::Reload();
  EXPECT_EQ(StoredSettings::GetInt("count"), 1);

  // The closing brace is missing, so the file does not parse, and not even the count that can be
  // made out in it is taken.
  WriteFileAtomically(folder.Path() / "data/settings.json", "{\"count\": 1");
  StoredSettings::Reload();
  EXPECT_FALSE(StoredSettings::HasKey("count"));
}

// Settings that a failing disk or a busy system does not let be read this once are not written over by the
// run's defaults and changes: they are all there when the next run reads them.
TEST_F(StoredSettingsTest, SettingsThatCannotBeReadForNowAreLeftAsTheyAre) {
  StoredSettings::SetInt("count", 4);
  StoredSettings::Save();
  const std::string saved = ReadFile(folder.Path() / "data/settings.json").value();
  for (const char* error : {"EIO", "EMFILE", "ENOMEM"}) {
    SCOPED_TRACE(error);
    {
      const test::FailingReads failing(std::string("settings.json:") + error);
      StoredSettings::Reload();
      EXPECT_TRUE(StoredSettings::IsOutOfReach());
      EXPECT_EQ(StoredSettings::GetInt("count"), 0);
      // Changes still work in memory while the file is out of reach; the Save after this one must
      // leave the file's bytes alone.
      StoredSettings::SetInt("count", 9);
      StoredSettings::Save();
      EXPECT_EQ(StoredSettings::GetInt("count"), 9);
    }
    EXPECT_EQ(ReadFile(folder.Path() / "data/settings.json"), saved);
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::IsOutOfReach());
    EXPECT_EQ(StoredSettings::GetInt("count"), 4);
  }
  EXPECT_EQ(console.Count("cannot be read"), 3);
}

// Stands for the save files' writer: keeps what it is handed, or takes nothing.
class HeldWrites final : public StoredSettings::Writer {
 public:
  bool Write(std::filesystem::path file, std::string contents) override {
    // A refused write leaves no trace in the list, so its size counts the accepted ones.
    if (!takes) return false;
    handed.emplace_back(std::move(file), std::move(contents));
    return true;
  }
  void WaitForWrites() override {}

  bool takes = true;
  std::vector<std::pair<std::filesystem::path, std::string>> handed;
};

TEST_F(StoredSettingsTest, ASaveLeftForTheWriterIsHandedToItAndOneItRefusesIsWrittenHere) {
  const std::filesystem::path file = folder.Path() / "data/settings.json";
  HeldWrites writer;
  // From here until a writer is set, Save holds its contents back, which is why the file does not
  // exist after it.
  StoredSettings::AwaitWriter();
  StoredSettings::SetInt("count", 1);
  StoredSettings::Save();
  EXPECT_FALSE(std::filesystem::exists(file));
  StoredSettings::WriteThrough(&writer);
  ASSERT_EQ(writer.handed.size(), 1u);
  EXPECT_EQ(writer.handed[0].first, file);
  EXPECT_NE(writer.handed[0].second.find("\"count\": 1"), std::string::npos);
  // The settings have not changed since they were handed over, so nothing is handed over again.
  StoredSettings::Save();
  EXPECT_EQ(writer.handed.size(), 1u);

  // What the writer could not put on the disk goes with the next save.
  StoredSettings::WriteFailed(file, "the disk is full");
  EXPECT_EQ(console.Count("Cannot save the settings: the disk is full"), 1);
  StoredSettings::Save();
  EXPECT_EQ(writer.handed.size(), 2u);

  writer.takes = false;
  StoredSettings::SetInt("count", 2);
  StoredSettings::Save();
  // With the writer gone, the 2 read back after Reload can have come only from the file, written
  // by the refused Save itself.
  StoredSettings::WriteThrough(nullptr);
  StoredSettings::Reload();
  EXPECT_EQ(StoredSettings::GetInt("count"), 2);
  EXPECT_EQ(writer.handed.size(), 2u);
}

}  // namespace
}  // namespace purlwick
