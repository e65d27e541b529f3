#include "framework/core/module_manager.h"

#include "base/debug_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "ModuleManager";

}  // namespace

void ModuleManager::Add(const std::type_info& type, const std::shared_ptr<BaseModule>& module) {
  if (!modules_.TryAdd(type, module)) {
    return DebugUtility::LogError(kTag, Format("Module {0} already exists", TypeName(type)));
  }
  module->OnInit();
}

std::shared_ptr<BaseModule> ModuleManager::Require(const std::type_info& type) const {
  std::shared_ptr<BaseModule> module = modules_.ValueOr(std::type_index(type));
  if (!module) DebugUtility::LogError(kTag, Format("Module {0} not found", TypeName(type)));
  return module;
}

void ModuleManager::Remove(const std::type_info& type) {
  const std::shared_ptr<BaseModule> module = Require(type);
  if (!module) return;
  modules_.Erase(std::type_index(type));
  module->OnRelease();
}

void ModuleManager::OnUpdate() {
  for (const auto& [type, module] : modules_) {
    if (module->NeedUpdate()) module->OnUpdate();
  }
}

void ModuleManager::OnRelease() {
  for (const auto& module : modules_.Values()) module->OnRelease();
  modules_.clear();
}

}  // namespace purlwick
