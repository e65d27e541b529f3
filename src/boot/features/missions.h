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

// Their panels, the progress reports of every layer, the services they ask of the screens and the home
// button's refresh on a day change. Their save files and logics are rows of boot's tables of managers and
// logics.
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
