/*
 * Runs the start-up as one coroutine, begun by OnEnter once the SDK and the first singletons are
 * up. It shows the loading page, registers panels and logics, loads tables, then player data,
 * starts the services and turns to the transition state with the first screen as target. The
 * template set loads alongside and reports through a completion source, awaited only when that
 * screen is a level. A separate routine tracks the longest frame until the hand-over. An exception
 * in an awaited step lands in the one catch block, which may relaunch the app.
 */
#include "boot/main_init_state.h"

#include "app/device/device_performance.h"
#include "app/flow/main_game_base.h"
#include "app/flow/main_transition_state.h"
#include "app/flow/play_game_manager.h"
#include "app/flow/scene_singletons.h"
#include "app/loading/builtin_ui_component.h"
#include "app/loading/loading_text_handler.h"
#include "app/popups/toast.h"
#include "base/console.h"
#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "boot/data_models.h"
#include "boot/registrations.h"
#include "debug/unlock/release_debug_unlock_manager.h"
#include "engine/storage/application.h"
#include "engine/storage/device.h"
#include "engine/storage/stored_settings.h"
#include "features/activities/model/activity_manager.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/game_pool_manager.h"
#include "framework/core/message_manager.h"
#include "framework/core/singleton_manager.h"
#include "framework/device/push_handler.h"
#include "framework/device/push_module.h"
#include "framework/device/vibrate_module.h"
#include "framework/storage/version_mgr.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/line_breaking_bootstrap.h"
#include "framework/utility/localization_helper.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/device/app_shortcuts.h"
#include "platform/device/native_bridge_helper.h"
#include "platform/hooks.h"
#include "platform/sdk/zu_base.h"
#include "platform/sdk/zu_sdk.h"
#include "platform/session/base_master.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_settings_data_manager.h"
#include "puzzle/view/required_asset_loader.h"
#include "resource/resource_performance_diagnostics.h"
#include "resource/resource_runtime_bootstrap.h"

namespace purlwick {
namespace {

using Diagnostics = ResourcePerformanceDiagnostics;

constexpr char kTag[] = "MainInitState";
// Serves two waits: the settings flush on devices that are not Low, and the pause before the push
// permission request.
constexpr double kShortStartupDelaySeconds = 0.2;
constexpr double kLowDeferredStartupWorkDelaySeconds = 1.5;

// A timed step of the start-up, for the performance log.
class Stage {
 public:
  explicit Stage(const char* name) : name_(name), start_(Diagnostics::MarkStartupStageStart(name)) {}
  // Must be called by hand, as there is no destructor to do it: a step left early by an exception
  // logs a start without a completion.
  void Complete(std::string_view fields = {}) const {
    Diagnostics::MarkStartupStageComplete(name_, start_, fields);
  }

