#include "support/framework_fixture.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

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
  std::string OnDisk(const std::string& key) const { return ReadFile(SavePath(key)).value_or("(none)"); }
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
  Open("Blocked")->level = 8;
  Open("Free");
  fs::create_directories(SavePath("Blocked") / "in the way");
  Storage().SetStorage<Profile>("Blocked", true);
  Storage().SetStorage<Profile>("Free", false);
  Step(3);
  EXPECT_TRUE(fs::exists(SavePath("Free")));
  EXPECT_EQ(Logged("Cannot write Blocked"), 1);

  fs::remove_all(SavePath("Blocked"));
  Step();
  EXPECT_EQ(StorageFile("Blocked").GetStorage<Profile>()->level, 8);
}

}  // namespace
}  // namespace purlwick
