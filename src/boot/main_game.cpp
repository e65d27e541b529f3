#include "boot/main_game.h"

#include "app/flow/main_transition_state.h"
#include "app/flow/scene_singletons.h"
#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "boot/main_building_state.h"
#include "boot/main_init_state.h"
#include "boot/main_level_state.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/storage/application.h"
#include "framework/ui/ugui_manager.h"
#include "home/popups/age_survey.h"
#include "platform/hooks.h"
#include "resource/asset_service_runtime.h"
#include "resource/resource_performance_diagnostics.h"
#include "resource/resource_runtime_bootstrap.h"
#include "screens/next_level_bubble/level_hint_data_manager.h"

namespace purlwick {

Task<> MainGame::RunProcedures() {
  GameManager::Instance().Init();
  // Without the App package there is nothing to show: the splash stays up.
  if (!co_await ProcedureInitResources()) co_return;
  co_await ProcedurePreload();
  StartGame();
}

Task<bool> MainGame::ProcedureInitResources() {
  const double start = ResourcePerformanceDiagnostics::MarkResourceInitializationStart();
  const ResourceInitializationResult result = co_await ResourceRuntimeBootstrap::InitializeAsync();
  if (result.Succeeded()) AssetServiceRuntime::Initialize();
  ResourcePerformanceDiagnostics::MarkResourceInitializationComplete(start, result.Succeeded());
  co_return result.Succeeded();
}

// Brings in what the launch scene could not hold before the packages were up.
Task<> MainGame::ProcedurePreload() {
  SaveTime("Loading Start ");
  CompletionSource<std::shared_ptr<Template>> loaded;
  AssetServiceRuntime::Load<Template>(this, "Launch/LaunchCanvas.template",
                                      [loaded](auto source) { loaded.SetResult(source); });
  if (const auto source = co_await loaded) {
    try {
      Node& canvas = GetNode().Require("Canvas");
      Instantiate(source->Root().Require("BlackMask"), &canvas.Require("BACKGROUND"));
      Instantiate(source->Root().Require("LoadingCanvas"), &canvas);
    } catch (const std::exception& error) {
      // A downloaded template that lacks what the start needs of it: the game starts again on what it ships.
      DebugUtility::LogException(error);
      if (!ResourceRuntimeBootstrap::SetAsideStartupContent(error.what())) throw;
      Application::Relaunch();
      co_return;
    }
  }
  SaveTime("Startup required assets preparation complete");
  DebugUtility::Log("ProcedurePreload", "启动资源准备完成，进入加载游戏场景流程。");
}

void MainGame::StartGame() {
  DebugUtility::Log("StartGame 开启游戏");
  CoroutineManager::Instance();
  m_StateMachine.AddState(std::make_shared<MainInitState>());
  AddScreen(MainScreen::MainBuildingState, std::make_shared<MainBuildingState>());
  AddScreen(MainScreen::MainLevelState, std::make_shared<MainLevelState>());
  m_StateMachine.AddState(std::make_shared<MainTransitionState>());
  m_StateMachine.Start<MainInitState>();
}

// Content of a download that failed to load has set that download aside: the game starts again on what it
// ships as soon as that costs the player nothing.
Task<> MainGame::StartAgainWithoutFailedDownloads() {
  co_await WaitUntil([this] { return ResourceRuntimeBootstrap::MustStartAgain() && CanStartAgain(); });
  DebugUtility::Log("MainGame", "下载的内容已被搁置，改用游戏自带的内容重新启动。");
  // Past the loading page the game is up, and ends as it would when closed.
  if (StartupFlags::Current().IsLoadingClose) Scene::SendQuit();
  Application::Relaunch();
}

// While the loading page is up, or on home with nothing open or on its way over it: never on a board, whose
// attempt it would end.
bool MainGame::CanStartAgain() const {
  if (!StartupFlags::Current().IsLoadingClose) return true;
  if (!dynamic_cast<const MainBuildingState*>(m_StateMachine.CurState())) return false;
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  return ui && ui->GetPopCountWithOpening() == 0;
}

// A level-hint bubble that was decided and not yet shown is offered again after a restart.
void MainGame::OnEnteringBackground() {
  if (auto* hints = LevelHintDataManager::InstanceOrNull()) hints->OnApplicationBackground();
}

void MainGame::OnApplicationQuit() {
  if (auto* hints = LevelHintDataManager::InstanceOrNull()) hints->OnApplicationBackground();
  MainGameBase::OnApplicationQuit();
  if (AgeSurveyDataManager* survey = AgeSurveyDataManager::InstanceOrNull()) survey->OnApplicationQuitting();
}

}  // namespace purlwick
