#include "settlement/win/popup_chain.h"

#include <algorithm>

#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "settlement/win/win_screen.h"

namespace purlwick {
namespace {

void Run(const FlowRows<WinScreenStep>& rows, WinScreen& screen) {
  const WinScreenFacts facts{
      .screen = screen.GetNode(),
      .level_button = screen.Buttons().AlignTarget(),
      .levels = screen.Levels(),
      .level_button_shown = [page = Ref(&screen)] { return page && page->Buttons().IsVisible(); }};
  for (const WinScreenStep& step : rows) step(facts);
}

}  // namespace

void SettlementPopupChain::QueueOnResult(WinScreen& screen) {
  Run(SettlementPopupRows::Current().on_result, screen);
}

void SettlementPopupChain::QueuePopups(WinScreen& screen) {
  Run(SettlementPopupRows::Current().popups, screen);
}

void SettlementPopupChain::QueueTips(WinScreen& screen) { Run(SettlementPopupRows::Current().tips, screen); }

bool SettlementPopupChain::IsBusy() {
  return TaskLinkManager::Instance().HasTask() ||
         std::ranges::any_of(SettlementPopupRows::Current().holding_panels, [](const std::string& panel) {
           return UGUIManager::Instance().IsUIOpenOrOpening(panel);
         });
}

}  // namespace purlwick
