/*
 * Answers which boosters exist, how many the player holds, whether they are unlocked and whether
 * an unlock has been shown. A row of kDefinitions ties a kind to its inventory id and the key of
 * its unlock level; counts, spending and unlocks start from that row. Counts live in the inventory
 * and shown marks in the level record, so no state is kept here.
 */
#include "puzzle/hud/boosters/tool_config.h"

#include <algorithm>

#include "platform/ab/game_ab_data.h"
#include "player/config_helper.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

using enum PurlwickToolKind;
using Levels = UserLevelDataModelManager;

// None has no row, so GetDefinition returns null for it and grants, spending and unlocks refuse
// it.
constexpr PurlwickToolDefinition kDefinitions[] = {
    {Magnet, ResourceIdConfig::PurlwickMagnet, 190, "booster_unlock_magnet"},
    {Claw, ResourceIdConfig::PurlwickClaw, 80, "booster_unlock_claw"},
    {Shrinker, ResourceIdConfig::PurlwickShrinker, 110, "booster_unlock_shrinker"},
    {Light, ResourceIdConfig::PurlwickLight, 70, "hint_booster_level"},
};

UserPropDataManager& Inventory() { return UserPropDataManager::Instance(); }

// True if the record changed.
bool NotePresentation(PurlwickToolKind kind) {
  LevelData* record = Levels::RecordOrNull();
  // A mark already present ends here, so a kind is listed once however often it is shown.
  if (kind == None || !record || PurlwickToolConfig::HasShownUnlockPresentation(kind)) return false;
  record->PurlwickShownUnlockPresentations.push_back(
      PurlwickToolConfig::GetUnlockPresentationStorageKey(kind));
  return true;
}

}  // namespace

int PurlwickToolDefinition::UnlockLevel() const {
  return ConfigHelper::GetConstTabValueByKey(UnlockLevelKey);
}

const PurlwickToolDefinition* PurlwickToolConfig::GetDefinition(PurlwickToolKind kind) {
  const auto found = std::ranges::find(kDefinitions, kind, &PurlwickToolDefinition::Kind);
  // Points into a constant array, so it stays valid for the whole run.
  return found == std::end(kDefinitions) ? nullptr : found;
}

std::span<const PurlwickToolDefinition> PurlwickToolConfig::AllDefinitions() { return kDefinitions; }

int PurlwickToolConfig::GetCurrentCount(PurlwickToolKind kind) {
  const PurlwickToolDefinition* tool = GetDefinition(kind);
  if (!tool) return 0;
  // Light is not counted, even if the inventory has an entry for it.
  return kind == Light ? InfiniteCount : Inventory().GetRemainCount(tool->PropId);
}

void PurlwickToolConfig::AddCount(PurlwickToolKind kind, int delta, const PropSource& source) {
  const PurlwickToolDefinition* tool = GetDefinition(kind);
  if (tool && kind != Light && delta >= 1) Inventory().AddProp(tool->PropId, delta, source);
}

bool PurlwickToolConfig::TryConsumeCount(PurlwickToolKind kind, int delta) {
  const PurlwickToolDefinition* tool = GetDefinition(kind);
  // UseProp does the taking, so it must stay last, after the checks. Light succeeds without
  // touching the inventory; with 4 magnets, asking for 5 fails and leaves 4.
  return tool && delta >= 1 && (kind == Light || Inventory().UseProp(tool->PropId, delta));
}

int PurlwickToolConfig::GetCoinCount() { return Inventory().GetRemainCount(ResourceIdConfig::Coin); }

int PurlwickToolConfig::GetSavedCurrentLevelOneBased() { return Levels::CurrentLevelOrFirst(); }

bool PurlwickToolConfig::IsAvailable(PurlwickToolKind kind) {
  return kind != Light || GameAbData::IsFourColumnBoosterHud();
}

bool PurlwickToolConfig::IsUnlocked(PurlwickToolKind kind, int current_level_one_based) {
  const PurlwickToolDefinition* tool = GetDefinition(kind);
  if (!tool || !IsAvailable(kind)) return false;
  const int unlock_level = tool->UnlockLevel();
  // An unlock level below 1 means no gate. With a level of 5, a player at 4 is refused and one at
  // 5 passes.
  return unlock_level < 1 || current_level_one_based >= unlock_level;
}

bool PurlwickToolConfig::IsAllUnlocked() {
  return std::ranges::all_of(kDefinitions, [](const PurlwickToolDefinition& tool) {
    // IsUnlocked is false for a booster that is not available, so without the first test a hidden
    // Light would keep the answer false.
    return !IsAvailable(tool.Kind) || IsUnlocked(tool.Kind, GetSavedCurrentLevelOneBased());
  });
}

bool PurlwickToolConfig::HasShownUnlockPresentation(PurlwickToolKind kind) {
  const LevelData* record = Levels::RecordOrNull();
  // Without a record the answer is "not shown"; the test must come before the list is read.
  return kind != None && record &&
         std::ranges::count(record->PurlwickShownUnlockPresentations, GetUnlockPresentationStorageKey(kind)) >
             0;
}

void PurlwickToolConfig::MarkUnlockPresentationShown(PurlwickToolKind kind) {
  if (NotePresentation(kind)) Levels::Instance().SaveData();
}

void PurlwickToolConfig::MarkUnlockPresentationsShownUpToLevelForDebug(int current_level_one_based) {
  bool changed = false;
  for (const PurlwickToolDefinition& tool : kDefinitions) {
    // Changes are gathered for one save after the loop. Unlike ||, |= still calls NotePresentation
    // once changed is true, so the later kinds are marked too.
    if (IsUnlocked(tool.Kind, current_level_one_based)) changed |= NotePresentation(tool.Kind);
  }
  if (changed) Levels::Instance().SaveData();
}

std::string PurlwickToolConfig::GetUnlockPresentationStorageKey(PurlwickToolKind kind) {
  // The enum's number is what gets saved, so renumbering the kinds would tie old marks to other
  // boosters.
  return std::to_string(static_cast<int>(kind));
}

}  // namespace purlwick
