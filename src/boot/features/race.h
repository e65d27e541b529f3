// The race's rows in the flows, which boot's tables name.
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

namespace purlwick::features::race {

// Its panels and `RaceHooks`: home's state and the avatars. Its save file and logic are rows of boot's tables
// of managers and logics.
void Register(GameRegistry& game);

void OnWin(WonLevel& win);
Task<> RaceSettlement(WinSettlementFacts win);
void StartIfArmed();
void QueueWelcomeOnWinScreen(const WinScreenFacts& screen);
// The standings strip beside the level button, for as long as it asks.
void QueueStandingsTip(const WinScreenFacts& screen);
float HideTip(const WinScreenFacts& screen);
void CheckActiveOnJourneyWin(const JourneyCompleteFacts& panel);
// The standings strip beside the journey's win panel's Continue.
void QueueJourneyWinStrip(const JourneyCompleteFacts& panel);
float HideJourneyWinStrip(const JourneyCompleteFacts& panel);
void CheckActiveOnHome(const HomeFacts& home);
void QueueSettlementAndWelcome(const HomeFacts& home);

}  // namespace purlwick::features::race
