#include "boot/level_game.h"

#include "app/flow/main_game_base.h"
#include "base/debug_utility.h"
#include "base/time.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {
constexpr char kTag[] = "[LevelGame]";
}

void LevelGame::AddLogics() {}

void LevelGame::RemoveLogics() {}

void LevelGame::EnterGame() {
  BaseGame::EnterGame();
  MainGameBase& root = MainGameBase::Instance();
  m_PurlwickRoot = (root.PlayRoot() ? *root.PlayRoot() : root.GetNode()).CreateChild("PurlwickRoot");
  m_PurlwickRoot->CreateChild("BoardRoot");
  OpenPurlwickPanels();
}

void LevelGame::OpenPurlwickPanels() {
  const double start = Time::Realtime();
  DebugUtility::Log(kTag, "OpenPurlwickPanels 开始：hudReady=False");
  UGUIManager& ui = UGUIManager::Instance();
  if (ui.IsUIOpen(UIStringConfig::GameUIPanel)) {
    DebugUtility::Log(kTag, Format("PurlwickHudPanel 已存在，刷新后启动 Controller：elapsed={0:0.000}s",
                                   Time::Realtime() - start));
    return StartPurlwickController();
  }

  DebugUtility::Log(kTag, "开始打开 PurlwickHudPanel。");
  if (Node* mask = MainGameBase::Instance().BlackMask()) mask->SetActive(true);
  ui.ShowUI(UIStringConfig::GameUIPanel, nullptr, this, [this, start](UIPanelBase* hud) {
    DebugUtility::Log(kTag,
                      Format("PurlwickHudPanel 打开回调：success={0}, elapsed={1:0.000}s, total={1:0.000}s",
                             hud != nullptr, Time::Realtime() - start));
    if (!hud) {
      DebugUtility::LogError("[LevelGame] 打开 PurlwickHudPanel 失败，已取消启动 Purlwick 控制器。");
      return NotifyInitialBoardReady();
    }
    StartPurlwickController();
  });
}

void LevelGame::StartPurlwickController() {
  const double start = Time::Realtime();
  DebugUtility::Log(kTag, "TryStartPurlwickController 开始创建 PurlwickGameController。");
  m_PurlwickRoot->CreateChild("PurlwickGameController");
  NotifyInitialBoardReady();
  DebugUtility::Log(kTag, Format("TryStartPurlwickController 完成：controllerCreated={0}, elapsed={1:0.000}s",
                                 true, Time::Realtime() - start));
}

void LevelGame::NotifyInitialBoardReady() {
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

void LevelGame::OnDelete() {
  EndGame();
  RemoveLogics();
  if (m_PurlwickRoot) m_PurlwickRoot->Destroy();
  BaseGame::OnDelete();
}

}  // namespace purlwick
