// Gives the level-hint bubbles their turn in the popup queue. A bubble's task ends as soon as it is up.
#pragma once

#include "base/task.h"
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_item.h"
#include "screens/next_level_bubble/level_hint_bubble.h"

namespace purlwick {

class LevelHintUILogic : public BaseLogic {
 public:
  // Asked each frame, for a few seconds at most, and only while the page's root lives.
  using ReadyTest = std::function<bool()>;

  // These only queue. `page_root` is the panel's node and `target` the button that the bubble points at.
  void EnqueueHomeBubbleTask(Ref<Node> page_root, Ref<Node> target, ReadyTest is_ready);
  void EnqueueSettlementBubbleTask(Ref<Node> page_root, Ref<Node> target, int completed_level, int next_level,
                                   ReadyTest is_ready);

  // Each hides its page's bubble at once; one that was up counts as seen.
  void OnEnterLevelFromHome(int next_level_id);
  void OnEnterLevelFromSettlement(int next_level_id);
  void DismissHomeBubbleIfVisibleForNavigation() { home_.DismissImmediatelyFromNavigation(); }
  void DebugResetPresentersForGm();

  void OnDelete() override;

 private:
  struct Request {
    Ref<LevelHintBubblePresenter> presenter;
    Ref<Node> page_root;
    Ref<Node> target;
    ReadyTest is_ready;
    std::function<LevelHint()> decide;
  };

  void Enqueue(std::string_view name, int priority, Request request);
  static Task<> ShowWhenReady(Request request, TaskItemPtr task);
  static void Show(const Request& request, const TaskItemPtr& task);

  LevelHintBubblePresenter home_{LevelHintPage::Home};
  LevelHintBubblePresenter settlement_{LevelHintPage::Settlement};
};

}  // namespace purlwick