 private:
  // Only the pointer is kept, so the name must outlive the stage, as a string literal does.
  const char* name_;
  double start_;
};

BuiltinUIComponentBase& BuiltinUI() { return *GameManager::Instance().BuiltinUI; }

// The fold over the comma runs left to right, so the managers are made in the order of the
// template arguments.
template <class... Managers>
void CreateManagers() {
  (SingletonManager::CreateSingleton<Managers>(), ...);
}

void InitSDK() {
  BaseMaster::Init();
  DebugUtility::OpenLog = BaseMaster::IsDebug;
  ZuBase::Init();
  // Buffered capture is switched on only for a player who is not a buy user and whose system
  // language is Chinese. IsBuyUser is asked after ZuBase::Init, so keep this line last.
  DebugUtility::ConfigureBufferedLogCapture(!ZuSDK::IsBuyUser() && MainInitState::IsChineseSystemLanguage(),
                                            true);
}

void RemoveSplash() {
  const Stage stage("splash_remove_requested");
  NativeBridgeHelper::Instance().RemoveSplash();
  stage.Complete();
}

void AddModules() {
  ModuleManager& modules = ModuleManager::Instance();
  modules.AddModule<PushModule>();
  modules.AddModule<TimerModule>();
  modules.AddModule<VibrateModule>();
}

// The toast logic is used without a null check, so RegisterLogics must have run before this.
void StartServices() {
  LogicManager::Find<ToastUILogic>()->OpenUI();
  UserSettingsDataManager::Instance().ApplyMusicState();
  UserSettingsDataManager::Instance().ApplySoundState();
  ADManager::Instance().AddListener();
  AdHelper::CheckForbidInterstitialAd();
  QuorvaneAppShortcutsBootstrap::Initialize();
  AudioManager::Instance().ChangeMusicVolume(PlayGameManager::DefaultMusicVolume);
}

// New players go straight into their level.
MainScreen ResolveStartupTargetState() {
  // The table value is the first level that starts at home: were it 10, level 9 would open the
  // level directly and level 10 would open home. Both the tables and the player data must be
  // loaded by now.
  const int level = UserLevelDataModelManager::Instance().GetLevelId();
  return level < ConfigHelper::GetConstTabValueByKey("win_page_after") ? MainScreen::MainLevelState
                                                                       : MainScreen::MainBuildingState;
}

// Turns the callback of PreloadUI into something to await: the lambda holds a copy of the
// completion source, and setting the result there resumes this coroutine. False means a missing
// config or a failed preload; the caller only logs it and goes on.
Task<bool> PreloadPanel(std::string name) {
  UIConfigMsg* config = UGUIManager::Instance().GetUIConfig(name);
  if (!config) {
    DebugUtility::LogError(kTag, "启动入口 UI 缺少配置：" + name);
    co_return false;
  }
  config->m_PreLoad = true;
  const CompletionSource<bool> preloaded;
  UGUIManager::Instance().PreloadUI(name, Owner::Forever(),
                                    [preloaded](bool success) { preloaded.SetResult(success); });
  co_return co_await preloaded;
}

// Opens home ahead of the transition and switches its node off as soon as it exists, so it is
// built but not seen. A null panel is logged as success=false and does not stop the start. If home
// is already open or opening, nothing is done and no stage is logged.
Task<> PreOpenHomeHiddenAsync() {
  UGUIManager& ui = UGUIManager::Instance();
  if (ui.IsUIOpenOrOpening(UIStringConfig::MAIN_UI)) co_return;
  const Stage stage("home_preopen");
  const CompletionSource<bool> opened;
  ui.ShowUI(UIStringConfig::MAIN_UI, nullptr, Owner::Forever(), [opened](UIPanelBase* home) {
    if (home) home->GetNode().SetActive(false);
    opened.SetResult(home != nullptr);
  });
  stage.Complete(Format("success={0}", co_await opened));
}

// A downloaded version is good once a start on it has brought the player to the first screen.
Task<> ConfirmContentOnceLoaded() {
  co_await WaitUntil([] { return StartupFlags::Current().IsLoadingClose; });
  ResourceRuntimeBootstrap::ConfirmStartupContent();
}

Task<> FlushLoadingSettingsLater() {
  // Low devices wait 1.5 seconds and the others 0.2, which keeps the save away from the busiest
  // moment of entering the first screen.
  const bool low = DevicePerformanceManager::CurrentLevel() == DevicePerformanceLevel::Low;
  co_await DelayRealtime(low ? kLowDeferredStartupWorkDelaySeconds : kShortStartupDelaySeconds);
  LoadingTextHandler::FlushPendingStoredSettingsSave();
}

}  // namespace

// Compares only the part before the first separator: "zh-Hans-CN" and "zh_TW" both give "zh".
// Without a separator find_first_of returns npos and substr keeps the whole text, so a plain "zh"
// matches too, and an empty language gives false.
bool MainInitState::IsChineseSystemLanguage() {
  const std::string& language = Device::Facts().system_language;
  return language.substr(0, language.find_first_of("-_")) == "zh";
}

void MainInitState::OnEnter(const Args&) {
  DebugUtility::Log(kTag, "OnEnter.");
  // Cleared before anything can wait on it: ConfirmContentOnceLoaded takes true to mean that the
  // first screen was reached, so a value left from an earlier run would confirm the content too
  // soon.
  StartupFlags::Current().IsLoadingClose = false;
  // The storage manager, made below, writes the settings that the SDK's start saves, off this thread.
  StoredSettings::AwaitWriter();
  InitSDK();
  LocalizationHelper::SetCurrentLanguage();
  // This is also the order of their updates.
  CreateManagers<AssetManager, UGUIManager, AudioManager, ModuleManager, MessageManager, StorageManager,
                 LogicManager, ReleaseDebugUnlockManager, TaskLinkManager, AnalyticsManager, ADManager,
                 VersionMgr, GamePoolManager, ConfigLoadManager, AbTestManager>();
  LineBreakingBootstrap::EnsureLineBreakingTextAssetsBeforeScene();
  AbTestManager::Instance().Init();
  DevicePerformanceManager::Initialize();
  StartRoutine(this, PrepareByLoadingAsync());
}

Task<> MainInitState::PrepareByLoadingAsync() {
  try {
    co_await ShowLoadingPage();
    // The splash goes only after ShowLoadingPage has let its frames pass, so what it uncovers is
    // the loading page.
    RemoveSplash();
    RegisterUIConfigHelper::RegisterUIConfigs();
    RegisterLogicHelper::RegisterLogics();
    AddModules();

    BuiltinUI().BeginStartupLoading();
    // One clock for two uses: the wait for the remote catalog is given this time rather than the
    // time of its own call, and EnterFirstScreen logs the template set's total from it.
    const double wait_start = Time::Realtime();
    DebugUtility::Log(kTag, "启动 Loading 阶段开始加载 Purlwick required template set。");
    // The load starts here and is awaited, if at all, in EnterFirstScreen, so it overlaps the
    // tables and the player data. A null set becomes false instead of an exception.
    const CompletionSource<bool> templates;
    PurlwickRequiredAssetLoader::LoadPurlwickRequiredTemplateSet(
        this, [templates](const auto& set) { templates.SetResult(set != nullptr); });
    AnalyticsManager::Instance().ScrShow(analyze::ScrShow::ScrNameEnum::ScrNameSplashScr,
                                         analyze::ScrShow::SourceEnum::SourceSplashScr);
    co_await LoadTablesAndPlayerData();

    MainGameBase::SaveTime("Loading 等待热更对比文件");
    co_await ResourceRuntimeBootstrap::WaitForLoadingPageRemoteCatalogAsync(wait_start);
    MainGameBase::SaveTime("Loading 热更对比文件结束");
    // The activities read every data manager, and their day test may already send CROSS_DAY.
    CreateManagers<PlayGameManager, TextureManager, ActivityManager>();
    co_await NextFrame();
    MainGameBase::SaveTime("创建管理器");
    StartServices();
    co_await EnterFirstScreen(templates, wait_start);

    // Reached only if no step above has thrown, so a failed start never gets to confirm its
    // content.
    StartRoutine(this, ConfirmContentOnceLoaded());
    StartRoutine(this, FlushLoadingSettingsLater());
    co_await DelayRealtime(kShortStartupDelaySeconds);
    // The request comes after the turn to the next state has been asked for and a short delay has
    // passed, so it does not hold up the loading.
    if (auto* push = ModuleManager::FindModule<PushModule>()) push->RequestPermissionIfNeeded();
    PushHandler::OnEnterMainScene();
    AnalyticsManager::Instance().AppStart();
    MainGameBase::SaveTime("进入游戏");
  } catch (const std::exception& error) {
    // The usual stop is at the end of EnterFirstScreen. After an earlier throw the monitor would
    // go on looping, and the longest frame would go unreported.
    StopFrameMonitor();
    DebugUtility::LogException(error);
    // The logger's own switch is off in a release, and this must be seen all the same.
    if (!DebugUtility::OpenLog) Console::Exception(error);
    // Content downloaded for this start may be what broke it: the game starts again on what it ships.
    if (ResourceRuntimeBootstrap::SetAsideStartupContent(error.what())) Application::Relaunch();
  }
}

// Two frames pass, so that the page is on screen before any heavy work.
Task<> MainInitState::ShowLoadingPage() {
  const Stage stage("loading_first_frames");
  BuiltinUI().PlayLoadingShow();
  // Started along with the page, so that the sample covers the heavy work that follows.
  frame_monitor_ = StartRoutine(this, MonitorFrames());
  // The page is shown before its text file has loaded and refreshes its text when the callback
  // comes. The callback ignores its argument, so the refresh happens whatever the load returned.
  ConfigLoadManager::Instance().LoadingJson(ConfigLoadManager::kLoadingTextFile,
                                            [](const Json*) { BuiltinUI().RefreshLoadingText(); });
  co_await EndOfFrame();
  co_await EndOfFrame();
  stage.Complete();
}

Task<> MainInitState::LoadTablesAndPlayerData() {
  ConfigLoadManager& config = ConfigLoadManager::Instance();
  const Stage files("config_io");
  // A routine of its own, so the files load while the next frame passes and is timed. The await
  // below joins it before any table is built.
  const Routine loaded = StartRoutine(this, config.LoadConfigsAsync());
  MainGameBase::SaveTime("准备转场");
  co_await EndOfFrame();
  MainGameBase::SaveTime("一帧");
  co_await loaded;
  files.Complete("loaded=" + JoinText(config.LoadedConfigNames(), ","));
  MainGameBase::SaveTime("加载配置");
  DebugUtility::Log(kTag, "配置加载完成，继续初始化主流程。");

  const Stage tables("tables");
  config.EnsureTablesLoaded();
  tables.Complete();
  co_await NextFrame();

  // CheckAndUpdate runs before the flag is set, so code that waits for the flag sees the data
  // after the version step, not before it.
  co_await DataModelHelper::InitModelsAsync([] {
    VersionMgr::Instance().CheckAndUpdate();
    StartupFlags::Current().IsAllModelInitFinish = true;
  });
  ADManager::Instance().CheckCacheAdvenue();
  MainGameBase::Instance().StartOnlineCrossDayCheck();
}

// A level waits for the template set, while home lets it go on loading in the background. In both
// cases a false result is only logged, and the target state is entered all the same.
Task<> MainInitState::EnterFirstScreen(CompletionSource<bool> templates, double templates_start) {
  const MainScreen target = ResolveStartupTargetState();
  const bool level = target == MainScreen::MainLevelState;
  const Stage preload("startup_ui_preload");
  const bool preloaded = co_await PreloadPanel(level ? UIStringConfig::GameUIPanel : UIStringConfig::MAIN_UI);
  preload.Complete(Format("target={0} success={1}", target, preloaded));
  DebugUtility::Log(kTag, Format("启动入口 UI 预加载完成：target={0}, success={1}", target, preloaded));

  if (level) {
    DebugUtility::Log(kTag, "直进关卡，等待 Purlwick required template set 完成后再进入目标状态。");
    const bool complete = co_await templates;
    MainGameBase::SaveTime("Purlwick required template set");
    DebugUtility::Log(kTag, Format("Purlwick required template set 已完成：success={0}, total={1:0.000}s",
                                   complete, Time::Realtime() - templates_start));
  } else {
    co_await PreOpenHomeHiddenAsync();
    DebugUtility::Log(kTag, "进入主页，Purlwick required template set 继续后台加载。");
  }
  DebugUtility::Log(kTag, Format("启动目标状态：{0}", target));
  // Stopped before the turn, so the sample holds start-up frames and none of the transition's.
  StopFrameMonitor();
  Master->TurnToState<MainTransitionState>(target, EStartFrom::START_GAME);
}

Task<> MainInitState::MonitorFrames() {
  while (true) {
    co_await NextFrame();
    // Keeps a running maximum: frames of 0.016, 0.240 and 0.033 seconds leave 0.240. The unscaled
    // time is used so that a changed time scale cannot distort it. The loop has no exit of its own
    // and ends through StopFrameMonitor.
    longest_frame_ = std::max(longest_frame_, Time::UnscaledDeltaTime());
  }
}

void MainInitState::StopFrameMonitor() {
  // Without a monitor, as when the start fails before ShowLoadingPage has made one, there is no
  // sample to report.
  if (!frame_monitor_) return;
  frame_monitor_.Stop();
  Diagnostics::MarkStartupFrameSample(longest_frame_);
}

}  // namespace purlwick
