// The list of managers. Start-up decides their order, which is also the order of their updates. The
// first one brings a scene node, "SingletonManager", that updates them all every frame and releases
// them when it is destroyed.
#pragma once

#include <memory>
#include <typeinfo>

#include "framework/core/singleton.h"

namespace purlwick {

class SingletonManager {
 public:
  // Constructs, initialises and lists the manager. A second call logs an error and does nothing.
  template <class T>
  static void CreateSingleton() {
    if (!RefuseSecond(typeid(T))) Add(std::make_shared<T>());
  }
  template <class T>
  static void ReleaseSingleton() {
    Release(typeid(T));
  }

  // Releases and destroys the managers, newest first. One that fails does not keep the others from it.
  static void ReleaseAll();

 private:
  class Pump;

  static bool RefuseSecond(const std::type_info& type);
  static void Add(std::shared_ptr<ISingleton> manager);
  static void Release(const std::type_info& type);
};

}  // namespace purlwick
