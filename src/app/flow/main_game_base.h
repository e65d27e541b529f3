// The app root: the one component that lives for the whole process. It owns the main state machine,
// through which every screen change goes, and watches for midnight. Boot derives from it to add the states.
#pragma once

#include <map>
#include <optional>
#include <typeinfo>

#include "app/flow/game_flow.h"
#include "base/date_time.h"
#include "engine/scene/component.h"
#include "framework/core/state_machine.h"

namespace purlwick {

class BaseGame;

class MainGameBase : public Component {
 public:
  // Throws when there is no root.
  static MainGameBase& Instance() { return *instance_; }
  static MainGameBase* InstanceOrNull() { return instance_.Get(); }
  // MainLine when there is no root.
  static GamePlayType CurrentPlayType() {
    return instance_ ? instance_->m_GamePlayType : GamePlayType::MainLine;
  }
  // A named checkpoint in the log.
  static void SaveTime(std::string_view point_name);

  // The only way to change screens. Refused, changing nothing, while a change is under way.
  void SwitchGame(MainScreen screen, EStartFrom from, GamePlayType play_type = GamePlayType::MainLine);
  bool IsSwitching() const;
  // The state that shows a screen; null when none was added.
  const std::type_info* StateOf(MainScreen screen) const;

  // A node under the root, by path.
  Node* FindGameObject(std::string_view path) const { return GetNode().Find(path); }
  Node* PlayRoot() const { return FindGameObject("PlayRoot"); }
  // The backdrop behind a level.
  Node* BlackMask() const { return FindGameObject("Canvas/BACKGROUND/BlackMask"); }

  // Null once the game mode has been deleted.
  BaseGame* GetPlayingGame() const { return current_game_.Get(); }
  void SetPlayingGame(BaseGame* game);

  // Tests the date now, and from now on every 30th frame.
  void StartOnlineCrossDayCheck();

  // Written only by SwitchGame.
  GamePlayType m_GamePlayType = GamePlayType::MainLine;

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void AddScreen(MainScreen screen, std::shared_ptr<IState> state);
  // For what features must save when the game leaves the foreground.
  virtual void OnEnteringBackground() {}

  StateMachine m_StateMachine;

 private:
  void CheckOnlineCrossDay();
  void ReportForeground(bool foreground);

  static inline Ref<MainGameBase> instance_;

  std::map<MainScreen, const std::type_info*> screens_;
  Ref<BaseGame> current_game_;
  // The day on which the day-change work last ran; nothing until the check has started.
  std::optional<DateTime> last_login_date_;
};

}  // namespace purlwick
