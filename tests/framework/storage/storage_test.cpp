#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "framework/storage/persistent_file_utility.h"
#include "support/failing_reads.h"
#include "support/framework_fixture.h"
#include "support/full_disk.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

// A disk that takes a file of kFits bytes refuses one of kTooLarge.
constexpr size_t kFits = 16 << 10;
constexpr size_t kTooLarge = 64 << 10;

struct Profile {
  std::string name = "guest";
  int level = 1;
  std::vector<int> items;
  PURLWICK_FIELDS(Profile, name, level, items)

  static Profile GetDefaultValue() { return {.items = {7}}; }
};

struct Options {
  bool music = true;
  PURLWICK_FIELDS(Options, music)
};

class StorageTest : public test::FrameworkFixture {
 protected:
  std::shared_ptr<Profile> Open(const std::string& key) {
    Storage().AddStorageFile(std::make_shared<StorageFile>(key));
    return Storage().GetStorage<Profile>(key);
  }
  static StorageManager& Storage() { return StorageManager::Instance(); }
  // Saves "User" and "Other" as one set.
  static void SaveUserAndOther() {
    const SaveTogether together;
    Storage().SetStorage<Profile>("User", true);
    Storage().SetStorage<Profile>("Other", true);
  }
  std::string OnDisk(const std::string& key) const {
    Storage().WaitForWrites();
    return ReadFile(SavePath(key)).value_or("(none)");
  }
  // Gives "Blocked" and "Joined" at level 8 as one set, which a disk that takes no more than kFits a file
  // refuses, for Blocked's name is larger.
  static void GiveARefusedSet(Profile& blocked, Profile& joined) {
    blocked.name.assign(kTooLarge, 'b');
    const SaveTogether together;
    blocked.level = joined.level = 8;
    Storage().SetStorage<Profile>("Blocked", true);
    Storage().SetStorage<Profile>("Joined", true);
  }
  // Frames after each of which the disk has done what it was given.
  void WrittenFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      Storage().WaitForWrites();
    }
  }
  // Holds the new content of a file as a stuck writer of it would, under each name its temporary may take:
  // the writer waits for its turn at each, a few seconds, and then that write fails.
  class HeldTurn {
   public:
    explicit HeldTurn(const fs::path& file, int names = 4) {
      fs::create_directories(file.parent_path());
      for (int number = 1; number <= names; ++number) {
        const std::string temporary = file.string() + ".tmp" + (number == 1 ? "" : std::to_string(number));
        files_.push_back(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        EXPECT_EQ(::flock(files_.back(), LOCK_EX), 0);
      }
    }
    ~HeldTurn() {
      for (const int file : files_) ::close(file);
    }
    HeldTurn(const HeldTurn&) = delete;
    HeldTurn& operator=(const HeldTurn&) = delete;

   private:
    std::vector<int> files_;
  };
  // Runs `act` on a thread of its own and says whether it ended within a second; then waits for every write.
  static bool EndsAtOnce(const std::function<void()>& act) {
    auto acting = std::async(std::launch::async, act);
    const bool at_once = acting.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
    acting.wait();
    Storage().WaitForWrites();
    return at_once;
  }
};

TEST_F(StorageTest, WritesEachRecordAsTextUnderItsClassName) {
  const auto profile = Open("User");
  EXPECT_EQ(profile, Storage().GetStorage<Profile>("User"));
  EXPECT_EQ(OnDisk("User"), "(none)");

  profile->name = "猫";
  Storage().SetStorage<Profile>("User", true);
  Storage().SetStorage<Options>("User", true);
  EXPECT_EQ(OnDisk("User"),
            R"({"Profile":"{\"name\":\"猫\",\"level\":1,\"items\":[7]}","Options":"{\"music\":true}"})");

  Relaunch();
  EXPECT_EQ(Open("User")->name, "猫");
  Storage().ClearStorage<Profile>("User");
  EXPECT_EQ(OnDisk("User"), R"({"Options":"{\"music\":true}"})");
  EXPECT_EQ(Storage().GetStorage<Profile>("Nobody"), nullptr);
  EXPECT_EQ(Logged("StorageFile not found: Nobody"), 1);
}

