// The scene's bookkeeping, shared by the sources of this folder and by nobody else.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace purlwick {

struct SceneState {
  // Components in the order they were enabled. Leaving punches a hole, so a walk is never disturbed.
  struct CallList {
    void Add(Component& component);
    void Remove(Component& component);
    void CallAll();

    int Component::* slot;
    void (Component::*callback)();
    std::vector<Component*> members;
  };

  static SceneState& Get();
  SceneState();
  void StartPending();

  std::unique_ptr<Node> root;
  CallList updates{&Component::update_slot_, &Component::Update};
  CallList lateUpdates{&Component::late_update_slot_, &Component::LateUpdate};
  std::vector<Ref<Component>> unstarted;
  std::vector<Ref<Node>> doomedNodes;
  std::vector<Ref<Component>> doomedComponents;
  // Destroyed, but possibly still on the call stack: freed at the end of the frame.
  std::vector<std::unique_ptr<Node>> deadNodes;
  std::vector<std::unique_ptr<Component>> deadComponents;
  // A stack shared by nested activations, so that switching a node allocates nothing.
  std::vector<Component*> activityChanges;
  int lastNodeId = 0;
  uint64_t hierarchyVersion = 0;
};

}  // namespace purlwick
