// The collect event's rows in the flows and its answers to the level page, which boot's tables name.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/math.h"

namespace purlwick {
class CatModel;
class GameRegistry;
class MvpLevelRuntime;
struct HomeFacts;
struct JourneyCompleteFacts;
struct LevelEntryFacts;
struct WinScreenFacts;
struct WonLevel;
}  // namespace purlwick

namespace purlwick::features::collect {

// Its save file, logic, panels and the answers it gives the HUD and the settings.
void Register(GameRegistry& game);

void OnWin(WonLevel& win);
void ReportCollectAll(WonLevel& win);
void QueueLevelEntryTips(LevelEntryFacts& entry);
void ShowEarnedChips(const WinScreenFacts& screen);
void SettleRewards(const WinScreenFacts& screen, std::function<void()> done);
void QueueWinScreenWelcome(const WinScreenFacts& screen);
void SettleJourneyRewards(const JourneyCompleteFacts& panel, std::function<void()> done);
void QueueJourneyWinWelcome(const JourneyCompleteFacts& panel);
// The chips the last settlement brought, for the journey's win panel: false when the event is not there.
bool EarnedChips(std::string& icon, int& count);
void QueueHomeWelcome(const HomeFacts& home);

void InitializeLevel(MvpLevelRuntime& runtime, bool can_initialize, bool element_guide);
bool TryAddConsumed(MvpLevelRuntime& runtime, const CatModel& cat);
void PlayFly(const MvpLevelRuntime& runtime, std::optional<Vec2> start, std::function<void()> on_arrived);
void ForgetLastSettlement();

}  // namespace purlwick::features::collect
