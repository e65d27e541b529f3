// The cup's rows in the flows and its answer to the level page, which boot's tables name.
#pragma once

#include "base/task.h"

namespace purlwick {
class GameRegistry;
struct HomeFacts;
struct JourneyCompleteFacts;
struct LevelEntryFacts;
struct MvpLevelConfig;
struct WinScreenFacts;
struct WinSettlementFacts;
struct WonLevel;
}  // namespace purlwick

namespace purlwick::features::cup {

// Its panels and `CupHooks`: home's state, the avatars and which levels hold cup cats. Its save file and
// logic are rows of boot's tables of managers and logics.
void Register(GameRegistry& game);

// Whether the journey level played had its three stars already, read before the win gives them.
void NoteCrownBeforeWin(WonLevel& win);
void CountCatsEaten(WonLevel& win);
Task<> RankUpSettlement(WinSettlementFacts win);
void QueueLeagueTipsAndHelp(LevelEntryFacts& entry);
void ShowEarnedCats(const WinScreenFacts& screen);
void QueueRewardOnWinScreen(const WinScreenFacts& screen);
void QueueRewardOnAlternativePage(const WinScreenFacts& screen);
void CheckActiveOnJourneyWin(const JourneyCompleteFacts& panel);
void CheckActiveOnHome(const HomeFacts& home);
// The entrance brings the opponents' scores up to now as home makes it, and starts its log of waiting states
// afresh.
void ShowEntranceOnHome(const HomeFacts& home);
void QueueNextPeriod(const HomeFacts& home);

void PrepareBoard(MvpLevelConfig& board, bool clear, bool hold_back);

}  // namespace purlwick::features::cup
