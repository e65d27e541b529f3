/*
 * Drives the scene through a frame: pending Start calls, updates, late updates, then destruction.
 * The two CallLists hold the components to call, and StartPending runs before each of them. Doomed
 * nodes and components wait in SceneState until EndFrame finishes and frees them.
 */
#include "engine/scene/scene.h"

#include "base/guard.h"
#include "base/scheduler.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene_state.h"

namespace purlwick {

// Never destroyed: nodes left at exit would call into services that have gone.
SceneState& SceneState::Get() {
  static auto& state = *new SceneState;
  return state;
}

// The root has no parent to take activity from, so it is switched on by hand; activity below it
// derives from this flag.
SceneState::SceneState() : root(new Node("")) { root->is_root_ = root->active_in_hierarchy_ = true; }

void SceneState::CallList::Add(Component& component) {
  component.*slot = static_cast<int>(members.size());
  members.push_back(&component);
}

void SceneState::CallList::Remove(Component& component) {
  // A slot of -1 means not listed, which makes a second removal do nothing.
  if (component.*slot >= 0) members[std::exchange(component.*slot, -1)] = nullptr;
}

void SceneState::CallList::CallAll() {
  // The count is fixed at the start, so components added during the walk wait for the next call.
  for (size_t i = 0, count = members.size(); i < count; ++i) {
    if (Component* component = members[i]) Guarded([&] { (component->*callback)(); });
  }
  if (std::erase(members, nullptr) == 0) return;
  // Closing holes shifts the members: from A, null, C the last one moves from slot 2 to slot 1.
  for (int i = 0; i < std::ssize(members); ++i) members[i]->*slot = i;
}

void SceneState::StartPending() {
  for (size_t i = 0; i < unstarted.size(); ++i) {
    Component* component = unstarted[i].Get();
    // started_ is set before Start runs, so nothing starts twice. Entries appended by a Start are
    // reached in this same loop.
    if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
    Guarded([&] { component->Start(); });
  }
  unstarted.clear();
}

Node& Scene::Root() { return *SceneState::Get().root; }

Node* Scene::Find(std::string_view pathOrName) {
  Node* node = Root().Find(pathOrName);
  return node ? node : Root().FindDeep(pathOrName);
}

int Scene::NodeCount() {
  // Starts at -1 to leave out the root. Doomed nodes still count.
  int count = -1;
  Root().Visit([&](Node&) { ++count; });
  return count;
}

uint64_t Scene::HierarchyVersion() { return SceneState::Get().hierarchyVersion; }

void Scene::Update() {
  SceneState::Get().StartPending();
  SceneState::Get().updates.CallAll();
}

void Scene::LateUpdate() {
  SceneState::Get().StartPending();
  SceneState::Get().lateUpdates.CallAll();
}

void Scene::EndFrame() {
  SceneState& scene = SceneState::Get();
  while (!scene.doomedComponents.empty() || !scene.doomedNodes.empty() || !scene.deadNodes.empty()) {
    // The list is taken away first, so whatever callbacks doom goes into a fresh one for the next
    // round. A component that died with its node gives null here.
    for (const Ref<Component>& doomed : std::exchange(scene.doomedComponents, {})) {
      Component* component = doomed.Get();
      if (!component) continue;
      component->Finish();
      component->Expire();
      auto& siblings = component->node_->components_;
      const auto place = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
      scene.deadComponents.push_back(std::move(*place));
      siblings.erase(place);
    }
    for (const Ref<Node>& node : std::exchange(scene.doomedNodes, {})) {
      if (node) node->DestroyImmediate();
    }
    // Destructors may doom more, hence the loop.
    std::exchange(scene.deadComponents, {}).clear();
    std::exchange(scene.deadNodes, {}).clear();
  }
}

void Scene::Step(double elapsedSeconds) {
  Time::BeginFrame(elapsedSeconds);
  Update();
  Scheduler::Update();
  Tween::UpdateAll();
  LateUpdate();
  Scheduler::EndFrame();
  EndFrame();
}

void Scene::Send(auto call) {
  for (Component* component : Root().GetComponentsInChildren<Component>(/*includeInactive=*/false)) {
    // The list is a snapshot, and an earlier callback may have stopped this component.
    if (component->running_) Guarded([&] { call(*component); });
  }
}

void Scene::SendFocus(bool focused) {
  Send([&](Component& component) { component.OnApplicationFocus(focused); });
}

void Scene::SendPause(bool paused) {
  Send([&](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::SendQuit() {
  Send([](Component& component) { component.OnApplicationQuit(); });
}

void Scene::Clear() {
  // Callbacks and destructors may create top-level nodes, so this repeats until none is left.
  do {
    while (Root().ChildCount() > 0) Root().Child(Root().ChildCount() - 1).DestroyImmediate();
    EndFrame();
  } while (Root().ChildCount() > 0);
}

}  // namespace purlwick
