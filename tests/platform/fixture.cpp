/*
 * Runs the platform tests on a desktop host with real saves. Launch ends any earlier run, starts a
 * host, binds the saves and then installs hooks that write into `calls`, so a test's own hooks
 * belong after it. Play moves the host and the framework forward frame by frame. Errors are
 * collected from the console throughout, and the destructor fails the test if any are left.
 */
#include "platform/fixture.h"

#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/device/app_shortcuts.h"
#include "platform/shop/shop_data_manager.h"
#include "player/ad_data_manager.h"
#include "player/hooks.h"
#include "player/mission_progress.h"
#include "player/model_names.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "player/user_settings_data_manager.h"
#include "support/player_host.h"

namespace purlwick {
namespace {

// Gives each model its key in the save. OnLogin has to follow the growth model's Init, as it
// counts the day in the data loaded there.
void BindSaves() {
  using Key = ModelStringConfig;
  UserDataManager::Instance().Init(Key::USER_MODEL);
  UserSettingsDataManager::Instance().Init(Key::USER_SETTING);
  UserPropDataManager::Instance().Init(Key::PROP_MODEL);
  UserLevelDataModelManager::Instance().Init(Key::LEVEL_MODEL);
  AdDataManager::Instance().Init(Key::AD_DATA);
  GrtEventModel::Instance().Init(Key::GRT_EVENT_DATA);
  GrtEventModel::Instance().OnLogin();
  ShopDataManager::Instance().Init(Key::SHOP_DATA);
  DailyFirstAdBonusManager::Instance().Init(Key::DAILY_FIRST_AD_BONUS);
}

}  // namespace

PlatformTest::PlatformTest()
    : folder(Application::PersistentDataPath()), listener_([this](const ConsoleLine& line) {
        if (line.kind == LogKind::Error || line.kind == LogKind::Exception) errors_ += line.text + "\n";
      }) {
  Application::SetStreamingAssetsPath(test::SourceRoot() / "content");
}

PlatformTest::~PlatformTest() {
  // Kill comes before the check, so that errors logged while stopping count too.
  Kill();
  FixedSwitches::Current() = {};
  PlayerHooks::Current() = {};
  EXPECT_EQ(errors_, "");
}

void PlatformTest::Kill() {
  test::StopPlayerHost(host);
  MissionReports::Current() = {};
  // The shortcuts are set up once per run; without this reset the next launch would not handle its
  // own.
  QuorvaneAppShortcutsBootstrap::Reset();
}

void PlatformTest::Launch(std::string_view host_settings, std::string shortcut) {
  Kill();
  Relaunch();
  test::StartPlatformHost(
      host, HostOptions{.settings = Json::Parse(host_settings), .shortcut = std::move(shortcut)});
  BindSaves();
  // Turned on only after the saves are bound, because revenue that comes in earlier is held back.
  StartupFlags::Current().IsAllModelInitFinish = true;

  PlatformHooks& hooks = PlatformHooks::Current();
  hooks.show_toast = [this](std::string_view term) { calls.push_back("toast " + std::string(term)); };
  hooks.show_video_loading = Note("show loading");
  hooks.close_video_loading = Note("hide loading");
  // The notice closes at once, so an interstitial goes on without a tap.
  hooks.open_ad_break_notice = [this](std::function<void()> on_closed) {
    calls.push_back("notice");
    on_closed();
  };
}

void PlatformTest::Play(double seconds) {
  // Time passes in whole frames, so it may run over by less than one frame; zero plays nothing.
  for (double left = seconds; left > 0; left -= kFrame) {
    // There is no host when a test plays without launching, as the bridge tests do.
    if (host) host->Update(kFrame);
    Step();
  }
}

void PlatformTest::SetLevel(int level) {
  // Tests count levels from one and the save from zero: level 15 is stored as 14.
  UserLevelDataModelManager::Instance().LevelData()->PurlwickCurrentLevel = level - 1;
}

std::string PlatformTest::Last(std::string_view name) const {
  const std::vector<LoggedRequest> requests = host->Requests().Find(name);
  return requests.empty() ? "nothing was sent" : requests.back().params.Dump();
}

}  // namespace purlwick
