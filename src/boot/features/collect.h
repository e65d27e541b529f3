// The collect event's rows in the flows and its answers to the level page, which boot's tables name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/math.h"

namespace purlwick {
class AssetScope;
class CatModel;
class GameRegistry;
class HudCollectBar;
class MvpLevelRuntime;
class Node;
struct HomeFacts;
struct JourneyCompleteFacts;
struct LevelEntryFacts;
struct WinScreenFacts;
struct WonLevel;
}  // namespace purlwick

namespace purlwick::features::collect {

// Its panels, `CollectHooks`, home's download mark of its content and the settings' question on quitting a
// level with chips. Its save file and logic are rows of boot's tables of managers and logics.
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

// The HUD's chip counter, on each of its collect bar nodes.
std::unique_ptr<HudCollectBar> MakeChipBar(Node& node, AssetScope* scope);
void InitializeLevel(MvpLevelRuntime& runtime, bool can_initialize, bool element_guide);
bool TryAddConsumed(MvpLevelRuntime& runtime, const CatModel& cat);
void PlayFly(const MvpLevelRuntime& runtime, std::optional<Vec2> start, std::function<void()> on_arrived);
void ForgetLastSettlement();

}  // namespace purlwick::features::collect
