/*
 * Runs the popup rows against one set of facts about home, and can queue the level hint by itself.
 */
#include "home/screen/home_popup_chain.h"

#include "screens/next_level_bubble/level_hint_logic.h"

namespace purlwick {

void HomePopupChain::EnqueueHomeActivityGuideTasks(const HomeFacts& home) {
  for (const HomeStep& step : HomeRows::Current().popups) step(home);
}

void HomePopupChain::EnqueueLevelHint(const HomeFacts& home) {
  auto* hints = LogicManager::Find<LevelHintUILogic>();
  // Without the hint logic, no bubble is queued.
  if (!hints) return;
  hints->EnqueueHomeBubbleTask(home.home, home.level_button, home.level_button_ready);
}

}  // namespace purlwick
