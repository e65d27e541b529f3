#include "framework/core/game_pool_manager.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "engine/scene/template.h"

namespace purlwick {

void GamePoolManager::OnInit() { root_ = Node::Create("GamePool"); }

void GamePoolManager::OnRelease() {
  pools_.clear();
  if (root_) root_->Destroy();
}

void GamePoolManager::RegisterGameTemplate(const std::string& name, std::shared_ptr<const Template> source) {
  if (source) pools_.try_emplace(name, Pool{std::move(source), {}});
}

GamePoolManager::Pool* GamePoolManager::Require(const std::string& name) {
  const auto found = pools_.find(name);
  if (found != pools_.end()) return &found->second;
  DebugUtility::LogError(name + " 没有注册");
  return nullptr;
}

Node* GamePoolManager::Instantiate(const std::string& name, Vec2 position, const Callback& on_init,
                                   Node* parent, bool active) {
  Pool* pool = Require(name);
  if (!pool) return nullptr;
  std::erase_if(pool->idle, [](const Ref<Node>& node) { return !node || node->IsDoomed(); });
  if (pool->idle.empty()) {
    Node& copy = purlwick::Instantiate(*pool->source, root_.Get());
    copy.SetActive(false);
    pool->idle.emplace_back(copy);
  }
  Node& object = *pool->idle.back();
  pool->idle.pop_back();

  object.SetPosition(position);
  object.SetParent(parent, true);
  if (on_init) on_init(object);
  object.SetActive(active);
  return &object;
}

void GamePoolManager::GiveBack(const std::string& name, Ref<Node> object, const Callback& on_recover) {
  if (!object) return DebugUtility::LogError(name + " 无法归还，obj不能为null");
  Pool* pool = Require(name);
  if (!pool) return;

  if (on_recover) on_recover(*object);
  object->SetActive(false);
  object->SetPosition({});
  object->SetParent(root_.Get(), true);
  if (std::ranges::find(pool->idle, object) == pool->idle.end()) pool->idle.push_back(object);
}

}  // namespace purlwick
