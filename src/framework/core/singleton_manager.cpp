#include "framework/core/singleton_manager.h"

#include <algorithm>
#include <vector>

#include "base/console.h"
#include "base/debug_utility.h"
#include "engine/scene/component.h"

namespace purlwick {
namespace {

using Managers = std::vector<std::shared_ptr<ISingleton>>;

// Never destroyed: managers go through ReleaseAll, not in the unknown order of static destructors.
Managers& managers = *new Managers;

Managers::iterator Find(const std::type_info& type) {
  return std::ranges::find_if(managers, [&](const auto& entry) {
    const ISingleton& manager = *entry;
    return typeid(manager) == type;
  });
}

}  // namespace

class SingletonManager::Pump : public Component {
 public:
  static void Ensure() {
    static Ref<Pump> pump;
    if (!pump) pump = Node::Create("SingletonManager").AddComponent<Pump>();
  }

  // A manager's exception ends the walk for this frame. It goes by index, so that a manager created by
  // another's update is updated in the same frame.
  void Update() override {
    for (size_t i = 0; i < managers.size(); ++i) {
      // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): keeps it alive while the list grows
      const std::shared_ptr<ISingleton> manager = managers[i];
      if (manager->NeedUpdate()) manager->OnUpdate();
    }
  }

 private:
  void OnDestroy() override { ReleaseAll(); }
};

bool SingletonManager::RefuseSecond(const std::type_info& type) {
  if (Find(type) == managers.end()) return false;
  DebugUtility::LogError("SingletonManager", Format("单例类{0}已存在", TypeName(type)));
  return true;
}

void SingletonManager::Add(std::shared_ptr<ISingleton> manager) {
  Pump::Ensure();
  manager->OnInit();
  managers.push_back(std::move(manager));
}

void SingletonManager::Release(const std::type_info& type) {
  const auto found = Find(type);
  if (found == managers.end()) return;
  const std::shared_ptr<ISingleton> manager = std::move(*found);
  managers.erase(found);
  manager->Release();
}

void SingletonManager::ReleaseAll() {
  while (!managers.empty()) {
    const std::shared_ptr<ISingleton> manager = std::move(managers.back());
    managers.pop_back();
    try {
      manager->Release();
    } catch (const std::exception& error) {
      DebugUtility::LogError("SingletonManager，Release failed", DescribeException(error));
    }
  }
}

}  // namespace purlwick