TEST_F(StorageTest, ADirtyFileIsWrittenAsMarkedAtTheNextFrameOrAtShutdown) {
  const auto profile = Open("User");
  profile->level = 2;
  Storage().SetStorage<Profile>("User", false);
  profile->level = 3;
  EXPECT_EQ(OnDisk("User"), "(none)");
  Step();
  EXPECT_EQ(StorageFile("User").GetStorage<Profile>()->level, 2);

  Storage().SetStorage<Profile>("User", false);
  Relaunch();
  EXPECT_EQ(Open("User")->level, 3);
}

TEST_F(StorageTest, KeepsWhatCanBeReadAndSetsADamagedFileAside) {
  struct Case {
    std::string file;
    int level;
    size_t items;
    bool damaged;
  };
  const Case cases[] = {
      // Never written so: an emptied file has lost what it held.
      {"", 1, 1, true},
      {"{}", 1, 1, false},
      {"\xEF\xBB\xBF"
       R"({"Profile":"{\"level\":5,\"retired\":1}"})",
       5, 0, false},
      {"  ", 1, 1, true},
      {"null", 1, 1, true},
      {R"({"Profile":"{\"lev)", 1, 1, true},
      {R"({"Profile":"null"})", 1, 1, true},
      {R"({"Profile":"{\"level\":5"})", 1, 1, true},
      {R"({"Options":3,"Profile":"{\"level\":5}"})", 5, 0, true},
      {R"({"Profile":"{\"level\":5,\"items\":[1,2,{}]}"})", 5, 1, true},
  };
  for (int number = 0; const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string key = Format("Save{0}", number++);
    WriteFileAtomically(SavePath(key), c.file);
    const auto profile = Open(key);
    EXPECT_EQ(profile->level, c.level);
    EXPECT_EQ(profile->items.size(), c.items);
    Storage().SetStorage<Profile>(key, true);
    EXPECT_EQ(OnDisk(key + ".damaged"), c.damaged ? c.file : "(none)");
    EXPECT_EQ(Logged("Damaged save file " + key), c.damaged);
  }
}

TEST_F(StorageTest, LaterDamageDoesNotReplaceAnEarlierCopy) {
  for (const char* text : {"first", "first", "second"}) {
    WriteFileAtomically(SavePath("User"), text);
    StorageFile file("User");
  }
  EXPECT_EQ(OnDisk("User.damaged"), "first");
  EXPECT_EQ(OnDisk("User.damaged2"), "second");
}

TEST_F(StorageTest, AFailedWriteIsRetriedAndHoldsNoOtherFileUp) {
  int told = 0;
  FrameworkHooks::Current().progress_not_saved = [&] { ++told; };
  const auto blocked = Open("Blocked");
  blocked->name.assign(kTooLarge, 'b');
  blocked->level = 8;
  Open("Free");
  {
    const test::FullDisk full(kFits);
    Storage().SetStorage<Profile>("Blocked", true);
    Storage().SetStorage<Profile>("Free", false);
    WrittenFrames(3);
    EXPECT_TRUE(fs::exists(SavePath("Free")));
    EXPECT_EQ(Logged("Cannot write Blocked"), 1);
    EXPECT_EQ(told, 1);
  }
  Step();
  EXPECT_EQ(StorageFile("Blocked").GetStorage<Profile>()->level, 8);
}

