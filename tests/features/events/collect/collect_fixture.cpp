/*
 * Puts recording stubs in place of the collect event's screens and content checks, then starts the
 * player's data and the event's logic without pages. Tests read the calls from the fixture's
 * fields.
 */
#include "collect_fixture.h"

#include "player/model_names.h"

namespace purlwick::test {

CollectFixture::CollectFixture() {
  Application::SetStreamingAssetsPath(SourceRoot() / "content");
  CollectHooks& hooks = CollectHooks::Current();
  hooks.isPanelOpen = [this](std::string_view panel) { return open_panels.contains(std::string(panel)); };
  // Recording a panel does not mark it open; only open_panels decides that.
  hooks.showPanel = [this](const std::string& panel, UIDataPtr data) { shown.emplace_back(panel, data); };
  hooks.closePanel = [this](const std::string& panel) { open_panels.erase(panel); };
  hooks.canOpenFeature = [this](std::string_view) { return content_ready; };
  hooks.prepareFeature = [this](const std::string& feature) { prepared.push_back(feature); };
}

CollectFixture::~CollectFixture() {
  // The run ends before the hooks that capture this fixture are cleared.
  Kill();
  CollectHooks::Current() = {};
}

void CollectFixture::Launch(std::string_view host_settings) {
  StartHost(host_settings);
  CollectDataManager::Instance().Init(ModelStringConfig::COLLECT_ACT_DATA);
  StartupFlags::Current().IsAllModelInitFinish = true;
  LogicManager::Instance().AddLogic<CollectUILogic>();
}

}  // namespace purlwick::test
