/*
 * Calls the rows registered in SettlementPopupRows at set points of a win screen's course. Each
 * runner wraps the screen in a WinScreenFacts and passes it to the rows of one list in their
 * order. Presentations before the settlement are awaited one after another, while leaving rows
 * start together and answer with a duration. IsBusy tells whether queued tasks or holding panels
 * are still in the way.
 */
#include "settlement/win/popup_chain.h"

#include <algorithm>

#include "base/scheduler.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "settlement/win/win_screen.h"

namespace purlwick {
namespace {

WinScreenFacts FactsOf(WinScreen& screen) {
  // The last fact is a question asked later, not a value taken now. It holds a Ref, so a row that
  // asks after the screen has gone gets false.
  return {.screen = screen.GetNode(),
          .level_button = screen.Buttons().AlignTarget(),
          .levels = screen.Levels(),
          .level_button_shown = [page = Ref(&screen)] { return page && page->Buttons().IsVisible(); }};
}

void Run(const std::vector<WinScreenStep>& rows, WinScreen& screen) {
  const WinScreenFacts facts = FactsOf(screen);
  for (const WinScreenStep& step : rows) step(facts);
}

}  // namespace

void SettlementPopupChain::FillOpened(WinScreen& screen) {
  Run(SettlementPopupRows::Current().opened, screen);
}

Task<> SettlementPopupChain::RunBeforeSettlement(Ref<WinScreen> screen) {
  const std::vector<WinScreenPresentation>& rows = SettlementPopupRows::Current().before_settlement;
  // The screen is tested again before each row, because it can go away during the waits below.
  for (size_t i = 0; i < rows.size() && screen; ++i) {
    const CompletionSource<> ended;
    // The facts are built anew for each row, after that test.
    rows[i](FactsOf(*screen), [ended] { ended.SetResult(); });
    // The next row starts only when this one has called back, so a row must call back even if it
    // has nothing to show.
    co_await ended;
    // A presentation that ran the popup queue for its own popup, as the achievements' level-ups do, calls
    // back from within that run: the tasks that the next rows queue wait for the popups' turn after the bar,
    // instead of joining the run.
    co_await WaitUntil([] { return !TaskLinkManager::Instance().IsTaskRunning(); });
  }
}

void SettlementPopupChain::Prepare(WinScreen& screen) {
  Run(SettlementPopupRows::Current().preparing, screen);
}

void SettlementPopupChain::QueueOnResult(WinScreen& screen) {
  Run(SettlementPopupRows::Current().on_result, screen);
}

void SettlementPopupChain::QueuePopups(WinScreen& screen, bool alternative_page) {
  const WinScreenFacts facts = FactsOf(screen);
  for (const WinScreenPopup& row : SettlementPopupRows::Current().popups) {
    // On the main page an AlternativeOnly row compares true with false and is skipped, and on the
    // alternative page it runs. A row marked neither way runs on the main page alone.
    if (row.pages == WinPages::Both || (row.pages == WinPages::AlternativeOnly) == alternative_page)
      row.step(facts);
  }
}

void SettlementPopupChain::QueueTips(WinScreen& screen) { Run(SettlementPopupRows::Current().tips, screen); }

float SettlementPopupChain::StartLeaving(WinScreen& screen) {
  const WinScreenFacts facts = FactsOf(screen);
  float longest = 0;
  // The rows run side by side, so the screen waits for the longest and not for the sum: 0.3 and
  // 0.5 seconds give 0.5. No rows give 0.
  for (const WinScreenLeaving& row : SettlementPopupRows::Current().leaving)
    longest = std::max(longest, row(facts));
  return longest;
}

bool SettlementPopupChain::IsBusy() {
  // Panels are asked about as well as the queue, since one can be open or loading with no task
  // left.
  return TaskLinkManager::Instance().HasTask() ||
         std::ranges::any_of(SettlementPopupRows::Current().holding_panels, [](const std::string& panel) {
           return UGUIManager::Instance().IsUIOpenOrOpening(panel);
         });
}

}  // namespace purlwick