// The writer waits for the disk, which a busy one holds for a second and more: reading another file must
// not wait with it, and reading the file it writes must.
TEST_F(StorageTest, OpeningAFileWaitsOnlyForAWriteOfThatFile) {
  Open("Held")->level = 4;
  int other = 0;
  {
    const HeldTurn held(SavePath("Held"));
    Storage().SetStorage<Profile>("Held", true);
    EXPECT_TRUE(EndsAtOnce([&] { other = StorageFile("Other").GetStorage<Profile>()->level; }));
  }
  EXPECT_EQ(other, 1);
  EXPECT_EQ(Logged("Cannot write Held"), 1);

  // The failed write is tried again, under the last name, which the stuck writer has let go.
  Step();
  EXPECT_EQ(StorageFile("Held").GetStorage<Profile>()->level, 4);

  // One name held is only waited out: the write goes on by the next.
  Open("Late")->level = 7;
  {
    const HeldTurn held(SavePath("Late"), 1);
    Storage().SetStorage<Profile>("Late", true);
    Storage().WaitForWrites();
    EXPECT_EQ(StorageFile("Late").GetStorage<Profile>()->level, 7);
  }
  EXPECT_EQ(Logged("Cannot write Late"), 0);
}

// The settings' file goes to the same writer: saving them does not wait for the disk, the next run reads
// what was saved, and a write the disk refuses is logged and made again by the next save.
TEST_F(StorageTest, TheSettingsAreWrittenOffTheCallersThreadAndAFailedWriteIsMadeAgain) {
  const fs::path file = Application::PersistentDataPath() / "settings.json";
  StoredSettings::SetInt("count", 1);
  {
    const HeldTurn held(file);
    EXPECT_TRUE(EndsAtOnce([] { StoredSettings::Save(); }));
  }
  EXPECT_EQ(Logged("Cannot save the settings"), 1);
  EXPECT_FALSE(fs::exists(file));

  StoredSettings::Save();
  Relaunch();
  EXPECT_EQ(StoredSettings::GetInt("count"), 1);
  EXPECT_EQ(Logged("Cannot save the settings"), 1);
}

// A win saved just after a save the disk refused reaches the disk without waiting for the next frame, so a
// kill then loses nothing; a file of the refused set is only ever written with the rest of that set.
TEST_F(StorageTest, ASaveGivenAfterAFailedOneIsWrittenAtOnceAndAFailedSetOnlyWhole) {
  const auto blocked = Open("Blocked");
  const auto joined = Open("Joined");
  const auto won = Open("Won");
  {
    const test::FullDisk full(kFits);
    GiveARefusedSet(*blocked, *joined);
    // Both given before the failure is in.
    won->level = 9;
    Storage().SetStorage<Profile>("Won", true);
    joined->level = 9;
    Storage().SetStorage<Profile>("Joined", true);
    Storage().WaitForWrites();
    EXPECT_EQ(StorageFile("Won").GetStorage<Profile>()->level, 9);
    EXPECT_EQ(OnDisk("Joined"), "(none)");
  }
  WrittenFrames(1);
  EXPECT_EQ(StorageFile("Blocked").GetStorage<Profile>()->level, 8);
  EXPECT_EQ(StorageFile("Joined").GetStorage<Profile>()->level, 9);
}

// Settings are no save's concern: a save the disk refuses holds no settings write back, so the player's
// sound, language or consent is on the disk at once, and is there at the next run.
TEST_F(StorageTest, ASaveTheDiskRefusesHoldsNoSettingsWriteBack) {
  const auto blocked = Open("Blocked");
  blocked->name.assign(kTooLarge, 'b');
  const test::FullDisk full(kFits);
  Storage().SetStorage<Profile>("Blocked", true);
  StoredSettings::SetInt("sound", 0);
  StoredSettings::Save();
  Storage().WaitForWrites();
  EXPECT_NE(ReadFile(Application::PersistentDataPath() / "settings.json").value_or("").find("\"sound\": 0"),
            std::string::npos);
  EXPECT_EQ(Logged("Cannot save the settings"), 0);
  EXPECT_EQ(Logged("Cannot write Blocked"), 1);

  Relaunch();
  EXPECT_EQ(StoredSettings::GetInt("sound", 1), 0);
}

