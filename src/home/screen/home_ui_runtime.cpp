/*
 * Home counts as open only when its own mark and the UI manager agree; with no manager it is
 * closed.
 */
#include "home/screen/home_ui_runtime.h"

#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"

namespace purlwick {

void HomeUIRuntime::MarkClosed() {
  open_ = false;
  animating_ = false;
  can_enter_main_level_ = nullptr;
}

bool HomeUIRuntime::IsOpen() {
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  return open_ && ui && ui->IsUIOpen(UIStringConfig::MAIN_UI);
}

}  // namespace purlwick
