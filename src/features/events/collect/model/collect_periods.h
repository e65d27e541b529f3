// The collect event's calendar. A period lasts three days from the moment it starts and has the theme of its
// number (cake, brush, hat, jigsaw, in turn). The period check starts the first period once the switch is on,
// the player has reached the unlock level and the content is ready, and rolls an ended period over to the
// next, which starts at that moment. Under the endless rule a period whose stages are all paid goes on with
// endless chests; under the legacy rule it is done. A period started before these rules were saved is
// repaired into a seven-day period that ends at a local midnight, with a legacy stage list.
#pragma once

#include <array>
#include <cstdint>

#include "features/events/collect/model/collect_record.h"
#include "puzzle/rules/collect_timer.h"

namespace purlwick {

enum class CollectPeriodActivationDecision : int {
  KeepCurrent = 0,
  WaitForResources = 1,
  StartInitial = 2,
  StartNext = 3
};

struct CollectPeriodTransition {
  int ActIndex = 0;
  int64_t StartTime = 0;
  int PeriodDays = 0;
  int LifecycleVersion = 0;
};

struct CollectLifecyclePolicy {
  static constexpr int64_t SecondsPerDay = 86400;
  static int64_t GetEndTime(int64_t start_time, int period_days, int lifecycle_version);
  static CollectPeriodActivationDecision ResolveActivation(bool has_started, bool is_expired,
                                                           bool resources_ready);
  static CollectPeriodTransition CreateInitialPeriod(int current_act_index, int64_t now);
  static CollectPeriodTransition CreateNextPeriod(int current_act_index, int64_t now);
  static CollectPeriodTransition CreatePeriod(int act_index, int64_t start_time);
};

namespace collect {

// The themes in the order the periods take them.
inline constexpr std::array<CollectChipType, 4> CollectChipTypeList{
    CollectChipType::CAKE, CollectChipType::BRUSH, CollectChipType::HAT, CollectChipType::JIGSAW};

// The record's period length, or for an old save without one 3 before any period and 7 for a running one.
int GetPeriodDays(const CollectData& data);
int64_t GetEndTime(const CollectData& data);
// The period has an end and the clock has reached it.
bool IsTimeOver(const CollectData& data);
CollectLevelTimerMode PeriodCollectTimerMode(const CollectData& data);

// Availability. With the switch on the event is available; with it off, a started period stays available
// until it ends.
bool IsCurrentPeriodAvailable(const CollectData& data);
bool IsLevelEnough();
bool IsActAvailable(const CollectData& data);
bool NeedWelcome(const CollectData& data);
// Whether home shows the entrance, revealing it for good (and saving) once the player reaches the level.
bool IsShowActEntrence(const CollectState& state);

// Whether the period runs under the endless rule (endless chests after the stages) rather than the legacy
// one.
bool IsEndlessRuleEnabled(const CollectData& data);
// Whether the stages are behind: IsEndless under the endless rule, IsAllDone under the legacy one.
bool IsEndless(const CollectData& data, CollectLegacyStages& legacy);
bool IsAllDone(const CollectData& data, CollectLegacyStages& legacy);

CollectChipType GetChipType(int period_index);
// The theme of the period after this one.
CollectChipType GetNextChipType(const CollectData& data);
// The chips a new level carries: none until the running period's welcome was shown, and none once it is
// done or over.
CollectChipType GetLevelChipType(const CollectData& data, CollectLegacyStages& legacy);
// The theme the entrance and the popups show: the next one when this period is done.
CollectChipType GetEntryChipType(const CollectData& data, CollectLegacyStages& legacy);

// Repairs; each returns whether it changed the record, and the caller saves.
bool MarkWelcome(CollectData& data);
bool EnsureFirstUnlockTime(CollectData& data);
bool EnsurePeriodDays(CollectData& data);
bool EnsureStartedPeriodCompatibilityData(CollectData& data, CollectLegacyStages& legacy);

// The period check: starts the first period, or rolls an ended one over. Does nothing while a settlement of
// an ended period waits to be shown, or while the switch is off.
void CheckActive(const CollectState& state, bool resources_ready_for_new_period,
                 CollectChipType level_chip_type);
void StartAct(const CollectState& state);
void CheckPeriod(const CollectState& state);
// Writes a new period into the record with its frozen stage and chest lists; the caller saves.
void BeginNewPeriod(const CollectState& state, const CollectPeriodTransition& period);
void ResetPeriod(CollectData& data, CollectRun& run);

}  // namespace collect
}  // namespace purlwick
