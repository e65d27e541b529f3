// The daily missions' and the achievements' rows in the flows and their answer to the level page, which
// boot's tables name.
#pragma once

#include <functional>

#include "settlement/win/win_screen_rows.h"

namespace purlwick {
class GameRegistry;
struct HomeFacts;
struct JourneyCompleteFacts;
struct WonLevel;
}  // namespace purlwick

namespace purlwick::features::missions {

// Their save files, logics, panels, the progress reports of every layer and the services they ask of the
// screens.
void Register(GameRegistry& game);

void RecordAchievements(WonLevel& win);
void ReportWinToMissions(WonLevel& win);
void LevelUpsOnWinScreen(const WinScreenFacts& screen, std::function<void()> done);
void LevelUpsOnJourneyWin(const JourneyCompleteFacts& panel, std::function<void()> done);
void RefreshWinScreenItem(const WinScreenFacts& screen);
void QueueTip(const WinScreenFacts& screen);
WinScreenDetour UnlockContinue();
void QueueAchievementsOnHome(const HomeFacts& home);

void OnGameplayStarted(bool fresh);

}  // namespace purlwick::features::missions