// Settings the disk refused are written again at every frame until it takes them, logged once meanwhile,
// and, where no frame came since, at exit.
TEST_F(StorageTest, SettingsTheDiskRefusedAreWrittenByTheNextFrameOrAtExit) {
  const fs::path file = Application::PersistentDataPath() / "settings.json";
  const auto on_disk = [&] { return ReadFile(file).value_or("(none)"); };
  {
    const test::FullDisk full(0);
    StoredSettings::SetString("language", "fr-FR");
    StoredSettings::Save();
    WrittenFrames(3);
    EXPECT_EQ(on_disk(), "(none)");
    EXPECT_EQ(Logged("Cannot save the settings"), 1);
  }
  WrittenFrames(1);
  EXPECT_NE(on_disk().find("fr-FR"), std::string::npos);

  {
    const test::FullDisk full(0);
    StoredSettings::SetInt("consent", 1);
    StoredSettings::Save();
    Storage().WaitForWrites();
    EXPECT_EQ(Logged("Cannot save the settings"), 2);
  }
  Relaunch();
  EXPECT_EQ(StoredSettings::GetInt("consent"), 1);
  EXPECT_EQ(StoredSettings::GetString("language"), "fr-FR");
}

TEST_F(StorageTest, SavesInsideSaveTogetherAreWrittenAtTheOutermostEndAsOneSet) {
  const auto user = Open("User");
  const auto other = Open("Other");
  {
    const SaveTogether outer;
    user->level = 2;
    Storage().SetStorage<Profile>("User", true);
    {
      const SaveTogether inner;
      other->level = 3;
      Storage().SetStorage<Profile>("Other", true);
    }
    EXPECT_EQ(OnDisk("User"), "(none)");
    EXPECT_EQ(OnDisk("Other"), "(none)");
  }
  EXPECT_EQ(StorageFile("User").GetStorage<Profile>()->level, 2);
  EXPECT_EQ(StorageFile("Other").GetStorage<Profile>()->level, 3);
}

TEST_F(StorageTest, ASetTheDiskRefusesStaysOneSetUntilItIsWritten) {
  const auto blocked = Open("Blocked");
  const auto joined = Open("Joined");
  const auto free = Open("Free");
  {
    const test::FullDisk full(kFits);
    GiveARefusedSet(*blocked, *joined);
    // Written alone, it would hold this set's change without the other file's.
    joined->level = 9;
    Storage().SetStorage<Profile>("Joined", true);
    free->level = 9;
    Storage().SetStorage<Profile>("Free", false);
    WrittenFrames(3);
    EXPECT_EQ(OnDisk("Joined"), "(none)");
    EXPECT_EQ(StorageFile("Free").GetStorage<Profile>()->level, 9);
    EXPECT_EQ(Logged("Cannot write Joined"), 1);
  }
  Step();
  EXPECT_EQ(StorageFile("Blocked").GetStorage<Profile>()->level, 8);
  EXPECT_EQ(StorageFile("Joined").GetStorage<Profile>()->level, 9);
}

TEST_F(StorageTest, ASetThatAKillCutShortIsFinishedAtTheNextStart) {
  Open("First");
  Open("Second");
  const std::string saved = R"({"Profile":"{\"level\":2}"})";
  const std::vector<FileWrite> set = {{SavePath("First"), saved}, {SavePath("Second"), saved}};
  const auto write_both_and_die = [&] {
    setenv("PURLWICK_STOP_AT", "save-set.file-renamed", 1);
    WriteFilesTogether(set, PersistentFileUtility::JournalPath());
  };
  EXPECT_EXIT(write_both_and_die(), testing::KilledBySignal(SIGKILL), "");
  // Already counted as written: a file of the set is read from it until the set is finished.
  EXPECT_EQ(StorageFile("Second").GetStorage<Profile>()->level, 2);

  Relaunch();
  EXPECT_EQ(Open("First")->level, 2);
  EXPECT_EQ(Open("Second")->level, 2);
  EXPECT_EQ(Logged("Finished the save that was cut short: Second"), 1);
  EXPECT_FALSE(fs::exists(PersistentFileUtility::JournalPath()));
}

