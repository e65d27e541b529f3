// A game mode: the component inside which a level is played, from the level state's entry to its exit.
#pragma once

#include <optional>

#include "app/flow/game_flow.h"
#include "engine/scene/component.h"
#include "framework/core/state_machine.h"

namespace purlwick {

class BaseGame : public Component {
 public:
  EStartFrom GetFrom() const { return m_From; }
  virtual void SetFrom(EStartFrom from) { m_From = from; }

  virtual void InitGame();
  virtual void AddLogics() {}
  virtual void RemoveLogics() {}
  // Makes this the app root's current game mode.
  virtual void EnterGame();
  virtual void EndGame() {}
  // Also destroys the node.
  virtual void OnDelete();
  virtual void ExchangeHideGame() {}

  // Whether this mode plays puzzle levels.
  virtual bool IsLevelGame() const { return false; }
  // Takes the board and the HUD off the screen, as the win screen opens.
  virtual void HidePurlwickPresentationImmediately() {}

  template <class State>
  void ExchangeState(const auto&... values) {
    if (m_Machine) m_Machine->TurnToState<State>(values...);
  }

 protected:
  // The mode's own sub-states.
  std::optional<StateMachine> m_Machine;
  EStartFrom m_From = EStartFrom::START_GAME;
};

// The base of a game mode's sub-states.
class GameStateBase : public IState {
 public:
  explicit GameStateBase(BaseGame& game) : m_GameBase(game) {}

  void OnEnter(const Args&) override {}
  void OnDelete() override { m_GameBase = nullptr; }

 protected:
  Ref<BaseGame> m_GameBase;
};

}  // namespace purlwick
