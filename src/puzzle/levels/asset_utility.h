// From the level number that the player sees to a board ready to play. A main-line level has four ids:
//
//   display level    the player's number, from 1 and without end
//   config level     its row in the difficulty table; past the table's end, levels loop
//   local file id    the row's Id
//   file (json) id   that, after any remote replacement of the file
//
// An "element" is a kind of obstacle; each has a start level, which introduces it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "puzzle/levels/difficulty_controller.h"
#include "puzzle/rules/obstacle_kinds.h"

namespace purlwick {

struct LevelData;
namespace cfg::Pack {
struct ElementLevel;
}

struct LoadedLevel {
  std::optional<MvpLevelConfig> config;  // Nothing when the load failed.
  int json_level_id = 0;                 // Known even then.
  LevelDifficultySnapshot snapshot;
};

class PurlwickAssetUtility {
 public:
  static constexpr char LevelFolder[] = "Purlwick/Levels";
  static constexpr int LevelFolderSize = 100;
  static constexpr int DefaultLoopStartLevel = 101;
  static constexpr char TemplateFolder[] = "Purlwick/Templates";
  static constexpr char TemplateBaseFolder[] = "Purlwick/Templates/Base";
  static constexpr char TemplateMainFolder[] = "Purlwick/Templates/Main";
  static constexpr char TemplateAmazingFolder[] = "Purlwick/Templates/Amazing";
  static constexpr char TemplateBoardToolFolder[] = "UITemplate/BoardTool";
  static constexpr char UiFolder[] = "UITemplate/GameUI";
  static constexpr char GameLoadTemplateFolder[] = "UITemplate/GameLoadTemplate";
  static constexpr char UiArtsFolder[] = "Purlwick/Effect";

  // Ids.
  static int GetDefaultTotalLevels();
  static int GetLevelConfigId(int display_level);
  static int GetLocalConfigJsonLevelId(int config_level);
  static int ResolveExpectedJsonLevelId(int local_json_level_id);
  // 0 for a level below 1, and before assets can be loaded.
  static int GetJsonLevelId(int config_level);
  static bool IsLevelJsonAvailable(int json_level_id);
  static int GetLevelDifficulty(int display_level);
  static LevelDifficultySnapshot ResolveDifficultySnapshotForLoad(int config_level, int json_level_id);

  // Elements.
  static std::string_view GetElementName(PurlwickObstaclePresentationKind kind);
  // 0 for a null row.
  static int GetElementLevelStart(const cfg::Pack::ElementLevel* row);
  static bool IsElementUnlocked(std::string_view element);
  static bool IsElementLevelStart(int level);
  static bool IsElementLevelJson(int json_level_id);
  static bool IsMainLineElementLevelJson(int display_level);
  // The start level of the first obstacle here that the player has never met. Throws if the rules
  // engine refuses the description.
  static std::optional<int> TryGetElementGuideLevel(const MvpLevelConfig& config);

  // Loading. While its owner lives the callback always comes, once, perhaps during the call; any
  // description that it gets is one the rules engine accepts.
  using MainLevelCallback = std::function<void(LoadedLevel)>;
  // A level holding an obstacle that the player has never met gives way to that obstacle's start level.
  static void LoadMainLevelAsset(Owner owner, int config_level, MainLevelCallback callback);
  static void LoadMainLevelAssetWithoutElementGuideReplacement(Owner owner, int config_level,
                                                               MainLevelCallback callback);
  static void LoadJourneyLevelAsset(Owner owner, int json_level_id,
                                    std::function<void(std::optional<MvpLevelConfig>)> callback);

  // The saved board, when its file has been replaced. Only the Sync saves.
  static bool ShouldClearPersistedBoardForLevel(int display_level, int current_json_level_id);
  static void SyncCachedCurrentLevelWithReplaceMap();
  // True if the record changed.
  static bool ApplyDifficultySnapshotToLevelData(LevelData& data, const LevelDifficultySnapshot& snapshot);
  static LevelDifficultySnapshot ReadDifficultySnapshot(const LevelData& data);

  // Addresses.
  static std::string GetLevelLoadFolder(int json_level_id);
  static std::string GetPurlwickLevelAsset(int json_level_id);
  static std::string GetLoadFolder(std::string_view template_name);
  static std::string GetTemplateFolder(std::string_view template_name);
  static std::string GetPurlwickTemplateAsset(std::string_view template_name);
};

}  // namespace purlwick