TEST_F(StorageTest, ASaveCutShortThatCannotBeFinishedIsSetAsideAndLaterSavesGoThrough) {
  const fs::path journal = PersistentFileUtility::JournalPath();
  struct Case {
    const char* name;
    std::function<void()> damage;
    bool set_aside;
  };
  const Case cases[] = {
      {"a folder for the journal", [&] { fs::create_directories(journal / "x"); }, true},
      {"a folder for a .next", [&] { fs::create_directories(SavePath("Prop.next") / "x"); }, false},
      {"a journal naming a file that is now a folder",
       [&] {
         WriteFileAtomically(SavePath("Prop.next"), R"({"Profile":"{\"level\":4}"})");
         WriteFileAtomically(journal, "Prop\n");
         fs::remove(SavePath("Prop"));
         fs::create_directories(SavePath("Prop") / "x");
       },
       false},
  };
  for (int level = 10; const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Logged("A save that was cut short cannot be finished");
    c.damage();
    Relaunch();
    EXPECT_EQ(Logged("A save that was cut short cannot be finished") - before, c.set_aside ? 1 : 0);
    const auto prop = Open("Prop");
    const auto other = Open("Other");
    {
      const SaveTogether together;
      prop->level = other->level = ++level;
      Storage().SetStorage<Profile>("Prop", true);
      Storage().SetStorage<Profile>("Other", true);
    }
    WrittenFrames(2);
    Relaunch();
    EXPECT_EQ(Open("Prop")->level, level);
    EXPECT_EQ(Open("Other")->level, level);
    EXPECT_FALSE(fs::exists(journal));
  }
}

// A save file that the player may not open, such as one that a run with root's rights left under umask 077,
// is not damaged: it is neither set aside nor written over, and nor is any other, since a win or a purchase
// changes it together with them. The player is told, and once the file is given back it is all there.
TEST_F(StorageTest, ASaveFileThePlayerMayNotOpenIsLeftAloneAndThePlayerIsToldOnce) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a file they may not open";
  constexpr uid_t kPlayer = 65534;
  Open("User")->level = 5;
  Open("Other")->level = 3;
  SaveUserAndOther();
  Storage().WaitForWrites();
  const std::string user = OnDisk("User");
  const fs::path data = SavePath("").parent_path().parent_path();
  ASSERT_EQ(std::system(("chown -R " + ToText(kPlayer) + " '" + data.string() + "'").c_str()), 0);
  ASSERT_EQ(chown(SavePath("User").c_str(), 0, 0), 0);
  fs::permissions(SavePath("User"), fs::perms::owner_read | fs::perms::owner_write);
  int told = 0;
  FrameworkHooks::Current().progress_not_saved = [&] { ++told; };
  // The player's rights, until it goes.
  struct AsPlayer {
    AsPlayer() { EXPECT_EQ(seteuid(kPlayer), 0); }
    ~AsPlayer() { EXPECT_EQ(seteuid(0), 0); }
  };
  {
    const AsPlayer player;
    Relaunch();
    const auto profile = Open("User");
    const auto other = Open("Other");
    EXPECT_EQ(profile->level, 1);
    EXPECT_EQ(other->level, 3);
    profile->level = other->level = 6;
    SaveUserAndOther();
    WrittenFrames(3);
    Relaunch();
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Logged("Damaged save file"), 0);
  EXPECT_EQ(Logged("The save file User cannot be read"), 1);
  EXPECT_FALSE(fs::exists(SavePath("User.damaged")));
  EXPECT_EQ(OnDisk("User"), user);

  ASSERT_EQ(chown(SavePath("User").c_str(), kPlayer, kPlayer), 0);
  const AsPlayer player;
  Relaunch();
  EXPECT_EQ(Open("User")->level, 5);
  EXPECT_EQ(Open("Other")->level, 3);
}

