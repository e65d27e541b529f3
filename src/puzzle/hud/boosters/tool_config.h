// The catalogue of the four boosters, and the one way to their stock. It keeps nothing itself: counts are
// in the inventory and the introductions that were seen are in the level record.
#pragma once

#include <span>
#include <string>

#include "player/user_prop_data_manager.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

struct PurlwickToolDefinition {
  // The main-line level, from 1, at which it unlocks; 0 for always.
  int UnlockLevel() const;

  PurlwickToolKind Kind;
  int PropId;
  int CoinPrice;
  // Of the constants table.
  const char* UnlockLevelKey;
};

class PurlwickToolConfig {
 public:
  // The Light's count, whatever the inventory holds: it is never spent, bought or granted.
  static constexpr int InfiniteCount = 1 << 20;

  // Null for None.
  static const PurlwickToolDefinition* GetDefinition(PurlwickToolKind kind);
  static std::span<const PurlwickToolDefinition> AllDefinitions();

  static int GetCurrentCount(PurlwickToolKind kind);
  static void AddCount(PurlwickToolKind kind, int delta, const PropSource& source);
  static bool TryConsumeCount(PurlwickToolKind kind, int delta);
  static int GetCoinCount();

  static int GetSavedCurrentLevelOneBased();
  static int GetToolUnlockProgressLevelOneBased() { return GetSavedCurrentLevelOneBased(); }
  // The Light exists only with the four-column bar.
  static bool IsAvailable(PurlwickToolKind kind);
  static bool IsUnlocked(PurlwickToolKind kind, int current_level_one_based);
  static bool IsAllUnlocked();

  static bool HasShownUnlockPresentation(PurlwickToolKind kind);
  // These two save at once, if they changed anything.
  static void MarkUnlockPresentationShown(PurlwickToolKind kind);
  static void MarkUnlockPresentationsShownUpToLevelForDebug(int current_level_one_based);
  static std::string GetUnlockPresentationStorageKey(PurlwickToolKind kind);
};

}  // namespace purlwick
