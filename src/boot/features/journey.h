// The journey's rows in the flows and its answers to home and the level page, which boot's tables name.
#pragma once

#include <memory>

#include "home/screen/home_rows.h"

namespace purlwick {
class AssetScope;
class GameRegistry;
class HudJourneyTimer;
class Node;
struct LevelEntryFacts;
struct MvpLevelConfig;
struct JourneyCompleteFacts;
struct WinScreenFacts;
struct WonLevel;
}  // namespace purlwick

namespace purlwick::features::journey {

// Its panels and the missions' way to its map. Its two save files and its logic are rows of boot's tables of
// managers and logics.
void Register(GameRegistry& game);

void CompleteOnHud(WonLevel& win);
void CheckActive(WonLevel& win);
void RefreshCycles(WonLevel& win);
void QueueTimeTip(LevelEntryFacts& entry);
void QueuePeriodEndOnWinScreen(const WinScreenFacts& screen);
// The win panel's own result task, and the journey's period end and welcome on it.
void QueueResultOnJourneyWin(const JourneyCompleteFacts& panel);
void QueuePeriodEndOnJourneyWin(const JourneyCompleteFacts& panel);
// As home opens: whether the journey has opened to the player, before its entrance is drawn.
void CheckActiveOnHome(const HomeFacts& home);
void QueuePeriodEndOnHome(const HomeFacts& home);
// The story papers a journey level left for home.
void QueueStoryPaper(const HomeFacts& home);

// Home leaves for a journey level through the journey, and holds its refresh back while a map covers it.
bool EnterLevel(int journey_level_id);
bool CoversHome();

// The level page: the file of the journey level to play and its number in the journey, whether its board
// goes without the events' bonus, whether it waits for the time tip, its halfway prompt, a restart, and the
// win panel.
int LevelFile();
int PlayLevel();
bool HoldsBackBonus(const MvpLevelConfig& board);
bool WaitsForTip();
bool HalfwayShown();
void MarkHalfwayShown();
void Restarted();
void OpenWin();
// Its countdown in the HUD.
std::unique_ptr<HudJourneyTimer> MakeTimer(Node& node, AssetScope* scope);

}  // namespace purlwick::features::journey
