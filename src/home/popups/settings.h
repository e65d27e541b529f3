// The settings popup: music, sound and vibration, feedback and the legal pages; in a level also restart and
// quit. It keeps nothing: every switch saves at once.
#pragma once

#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

enum class SettingsPopupSource { Home, Game };

struct SettingsUIData : UIDataBase {
  SettingsPopupSource Source = SettingsPopupSource::Home;
};

class SettingsUILogic : public BaseLogic {
 public:
  void OpenUI(SettingsPopupSource source);
  void OpenUI() override { OpenUI(SettingsPopupSource::Home); }
  void CloseUI() override;
};

class SettingsUIView : public PopupBase {
 public:
  // Throws when the template lacks a node.
  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;

 private:
  using Action = std::function<void()>;

  bool CloseOnBackKey() const override { return true; }

  void BindSwitches();
  void BindButtons();
  void Bind(std::string_view path, Action action);
  void ApplyLayout(SettingsPopupSource source);
  void ShowVersion();
  void Restart();
  void Quit();
  void CloseThen(Action action);

  Ref<Node> background_;
  Action pending_close_action_;
};

}  // namespace purlwick
