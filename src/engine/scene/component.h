// Behaviour attached to a node, which owns it. Callbacks come in this order: Awake (once, when the node
// is first active), OnEnable, Start (once, before the first Update), Update and LateUpdate each frame,
// OnDisable, OnDestroy (only if it was awake). An exception from one is logged and the frame goes on.
// Routines, tweens and subscriptions owned by a component end when it is destroyed, not when disabled.
#pragma once

#include "base/record.h"
#include "base/ref.h"
#include "engine/scene/node.h"

namespace purlwick {

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  // The fields that templates set and clones copy: see component_types.h.
  static void Fields(auto&&) {}

  // Not available in the constructor: use Awake.
  Node& GetNode() const { return *node_; }
  template <class T>
  T* GetComponent() const {
    return node_->GetComponent<T>();
  }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Between OnEnable and OnDisable: enabled, on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return running_; }

  // Removes this component alone, at the end of the frame.
  void DestroyComponent();
  bool IsDoomed() const { return doomed_ || node_->IsDoomed(); }

  // Only types that override these two are called.
  virtual void Update() {}
  virtual void LateUpdate() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // These reach components that are active and enabled.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // The node's rectangle changed size or pivot, also through a parent.
  virtual void OnRectChanged() {}
  // A child was added, removed, reordered, switched on or off, or resized.
  virtual void OnChildrenChanged() {}
  // The node, or one above it, was given another parent.
  virtual void OnParentChanged() {}

 private:
  friend class Node;
  friend class Scene;
  friend class Cloner;
  friend struct SceneState;

  // Makes whichever callbacks bring the component in line with its switches.
  void Refresh();
  void Finish();

  Node* node_ = nullptr;
  const ComponentKind* kind_ = nullptr;
  int update_slot_ = -1;
  int late_update_slot_ = -1;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool running_ = false;
  bool doomed_ = false;
  bool finished_ = false;
};

template <class T>
const ComponentKind& ComponentKind::Of() {
  using Inherited = void (Component::*)();
  static constexpr ComponentKind kind{[] {
                                        if constexpr (std::is_default_constructible_v<T>)
                                          return std::unique_ptr<Component>(new T());
                                        else
                                          return std::unique_ptr<Component>();
                                      },
                                      !requires {requires std::same_as<decltype(&T::Update), Inherited>;
}
, !requires { requires std::same_as<decltype(&T::LateUpdate), Inherited>; }
};  // namespace purlwick
return kind;
}

}  // namespace purlwick
