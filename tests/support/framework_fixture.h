// A fresh "process" for one test: an empty data folder, a virtual clock, the framework's managers and
// the shipped tables, without content packages. Derive from it and plug in the FrameworkHooks::Current() that
// you need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "base/console.h"
#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/files.h"
#include "base/random.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/storage/application.h"
#include "engine/storage/stored_settings.h"
#include "engine/text/localization.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/game_pool_manager.h"
#include "framework/core/hooks.h"
#include "framework/core/logic_manager.h"
#include "framework/core/message_manager.h"
#include "framework/core/singleton_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/storage/storage_manager.h"
#include "framework/storage/version_mgr.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/timers/timer_module.h"
#include "support/memory_assets.h"
#include "support/paths.h"

namespace purlwick::test {

class FrameworkFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  FrameworkFixture() {
    Console::SetEcho(Console::Echo::None);
    DebugUtility::OpenLog = true;
    Time::Reset();
    // A Monday afternoon, two hours east of UTC.
    WallClock::SetVirtual(DateTime(2026, 3, 9, 15), TimeSpan::FromHours(2));
    Random::Global() = Random(1);
    Application::SetPersistentDataPath(data_.Path());
    UseShippedLanguages({"en-US"});
    for (const std::string& table : cfg::Tables::FileNames()) {
      SetTable(table, ReadFile(SourceRoot() / "content/tables" / (table + ".json")).value());
    }
    Launch();
    LoadTables();
  }

  ~FrameworkFixture() override {
    // A derived fixture's members, which the hooks may use, have already gone.
    FrameworkHooks::Current() = FrameworkHooks();
    Quit();
    Localization::Reset();
    Application::Reset();
    WallClock::UseDevice();
    Time::Reset();
    Console::SetEcho(Console::Echo::All);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Scene::Step(kFrame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }

  // Ends the run in good order and starts the next on the same data folder.
  void Relaunch() {
    Quit();
    Launch();
    LoadTables();
  }

  // Replaces a table's file from the next LoadTables on.
  void SetTable(const std::string& name, std::string json) {
    assets.files[TableAddress(name)] = std::move(json);
  }
  static std::string TableAddress(const std::string& name) { return "ConfigJsonData/" + name + ".json"; }
  // Takes one frame.
  const cfg::Tables& LoadTables() {
    ConfigLoadManager::Instance().LoadConfigs(nullptr);
    Step();
    return ConfigLoadManager::Instance().EnsureTablesLoaded();
  }

  // How many console lines so far contain the text.
  int Logged(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(log, [&](const auto& line) { return Contains(line.text, text); }));
  }

  std::filesystem::path SavePath(std::string_view key) const { return data_.Path() / "SaveData" / key; }

  // The shipped texts of these languages, in place of English alone.
  static void UseShippedLanguages(std::vector<std::string> languages) {
    Localization::SetSource(std::move(languages),
                            [](const std::string& language) { return ShippedTerms(language).Dump(); });
  }

  // What AssetManager serves, by address, a frame after it is asked. Every sound exists, and is silent.
  MemoryAssets assets;
  std::vector<ConsoleLine> log;

 private:
  static Json ShippedTerms(const std::string& language = "en-US") {
    Json terms = Json::Object();
    for (const auto& file : std::filesystem::directory_iterator(SourceRoot() / "content/text" / language)) {
      terms.Merge(Json::Parse(ReadFile(file.path()).value()));
    }
    return terms;
  }

  void Launch() {
    SingletonManager::CreateSingleton<AssetManager>();
    AssetManager::Instance().SetLoader([this](AssetManager::Request request) {
      After(AssetManager::Instance(), 0, [this, request] { request.done(Serve(request)); });
    });
    SingletonManager::CreateSingleton<AudioManager>();
    SingletonManager::CreateSingleton<ModuleManager>();
    SingletonManager::CreateSingleton<MessageManager>();
    SingletonManager::CreateSingleton<StorageManager>();
    SingletonManager::CreateSingleton<LogicManager>();
    SingletonManager::CreateSingleton<TaskLinkManager>();
    SingletonManager::CreateSingleton<VersionMgr>();
    SingletonManager::CreateSingleton<GamePoolManager>();
    SingletonManager::CreateSingleton<ConfigLoadManager>();
    ModuleManager::Instance().AddModule<TimerModule>();
    ModuleManager::Instance().AddModule<VibrateModule>();
  }

  static void Quit() {
    Scene::Clear();
    Scheduler::StopAll();
    StoredSettings::Reload();
  }

  std::shared_ptr<Asset> Serve(const AssetManager::Request& request) {
    const std::string address = Replace(request.path, AssetUtility::kRoot, "");
    if (request.type == &AssetType::Of<AudioClip>()) {
      auto clip = std::make_shared<AudioClip>("");
      clip->address = address;
      return clip;
    }
    const auto file = assets.files.find(address);
    return file == assets.files.end() ? nullptr : request.type->Decode(address, file->second, assets);
  }

  TempFolder data_;
  ConsoleListener listener_{[this](const ConsoleLine& line) { log.push_back(line); }};
};

}  // namespace purlwick::test
