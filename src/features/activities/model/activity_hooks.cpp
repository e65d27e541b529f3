/*
 * Passes each request to a function in one shared set of hooks, or to the real service where that
 * function is empty. The choice is made anew on each call, so a hook may be plugged in at any
 * time. Without a UI manager, no panel counts as open and showing one does nothing.
 */
#include "features/activities/model/activity_hooks.h"

#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"
#include "resource/hot_update/hot_update_runtime.h"

namespace purlwick {

ActivityHooks& ActivityHooks::Current() {
  static ActivityHooks hooks;
  return hooks;
}

bool ActivityHooks::IsPanelOpen(std::string_view panel) {
  if (Current().isPanelOpen) return Current().isPanelOpen(panel);
  const auto* ui = UGUIManager::InstanceOrNull();
  return ui && ui->IsUIOpen(panel);
}

void ActivityHooks::ShowPanel(const std::string& panel, UIDataPtr data) {
  // Returns at once, so data is moved from only once.
  if (Current().showPanel) return Current().showPanel(panel, std::move(data));
  if (auto* ui = UGUIManager::InstanceOrNull()) ui->ShowUI(panel, std::move(data));
}

bool ActivityHooks::CanOpenFeature(std::string_view feature) {
  return Current().canOpenFeature ? Current().canOpenFeature(feature)
                                  : HotUpdateRuntime::CanOpenFeature(feature);
}

void ActivityHooks::PrepareFeature(const std::string& feature) {
  if (Current().prepareFeature) return Current().prepareFeature(feature);
  HotUpdateRuntime::PrepareFeatureAsync(feature, HotUpdateDownloadPriority::Interactive);
}

bool ActivityHooks::IsWinScreenOpen() {
  // Goes through IsPanelOpen, so a plugged-in isPanelOpen decides this answer too.
  return IsPanelOpen(UIStringConfig::LEVEL_COMPLETE_NEW) || IsPanelOpen(UIStringConfig::LEVEL_COMPLETE);
}

}  // namespace purlwick
