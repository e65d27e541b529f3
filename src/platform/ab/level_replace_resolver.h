// Swaps one level file for another on the remote service's word, to mend a broken level without a release.
// The A/B text `level_replace` holds entries "[version_][Android|iOS]group_original_replacement", separated
// by ";". Ids are level file ids.
#pragma once

#include <functional>

namespace purlwick {

class LevelReplaceResolver {
 public:
  // Whether a level file of that id exists. Left empty, every file does.
  using IsJsonAvailable = std::function<bool(int)>;

  static bool HasActiveLevelReplaceForCurrentPlayer();
  // The file to load for a configured one; 0 for an id below 1.
  static int ResolveExpectedLoadJson(int local_config_json_level_id,
                                     const IsJsonAvailable& is_available = {});
  // Whether a saved board was built from a file that is now replaced.
  static bool ShouldClearPersistedJson(int local_config_json_level_id, int current_json_level_id,
                                       const IsJsonAvailable& is_available = {});
};

}  // namespace purlwick