// A save file that a failing disk or a busy system does not let be opened at a start (no descriptor or memory
// to spare, an error of the disk) is as one the player may not open: neither set aside nor written over, and
// nor is any other; the player is told, and the next start that reads it has it all. An interrupted open is
// made again.
TEST_F(StorageTest, ASaveFileThatCannotBeReadForNowIsLeftAloneAndAllThereAtTheNextStart) {
  Open("User")->level = 5;
  Open("Other")->level = 3;
  SaveUserAndOther();
  const std::string user = OnDisk("User"), other = OnDisk("Other");
  int told = 0;
  FrameworkHooks::Current().progress_not_saved = [&] { ++told; };
  for (const char* error : {"EIO", "EMFILE", "ENFILE", "ENOMEM", "ESTALE"}) {
    SCOPED_TRACE(error);
    told = 0;
    {
      const test::FailingReads failing(std::string("User:") + error);
      Relaunch();
      const auto profile = Open("User");
      const auto rest = Open("Other");
      EXPECT_EQ(profile->level, 1);
      EXPECT_EQ(rest->level, 3);
      profile->level = rest->level = 6;
      SaveUserAndOther();
      WrittenFrames(3);
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(OnDisk("User"), user);
    EXPECT_EQ(OnDisk("Other"), other);
    EXPECT_FALSE(fs::exists(SavePath("User.damaged")));
    Relaunch();
    EXPECT_EQ(Open("User")->level, 5);
    EXPECT_EQ(Open("Other")->level, 3);
  }
  EXPECT_EQ(Logged("Damaged save file"), 0);
  told = 0;
  const test::FailingReads interrupted("User:EINTR");
  Relaunch();
  EXPECT_EQ(Open("User")->level, 5);
  EXPECT_EQ(told, 0);
}

// Settings that a start cannot read for now are not saved that run (engine/storage), and the player is told
// as for a save; the saves go on being written.
TEST_F(StorageTest, SettingsThatCannotBeReadForNowAreToldOfAndTheSavesGoOn) {
  StoredSettings::SetInt("count", 4);
  StoredSettings::Save();
  int told = 0;
  FrameworkHooks::Current().progress_not_saved = [&] { ++told; };
  {
    const test::FailingReads failing("settings.json:EIO");
    StoredSettings::Reload();
    Relaunch();
    Open("User")->level = 5;
    Storage().SetStorage<Profile>("User", true);
    StoredSettings::SetInt("count", 9);
    StoredSettings::Save();
    WrittenFrames(2);
  }
  EXPECT_EQ(told, 1);
  StoredSettings::Reload();
  Relaunch();
  EXPECT_EQ(Open("User")->level, 5);
  EXPECT_EQ(StoredSettings::GetInt("count"), 4);
}

// A set cut short once its journal was written, whose journal a start cannot read this once, stays whole, and
// its files are read from it. Where a file's own look at the journal is refused too, that file is out of
// reach, and the player is told. Either way the next start finishes the set.
TEST_F(StorageTest, ASetWhoseJournalCannotBeReadForNowIsReadFromAndFinishedByALaterStart) {
  struct Case {
    const char* faults;
    int told;
  };
  for (const Case& c : {Case{"saving.journal:EIO", 0}, Case{"saving.journal:EMFILE*2", 1}}) {
    SCOPED_TRACE(c.faults);
    Relaunch();
    Open("First");
    Open("Second");
    const std::string saved = R"({"Profile":"{\"level\":2}"})";
    const std::vector<FileWrite> set = {{SavePath("First"), saved}, {SavePath("Second"), saved}};
    const auto write_both_and_die = [&] {
      setenv("PURLWICK_STOP_AT", "save-set.journal-written", 1);
      WriteFilesTogether(set, PersistentFileUtility::JournalPath());
    };
    EXPECT_EXIT(write_both_and_die(), testing::KilledBySignal(SIGKILL), "");
    int told = 0;
    FrameworkHooks::Current().progress_not_saved = [&] { ++told; };
    {
      const test::FailingReads failing(c.faults);
      Relaunch();
      EXPECT_EQ(Open("First")->level, 2);
      EXPECT_EQ(Open("Second")->level, 2);
      EXPECT_TRUE(fs::exists(PersistentFileUtility::JournalPath()));
      WrittenFrames(2);
    }
    EXPECT_EQ(told, c.told);
    Relaunch();
    EXPECT_EQ(Open("First")->level, 2);
    EXPECT_EQ(Open("Second")->level, 2);
    EXPECT_FALSE(fs::exists(PersistentFileUtility::JournalPath()));
    EXPECT_FALSE(fs::exists(PersistentFileUtility::JournalPath().string() + ".damaged"));
    fs::remove(SavePath("First"));
    fs::remove(SavePath("Second"));
  }
  EXPECT_EQ(Logged("A save that was cut short cannot be finished"), 0);
}

