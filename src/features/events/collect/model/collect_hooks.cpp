/*
 * Sends panel and feature requests to a plugged-in function when one is set, and otherwise to the
 * UI manager or the hot update runtime.
 */
#include "features/events/collect/model/collect_hooks.h"

#include "framework/ui/ugui_manager.h"
#include "resource/hot_update/hot_update_runtime.h"

namespace purlwick {

// Built on the first call and shared from then on, so a hook set here stays in force until it is
// replaced.
CollectHooks& CollectHooks::Current() {
  static CollectHooks hooks;
  return hooks;
}

// Without a hook or a UI manager, every panel counts as closed.
bool CollectHooks::IsPanelOpen(std::string_view panel) {
  if (Current().isPanelOpen) return Current().isPanelOpen(panel);
  const auto* ui = UGUIManager::InstanceOrNull();
  return ui && ui->IsUIOpen(panel);
}

void CollectHooks::ShowPanel(const std::string& panel, UIDataPtr data) {
  if (Current().showPanel) return Current().showPanel(panel, std::move(data));
  if (auto* ui = UGUIManager::InstanceOrNull()) ui->ShowUI(panel, std::move(data));
}

// A plugged-in function receives every close request, while the UI manager is asked only for a
// panel that is open.
void CollectHooks::ClosePanel(const std::string& panel) {
  if (Current().closePanel) return Current().closePanel(panel);
  if (auto* ui = UGUIManager::InstanceOrNull(); ui && ui->IsUIOpen(panel)) ui->CloseUI(panel);
}

bool CollectHooks::CanOpenFeature(std::string_view feature) {
  return Current().canOpenFeature ? Current().canOpenFeature(feature)
                                  : HotUpdateRuntime::CanOpenFeature(feature);
}

void CollectHooks::PrepareFeature(const std::string& feature) {
  if (Current().prepareFeature) return Current().prepareFeature(feature);
  HotUpdateRuntime::PrepareFeatureAsync(feature, HotUpdateDownloadPriority::Interactive);
}

}  // namespace purlwick
