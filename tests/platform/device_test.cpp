/*
 * Covers what the game keeps or asks of the device itself: the session record, the boot resource,
 * vibration and launch shortcuts. Each test changes the surroundings, such as the version, the
 * clock, a file or the native service, and then reads the resulting state or the last request.
 * Expected errors are taken explicitly, since the fixture fails a test that leaves one behind.
 */
#include "engine/storage/device.h"
#include "base/files.h"
#include "engine/storage/application.h"
#include "engine/storage/stored_settings.h"
#include "platform/device/app_shortcuts.h"
#include "platform/device/vibration.h"
#include "platform/fixture.h"
#include "platform/session/base_master.h"

namespace purlwick {
namespace {

using DeviceTest = PlatformTest;
using testing::HasSubstr;

TEST_F(DeviceTest, TheSessionRecordCountsDaysAndKeepsTheNewestVersion) {
  const SessionRecord& session = BaseMaster::Session;
  Application::SetVersion("1.2.9");
  Launch();
  const auto user = session.UserId;
  // The length of a UUID written with its hyphens.
  EXPECT_EQ(user->size(), 36u);
  Launch();
  EXPECT_EQ(session.LivingDayCount, 1);

  NextDay();
  NextDay();
  // Versions are compared number by number: 1.10 is newer than 1.2.9, though it sorts before it as
  // text, and 1.9.5 does not replace it. Two days pass with no launch between them, yet only the
  // day of the launches is added.
  for (const char* version : {"1.10", "1.9.5"}) {
    Application::SetVersion(version);
    Launch();
  }
  EXPECT_EQ(session.LivingDayCount, 2);
  EXPECT_EQ(session.LastLoginVersion, "1.10.0");
  EXPECT_EQ(session.UserId, user);

  // A record that cannot be read is reported and replaced, which gives the player a new id.
  StoredSettings::SetString("session_record", "{broken");
  BaseMaster::Init();
  EXPECT_THAT(TakeErrors(), HasSubstr("Load SessionRecord failed"));
  EXPECT_NE(session.UserId, user);
}

TEST_F(DeviceTest, TheBootResourceOpensOnlyWithTheConfiguredShift) {
  // {"1":"demo","3":true,"4":"k"} under the key "defghijk-lmno-pq".
  const std::string bytes(
      "\x1f\xd9\x6b\xc0\x26\xdc\xb5\x98\x81\x46\x73\x74\xb4\xaa\x7a\x1f\x29\xac"
      "\x3c\x21\x03\x8a\x80\x66\xe5\xf7\xed\xc0\xe2\x88\x70\x60\xfd\x74\x3e\xca",
      36);
  Launch(R"({"sdk":{"bootLetterShift":3}})");
  Application::SetStreamingAssetsPath(folder);
  // The letters in the file name, moved by the configured shift, give the key: with 3, "a" becomes
  // "d". A name without letters is therefore reported as too short further down.
  WriteFileAtomically(folder / "Resources/RUXOabcdefghijklmn.bytes", bytes);
  BaseMaster::Init();
  EXPECT_EQ(BaseMaster::Project.ProjectId, "demo");
  EXPECT_TRUE(BaseMaster::Project.EnableEngineSDK);
  EXPECT_EQ(BaseMaster::AssetLoader.key, "k");

  Change(R"({"sdk":{"bootLetterShift":4}})");
  // With the wrong shift Load logs an error and returns an empty project. CreateFromDict, in
  // contrast, throws when a field has the wrong type.
  EXPECT_EQ(ProjectInfo::Load().ProjectId, "");
  EXPECT_THAT(TakeErrors(), HasSubstr("Load ProjectInfo failed"));

  WriteFileAtomically(folder / "Resources/RUXO.bytes", bytes);
  ProjectInfo::Load();
  EXPECT_THAT(TakeErrors(), HasSubstr("too short"));
  EXPECT_THROW(ProjectInfo::CreateFromDict(Json::Parse(R"({"1":5})")), JsonError);
}

TEST_F(DeviceTest, VibrationIsClampedAndStopsForGoodAfterAFailure) {
  Launch();
  Vibration vibration;
  vibration.VibrateAndroid(0, 300);
  // A length of 0 is raised to 1 and a strength of 300 lowered to 255.
  EXPECT_EQ(Last("vibrate"), R"({"milliseconds":1,"amplitude":255})");
  // Android takes an amplitude from API 26 on, so on 25 only the length is sent.
  Device::Facts().operating_system = "Phone / API-25 (x)";
  vibration.VibrateAndroid(20, 9);
  EXPECT_EQ(Last("vibrate"), R"({"milliseconds":20})");

  struct Broken final : IVibratorService {
    bool HasVibrator() override { return true; }
    void Vibrate(int64_t) override { throw std::runtime_error(std::to_string(++attempts)); }
    void VibrateOneShot(int64_t, int) override {}
    int attempts = 0;
  } broken;
  NativeServices::Current().vibrator = &broken;
  vibration.VibrateAndroid(20, 9);
  vibration.VibrateAndroid(20, 9);
  // The first failure stops this object from trying again. It must not be logged as an error
  // either, or the fixture would fail the test.
  EXPECT_EQ(broken.attempts, 1);
}

TEST_F(DeviceTest, ALaunchShortcutIsHandledOnce) {
  Launch("{}", "Feedback");
  PlatformHooks::Current().enter_from_retention = Note("retention");
  PlatformHooks::Current().enter_from_feedback = Note("feedback");
  QuorvaneAppShortcutsBootstrap::Initialize();
  // The second call must neither deliver the launch shortcut again nor send the shortcuts anew.
  // The unknown type tapped below leaves no trace in `calls`.
  QuorvaneAppShortcutsBootstrap::Initialize();
  EXPECT_FALSE(AppShortcuts::TryConsumeLaunchShortcut());
  AppShortcuts::OnShortcutItemTapped("Unknown");
  AppShortcuts::OnShortcutItemTapped("Retention");

  EXPECT_EQ(calls, (Texts{"feedback", "retention"}));
  EXPECT_EQ(Sent("updateShortcuts"), 1u);
  EXPECT_THAT(
      Last("setupShortcuts"),
      HasSubstr(
          R"({"localizedTitle":"Report Bugs?","localizedSubtitle":"Contact us","shortcutType":"Feedback",)"));
}

}  // namespace
}  // namespace purlwick
