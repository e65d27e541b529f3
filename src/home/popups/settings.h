// The settings popup: music, sound and vibration, feedback and the legal pages; in a level also restart and
// quit. It keeps nothing: every switch saves at once. Home's gear and the HUD's gear open it through
// SettingsUILogic.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Label;

enum class SettingsPopupSource { Home = 0, Game = 1 };

struct SettingsUIData : UIDataBase {
  SettingsPopupSource Source = SettingsPopupSource::Home;
};

class SettingsUILogic : public BaseLogic {
 public:
  void OpenUI(SettingsPopupSource source);
  void OpenUI() override { OpenUI(SettingsPopupSource::Home); }
  void CloseUI() override;

  // Asked, when the player quits a level that collects chips, instead of quitting: it may warn of what
  // would be lost, and runs `quit` once the player confirms. Boot plugs in the collect event's.
  static inline std::function<void(std::function<void()> quit)> collecting_quit_guard;
};

class SettingsUIView : public PopupBase {
 public:
  // The heights of the background: from home, in a level, and in a level that offers quitting.
  static constexpr float HomeHeight = 1100;
  static constexpr float GameHeight = 1200;
  static constexpr float GameWithQuitHeight = 1446;
  static constexpr Vec2 RestartPosition{0, -25};
  static constexpr Vec2 RestartAboveQuitPosition{0, 221};

  // Throws std::runtime_error when the template lacks a node; the popup then does not open.
  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;
  void OnDelete() override;

  SettingsPopupSource Source() const { return source_; }

 private:
  using Action = std::function<void()>;
  enum Switch { Music, Sound, Vibration, SwitchCount };

  bool CloseOnBackKey() const override { return true; }

  void FindNodes();
  Ref<Button> RequireButton(std::string_view path) const;
  Ref<Node> RequireNode(std::string_view path) const;
  void BindButtons();
  void ApplyLayout();
  void ShowSwitchStates();
  void ShowVersion();
  void ReportShown() const;

  void Toggle(Switch which);
  void OpenFeedback();
  void Restart();
  void Quit();
  void CloseThen(Action action);

  SettingsPopupSource source_ = SettingsPopupSource::Home;
  Action pending_close_action_;

  Ref<Node> background_;
  Ref<Button> close_;
  std::array<Ref<Button>, SwitchCount> switches_;
  // Each switch's first inactive child, which shows while its setting is off. May be missing.
  std::array<Ref<Node>, SwitchCount> off_markers_;
  Ref<Button> game_feedback_;
  Ref<Button> home_feedback_;
  Ref<Button> restart_;
  Ref<Button> quit_;
  Ref<Node> game_group_;
  Ref<Node> home_group_;
  Ref<Button> privacy_;
  Ref<Button> terms_;
  Ref<Label> version_;
};

}  // namespace purlwick
