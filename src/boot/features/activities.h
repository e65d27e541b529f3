// The timed activities' and the daily rewards' rows in the flows and their answer to the level page, which
// boot's tables name.
#pragma once

#include "base/task.h"

namespace purlwick {
class GameRegistry;
struct HomeFacts;
struct JourneyCompleteFacts;
struct WinScreenFacts;
struct WinSettlementFacts;
struct WonLevel;
}  // namespace purlwick

namespace purlwick::features::activities {

// Their panels, the platform's count of finished daily challenges and the refresh of their home entrances
// (`ActivityHooks`). Their save files and logics are rows of boot's tables of managers and logics.
void Register(GameRegistry& game);

// The timed activities that may start by now do; their automatic popups join with their panels.
void StartOnWinScreen(const WinScreenFacts& screen);
void StartOnHome(const HomeFacts& home);
// Each running activity queues its automatic popup, which the queue shows by its priority.
void QueueGuidesOnWinScreen(const WinScreenFacts& screen);
void QueueGuidesOnJourneyWin(const JourneyCompleteFacts& panel);
void QueueGuidesOnHome(const HomeFacts& home);

void StreakOnWin(WonLevel& win);
Task<> StreakSettlement(WinSettlementFacts win);
void OnPageCreated();

}  // namespace purlwick::features::activities
