/*
 * Runs one level from entry to deletion. Entering makes the board's nodes, then makes sure of a
 * HUD, and only then creates the page controller, whose first ready board ends the wait through a
 * single notification. A HUD that fails to open ends that wait too, without a controller. Ending
 * hides the level, while its nodes live on until deletion.
 */
#include "boot/level_game.h"

#include "app/flow/main_game_base.h"
#include "base/debug_utility.h"
#include "base/time.h"
#include "boot/registry.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {
constexpr char kTag[] = "[LevelGame]";
}

void LevelGame::AddLogics() {
  LogicManager& logics = LogicManager::Instance();
  for (const GameRegistry::LogicRow& row : GameRegistry::Current().level_game_logics) row.add(logics);
}

// Walks the same registry rows as AddLogics, so the rows must not change in between. With no
// manager there is nothing to remove from.
void LevelGame::RemoveLogics() {
  LogicManager* logics = LogicManager::InstanceOrNull();
  if (!logics) return;
  for (const GameRegistry::LogicRow& row : GameRegistry::Current().level_game_logics) row.remove(*logics);
}

void LevelGame::EnterGame() {
  BaseGame::EnterGame();
  MainGameBase& root = MainGameBase::Instance();
  m_PurlwickRoot = (root.PlayRoot() ? *root.PlayRoot() : root.GetNode()).CreateChild("PurlwickRoot");
  m_PurlwickRoot->CreateChild("BoardRoot").AddComponent<MvpLevelViewBinder>();
  OpenPurlwickPanels();
}

void LevelGame::OpenPurlwickPanels() {
  const double start = Time::Realtime();
  DebugUtility::Log(kTag, "OpenPurlwickPanels 开始：hudReady=False");
  UGUIManager& ui = UGUIManager::Instance();
  // A HUD that is already up needs no callback: the controller starts within this call, and the
  // black mask is not touched.
  if (GameUIPanelBase* hud = GameUIPanelBase::Current()) {
    DebugUtility::Log(kTag, Format("PurlwickHudPanel 已存在，刷新后启动 Controller：elapsed={0:0.000}s",
                                   Time::Realtime() - start));
    hud->RefreshFromLiveData();
    return StartPurlwickController();
  }

  DebugUtility::Log(kTag, "开始打开 PurlwickHudPanel。");
  if (Node* mask = MainGameBase::Instance().BlackMask()) mask->SetActive(true);
  const double requested = Time::Realtime();
  ui.ShowUI<GameUIPanelBase>(
      UIStringConfig::GameUIPanel, nullptr, this, [this, start, requested](GameUIPanelBase* hud) {
        DebugUtility::Log(
            kTag, Format("PurlwickHudPanel 打开回调：success={0}, elapsed={1:0.000}s, total={2:0.000}s",
                         hud != nullptr, Time::Realtime() - requested, Time::Realtime() - start));
        // Whoever waits for the first board must still be released, though no board will come.
        if (!hud) {
          DebugUtility::LogError("[LevelGame] 打开 PurlwickHudPanel 失败，已取消启动 Purlwick 控制器。");
          return NotifyInitialBoardReady();
        }
        // The entry stays hidden until the first board is ready, when the controller's handler
        // shows it again.
        hud->SetEntryVisibleForBoard(false);
        StartPurlwickController();
      });
}

void LevelGame::StartPurlwickController() {
  const double start = Time::Realtime();
  DebugUtility::Log(kTag, "TryStartPurlwickController 开始创建 PurlwickGameController。");
  // The page loads as it wakes, and its first board may be ready at once.
  Node& node = m_PurlwickRoot->CreateChild("PurlwickGameController");
  // Inactive while the handler is connected, since a board ready during waking would otherwise be
  // announced before anyone listens.
  node.SetActive(false);
  first_board_ = node.AddComponent<MvpGamePageController>().InitialBoardReady.Connect([this] {
    // Only the first board counts; later signals must not show the entry again.
    first_board_.Disconnect();
    if (GameUIPanelBase* hud = GameUIPanelBase::Current()) hud->SetEntryVisibleForBoard(true);
    NotifyInitialBoardReady();
  });
  node.SetActive(true);
  DebugUtility::Log(kTag, Format("TryStartPurlwickController 完成：controllerCreated={0}, elapsed={1:0.000}s",
                                 true, Time::Realtime() - start));
}

void LevelGame::NotifyInitialBoardReady() {
  // The callback is taken out before it runs, so a second notification, even one made from inside
  // it, finds nothing to call.
  if (const auto action = std::exchange(m_OnInitialBoardReady, nullptr)) action();
}

void LevelGame::EndGame() {
  TaskLinkManager::Instance().StopAndResetQueue();
  HidePurlwickPresentationImmediately();
}

void LevelGame::HidePurlwickPresentationImmediately() {
  if (m_PurlwickRoot) m_PurlwickRoot->SetActive(false);
  UGUIManager::Instance().CloseUI(UIStringConfig::GameUIPanel);
  UGUIManager::Instance().CloseUI(UIStringConfig::ITEM_UNLOCKED_UI);
}

// EndGame comes first, while the root it hides still exists; the base class is torn down last.
void LevelGame::OnDelete() {
  EndGame();
  RemoveLogics();
  if (m_PurlwickRoot) m_PurlwickRoot->Destroy();
  BaseGame::OnDelete();
}

}  // namespace purlwick
