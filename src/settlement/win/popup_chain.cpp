#include "settlement/win/popup_chain.h"

#include <algorithm>

#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/hints/level_hint_logic.h"
#include "home/popups/att_guide.h"
#include "home/popups/rate_us_logic.h"
#include "player/panel_names.h"
#include "settlement/win/win_screen.h"

namespace purlwick {
namespace {

using Step = void (*)(WinScreen&);

void QueueTrackingGuide(WinScreen&) {
  if (auto* guide = LogicManager::Find<ATTGuideUILogic>()) guide->TryShowAttGuide();
}

// The bubble over the level button that tells what the next level holds.
void QueueLevelHint(WinScreen& screen) {
  auto* hints = LogicManager::Find<LevelHintUILogic>();
  const Ref<Node> target = screen.Buttons().AlignTarget();
  if (!hints || !target) return;
  const SettlementLevels levels = screen.Levels();
  hints->EnqueueSettlementBubbleTask(screen.GetNode(), target, levels.completed, levels.next,
                                     [page = Ref(&screen)] { return page && page->Buttons().IsVisible(); });
}

const std::vector<Step> kPopups = {QueueTrackingGuide};
const std::vector<Step> kTips = {QueueLevelHint};

constexpr const char* kBlockingPanels[] = {UIStringConfig::RATE_US, UIStringConfig::FEEDBACK_UI,
                                           UIStringConfig::ITEM_UNLOCKED_UI, UIStringConfig::OBSTACLE_UI};

}  // namespace

void SettlementPopupChain::QueueRating() {
  if (auto* rating = LogicManager::Find<RateUsUILogic>()) rating->CheckRateUs();
}

void SettlementPopupChain::QueuePopups(WinScreen& screen) {
  for (const Step step : kPopups) step(screen);
}

void SettlementPopupChain::QueueTips(WinScreen& screen) {
  for (const Step step : kTips) step(screen);
}

bool SettlementPopupChain::IsBusy() {
  // The feedback form may still be loading when the rating popup that asked for it has gone.
  return TaskLinkManager::Instance().HasTask() || std::ranges::any_of(kBlockingPanels, [](const char* panel) {
           return UGUIManager::Instance().IsUIOpenOrOpening(panel);
         });
}

}  // namespace purlwick