// The folder is out of reach, not damaged: the game plays from first-run values, saves nothing, says so once,
// and leaves the player's files as they are. A loop of links stops every user; mode 000 all but root.
TEST_F(StorageTest, ASaveFolderThatCannotBeSearchedIsLeftAloneAndThePlayerIsToldOnce) {
  const fs::path folder = SavePath("User").parent_path();
  const fs::path kept = folder.string() + ".kept";
  struct Case {
    const char* name;
    std::function<void()> block, unblock;
  };
  const Case cases[] = {
      {"a loop of links",
       [&] {
         fs::rename(folder, kept);
         fs::create_directory_symlink(folder.filename(), folder);
       },
       [&] {
         fs::remove(folder);
         fs::rename(kept, folder);
       }},
      {"mode 000", [&] { fs::permissions(folder, fs::perms::none); },
       [&] { fs::permissions(folder, fs::perms::owner_all); }},
  };
  int told = 0;
  FrameworkHooks::Current().progress_not_saved = [&] { ++told; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name == std::string_view("mode 000") && geteuid() == 0) {
      std::cout << "[ SKIPPED  ] mode 000 does not stop root; the loop of links stands for it\n";
      continue;
    }
    Open("User")->level = 5;
    Storage().SetStorage<Profile>("User", true);
    Storage().WaitForWrites();
    told = 0;
    c.block();
    Relaunch();
    const auto profile = Open("User");
    EXPECT_EQ(profile->level, 1);
    profile->level = 6;
    Storage().SetStorage<Profile>("User", false);
    WrittenFrames(3);
    Storage().SetStorage<Profile>("User", true);
    WrittenFrames(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Logged("Damaged save file"), 0);
    EXPECT_EQ(Logged("The save folder cannot be used"), 1);
    c.unblock();
    Relaunch();
    EXPECT_EQ(Open("User")->level, 5);
    log.clear();
  }
}

TEST_F(StorageTest, AFileThatIsTooLargeOrNoFileIsDamagedAndReadAtOnce) {
  const std::string saved = R"({"Profile":"{\"level\":5}"})";
  struct Case {
    const char* key;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"Zeros", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
      {"Pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"Large",
       [&](const fs::path& path) {
         WriteFileAtomically(path, saved + std::string(PersistentFileUtility::kMostFileBytes, ' '));
       }},
  };
  fs::create_directories(SavePath(""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.make(SavePath(c.key));
    EXPECT_EQ(Open(c.key)->level, 1);
    EXPECT_EQ(Logged(std::string("Damaged save file ") + c.key), 1);
    EXPECT_TRUE(fs::exists(fs::symlink_status(SavePath(c.key).string() + ".damaged")));
    Storage().SetStorage<Profile>(c.key, true);
    EXPECT_EQ(StorageFile(c.key).GetStorage<Profile>()->level, 1);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SavePath(c.key))));
  }
}

}  // namespace
}  // namespace purlwick
