// The one-time prompt, at a level's entry, to allow reminders. Allowing them earns a reward.
#pragma once

#include <functional>

#include "base/task.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class PushPopUILogic : public BaseLogic {
 public:
  using Action = std::function<void()>;
  // Shows items that have been granted, then calls back. Boot plugs the reward page in.
  using RewardPresenter =
      std::function<void(std::vector<int> items, std::vector<int> counts, Action on_claimed)>;
  static inline RewardPresenter present_rewards;

  // Shows the prompt if it is due, and answers whether it was. `try_start_entry` then runs once, when the
  // prompt's business is over.
  static bool TryShowPushPop(int level_one_based, Action try_start_entry);

  void OpenUI() override { OpenUI(nullptr); }
  void OpenUI(Action on_done);
  void CloseUI() override;
  void OnOkRequestPermissionThenReward();

 private:
  static bool IsDue(int level_one_based);
  Task<> RequestPermissionThenMaybeReward();
  void RunPendingAction();

  Action pending_;
  Routine permission_flow_;
};

class PushPopUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void SetPushPopButtonsInteractable(bool interactable);

 private:
  Ref<Button> close_button_;
  Ref<Button> ok_button_;
};

}  // namespace purlwick
