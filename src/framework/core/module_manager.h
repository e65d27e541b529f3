// Service modules: one object for each service (push, timers, vibration), owned and updated by
// ModuleManager in the order in which they were added.
#pragma once

#include <memory>
#include <typeindex>

#include "base/ordered_map.h"
#include "framework/core/singleton.h"

namespace purlwick {

class BaseModule : public Tracked {
 public:
  virtual ~BaseModule() = default;

  // Runs once the module can be found.
  virtual void OnInit() {}
  // Asked every frame.
  virtual bool NeedUpdate() const { return false; }
  // Must not add or remove a module.
  virtual void OnUpdate() {}
  virtual void OnRelease() {}
};

class ModuleManager : public Singleton<ModuleManager> {
 public:
  template <class T>
  void AddModule() {
    Add(typeid(T), std::make_shared<T>());
  }
  // Logs an error and gives null when there is none.
  template <class T>
  T* GetModule() const {
    return static_cast<T*>(Require(typeid(T)).get());
  }
  // Null, without a log line, when there is no such module or no manager.
  template <class T>
  static T* FindModule() {
    if (!HasInstance()) return nullptr;
    return static_cast<T*>(Instance().modules_.ValueOr(std::type_index(typeid(T))).get());
  }
  template <class T>
  void RemoveModule() {
    Remove(typeid(T));
  }

  bool NeedUpdate() const override { return true; }
  void OnUpdate() override;
  void OnRelease() override;

 private:
  void Add(const std::type_info& type, const std::shared_ptr<BaseModule>& module);
  std::shared_ptr<BaseModule> Require(const std::type_info& type) const;
  void Remove(const std::type_info& type);

  OrderedMap<std::type_index, std::shared_ptr<BaseModule>> modules_;
};

}  // namespace purlwick
