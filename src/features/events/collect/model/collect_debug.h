// The developer operations of the collect event, for the debug panel: set the event up one step short of a
// reward, a grand prize or an endless chest, or simulate a won level that reaches one. Each starts a period
// first when none runs (without analytics), saves, and logs the whole state.
#pragma once

#include <string>

#include "features/events/collect/model/collect_record.h"

namespace purlwick::collect {

void DebugLogState(const CollectData& data, const CollectRun& run, CollectLegacyStages& legacy,
                   const std::string& reason);
void DebugResetData(const CollectState& state);
void DebugStartOrRefresh(const CollectState& state);
void DebugShowWelcomeAgain(const CollectState& state);
void DebugSetNearReward(const CollectState& state);
void DebugSetNearGrandPrize(const CollectState& state);
// `chest_id` 1..n picks the chest, 0 keeps the current one.
void DebugSetEndlessChest(const CollectState& state, int chest_id, bool near_reward);
// These return the chips the simulated level carried.
int DebugCompleteEndlessChests(const CollectState& state, int chest_count);
void DebugCompleteLevel(const CollectState& state, int chip);
int DebugCompleteGrandPrizeAndEndlessChest(const CollectState& state);
int DebugCompleteMultiRewardLevel(const CollectState& state, int reward_count);
void DebugMakeCurrentPeriodExpired(const CollectState& state);

void EnsureDebugActStarted(const CollectState& state);
// Puts the period past its stages with the endless chests ahead; false when the chest table is empty.
bool EnsureDebugEndlessState(const CollectState& state);

}  // namespace purlwick::collect
