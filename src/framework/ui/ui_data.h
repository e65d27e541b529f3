// The argument that a panel is opened with, shared by its opener and the panel. Features derive theirs.
#pragma once

#include <functional>
#include <memory>

namespace purlwick {

class TaskItemBase;
struct UIConfigMsg;

class UIDataBase {
 public:
  virtual ~UIDataBase() = default;

  // Called when the panel is deleted.
  virtual void OnDelete();
  // Calls m_Action, if any, in a way that lets it close the panel.
  void InvokeAction() const;

  // The manager keeps these two.
  std::shared_ptr<const UIConfigMsg> m_UIConfig;
  int m_CurrentOrder = 0;
  // The queued task that opened the panel, which must finish it with TaskSetAsFinish.
  std::shared_ptr<TaskItemBase> m_TaskItem;
  // Whatever the opener and the panel agree on. Wrap it in Bound if it captures an object.
  std::function<void()> m_Action;
};

using UIDataPtr = std::shared_ptr<UIDataBase>;

// For a panel whose task ends simply when the panel is deleted.
class NormalTaskUIData : public UIDataBase {
 public:
  explicit NormalTaskUIData(std::shared_ptr<TaskItemBase> task = nullptr) : m_TaskItemBase(std::move(task)) {}

  void OnDelete() override;

  std::shared_ptr<TaskItemBase> m_TaskItemBase;
};

}  // namespace purlwick
