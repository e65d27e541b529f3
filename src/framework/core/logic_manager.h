// Feature logics: one object for each feature, through which the rest of the game drives it.
// LogicManager owns them.
#pragma once

#include <memory>
#include <typeindex>

#include "base/ordered_map.h"
#include "framework/core/singleton.h"

namespace purlwick {

class TaskItemBase;
class UIPanelBase;

class BaseLogic : public Tracked {
 public:
  virtual ~BaseLogic() = default;

  // Runs before the logic can be found.
  virtual void OnInit() {}
  // Queues the feature's popups.
  virtual void AddTaskItem() {}
  virtual void OpenUI() {}
  virtual void CloseUI() {}
  // On RemoveLogic.
  virtual void OnRemove() {}
  // At shutdown.
  virtual void OnDelete() {
    m_TaskItemBase = nullptr;
    m_UIPanelBase = {};
  }

  // The task that it queued last, and the panel that it opened.
  std::shared_ptr<TaskItemBase> m_TaskItemBase;
  Ref<UIPanelBase> m_UIPanelBase;

 private:
  friend class LogicManager;
};

class LogicManager : public Singleton<LogicManager> {
 public:
  // Does nothing when there is one already.
  template <class T>
  void AddLogic() {
    if (!logics_.Contains(std::type_index(typeid(T)))) Add(typeid(T), std::make_shared<T>());
  }
  // Null when there is none.
  template <class T>
  T* GetLogic() const {
    return static_cast<T*>(Get(typeid(T)));
  }
  // The same, also without a manager.
  template <class T>
  static T* Find() {
    return HasInstance() ? Instance().GetLogic<T>() : nullptr;
  }
  // Whatever the logic owns is dropped at once. The object lasts out the frame, so it may remove itself.
  template <class T>
  void RemoveLogic() {
    Remove(typeid(T));
  }

  // Resets the popup queue and has every logic queue its popups, in registration order.
  void AddTaskLink();

  void OnInit() override { initialised_ = true; }
  void OnRelease() override;

 private:
  void Add(const std::type_info& type, std::shared_ptr<BaseLogic> logic);
  BaseLogic* Get(const std::type_info& type) const;
  void Remove(const std::type_info& type);

  OrderedMap<std::type_index, std::shared_ptr<BaseLogic>> logics_;
  bool initialised_ = false;
};

}  // namespace purlwick
