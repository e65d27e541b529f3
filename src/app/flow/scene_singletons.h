// Components of which the scene has exactly one.
#pragma once

#include "engine/scene/scene.h"

namespace purlwick {

class BuiltinUIComponentBase;

// Found in the scene, or else created on a node of its own, at first use.
template <class T>
class SceneSingleton : public Component {
 public:
  static T& Instance() {
    if (!instance_) instance_ = Scene::Root().GetComponentInChildren<T>();
    if (!instance_) instance_ = Node::Create("singleton of " + TypeName<T>()).template AddComponent<T>();
    return *instance_;
  }
  static T* InstanceOrNull() { return instance_.Get(); }

 private:
  static inline Ref<T> instance_;
};

// The owner of routines that must outlive a screen: `StartRoutine(CoroutineManager::Instance(), ...)`.
class CoroutineManager : public SceneSingleton<CoroutineManager> {};

// The way to the loading page and the input blocker.
class GameManager : public SceneSingleton<GameManager> {
 public:
  void Init();

  Ref<BuiltinUIComponentBase> BuiltinUI;
};

}  // namespace purlwick
