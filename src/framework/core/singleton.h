// Managers: the process-wide services. SingletonManager creates and owns them, updates them in the
// order of their creation and releases them in reverse.
#pragma once

#include <string_view>

#include "base/names.h"
#include "base/ref.h"

namespace purlwick {

class ISingleton : public Tracked {
 public:
  ISingleton() = default;
  ISingleton(const ISingleton&) = delete;
  ISingleton& operator=(const ISingleton&) = delete;
  virtual ~ISingleton() = default;

  // May use the managers created before this one.
  virtual void OnInit() {}
  // Asked every frame.
  virtual bool NeedUpdate() const { return false; }
  virtual void OnUpdate() {}
  // By now this manager's own Instance is gone, as are the managers created after it.
  virtual void OnRelease() {}

 protected:
  static void ReportDuplicate(std::string_view type);
  [[noreturn]] static void ThrowMissing(std::string_view type);

 private:
  friend class SingletonManager;
  virtual void Release() = 0;
};

// The base of a manager class: `class AudioManager : public Singleton<AudioManager>`.
template <class T>
class Singleton : public ISingleton {
 public:
  // Logs an error and throws DeadReferenceError when the manager does not exist. Code that may run
  // before start-up or during shutdown asks InstanceOrNull instead.
  static T& Instance() {
    if (!instance_) ThrowMissing(TypeName<T>());
    return *InstanceOrNull();
  }
  static T* InstanceOrNull() { return static_cast<T*>(instance_); }
  static bool HasInstance() { return instance_ != nullptr; }

 protected:
  Singleton() {
    if (instance_) {
      ReportDuplicate(TypeName<T>());
    } else {
      instance_ = this;
    }
  }
  ~Singleton() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  void Release() final {
    if (instance_ != this) return;
    instance_ = nullptr;
    OnRelease();
  }

  static inline Singleton* instance_ = nullptr;
};

}  // namespace purlwick
