// The game mode of a puzzle level: it builds the board's root, opens the HUD, and then starts the level page.
#pragma once

#include <functional>

#include "app/flow/base_game.h"
#include "base/signal.h"

namespace purlwick {

class LevelGame : public BaseGame {
 public:
  void AddLogics() override;
  void RemoveLogics() override;
  void EnterGame() override;
  void EndGame() override;
  void OnDelete() override;
  bool IsLevelGame() const override { return true; }
  void HidePurlwickPresentationImmediately() override;

  // Runs once: when the first board is ready, or when it is clear that none will be.
  std::function<void()> m_OnInitialBoardReady;

 private:
  void OpenPurlwickPanels();
  void StartPurlwickController();
  void NotifyInitialBoardReady();

  Ref<Node> m_PurlwickRoot;
  Connection first_board_;
};

}  // namespace purlwick
