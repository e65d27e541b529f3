/*
 * Finds which file a level is played from, loads and checks it, and names the folders of levels
 * and templates. A displayed level becomes a config level, looping past the last one; that maps to
 * a local file number, which a replacement may override. The loaders read the file, fix its
 * difficulty and build a trial runtime, so a faulty level fails here and not in play. The main
 * line may also swap in the level that introduces an obstacle the player has not been shown. The
 * saved record is kept in step with the replacements.
 */
#include "puzzle/levels/asset_utility.h"

#include <set>

#include "base/debug_utility.h"
#include "engine/packages/package.h"
#include "engine/scene/asset.h"
#include "engine/scene/asset_faults.h"
#include "framework/assets/asset_manager.h"
#include "platform/ab/level_replace_resolver.h"
#include "puzzle/levels/hooks.h"
#include "puzzle/levels/player_standing.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/level_runtime.h"
#include "resource/asset_service_runtime.h"
#include "resource/resource_runtime_bootstrap.h"

namespace purlwick {
namespace {

constexpr char kLoadTag[] = "GetLevelAsset";
constexpr int kLoadPriority = 1000;

int ElementStart(std::string_view element) {
  // Without the tables the start is 0, which the callers take as no start at all.
  const cfg::Tables* tables = standing::Tables();
  return tables ? PurlwickAssetUtility::GetElementLevelStart(tables->TbElementLevel.GetOrDefault(element))
                : 0;
}

std::set<int> ElementStarts() {
  // Sorted and without duplicates; LoopLevel relies on both when it steps over the starts.
  std::set<int> starts;
  if (const cfg::Tables* tables = standing::Tables()) {
    for (const auto& row : tables->TbElementLevel.DataList())
      starts.insert(PurlwickAssetUtility::GetElementLevelStart(&row));
  }
  return starts;
}

// The loop leaves out the levels that introduce something, which are too easy to play twice.
int LoopLevel(int overflow, int total) {
  // Suppose the loop began at 11 with a total of 15 and starts at 12 and 14. Three levels remain,
  // so overflows 0, 1 and 2 give 11, 13 and 15, and 3 gives 11 again.
  constexpr int kFirst = PurlwickAssetUtility::DefaultLoopStartLevel;
  // Too few levels to loop over: the last one repeats.
  if (total < kFirst) return total;
  std::set<int> skipped = ElementStarts();
  // Starts outside the loop must go, or they would shorten the cycle and shift the level wrongly.
  std::erase_if(skipped, [total](int start) { return start < kFirst || start > total; });
  const int length = total - kFirst + 1;
  // If every level in the loop introduces something, none is skipped; otherwise the remainder
  // below would divide by zero.
  if (std::ssize(skipped) == length) skipped.clear();

  int level = kFirst + overflow % (length - static_cast<int>(skipped.size()));
  // Ascending order matters: stepping over one start can land on the next, which then has to be
  // stepped over as well.
  for (int start : skipped) {
    if (start <= level) ++level;
  }
  return level;
}

// The file that stands in for a level's own, if any does.
std::optional<int> ReplacementFile(int config_level) {
  // Compares the local number with the resolved one; an equal or non-positive result means no
  // replacement.
  const int local = PurlwickAssetUtility::GetLocalConfigJsonLevelId(config_level);
  const int file = PurlwickAssetUtility::ResolveExpectedJsonLevelId(local);
  return file > 0 && file != local ? std::optional(file) : std::nullopt;
}

// A level's file is read once, into its config, so it goes with a scope of its own rather than staying for
// the rest of the run: three hundred levels later, they would all still be there.
void LoadText(Owner owner, int json_level_id, std::function<void(const TextAsset*)> callback) {
  const std::string folder = PurlwickAssetUtility::GetLevelLoadFolder(json_level_id);
  const std::string name = Format("{0}.json", json_level_id);
  AssetManager& assets = AssetManager::Instance();
  // No scope is made before the service is ready; the load is then tied to the owner alone.
  if (!AssetServiceRuntime::IsReady()) {
    return assets.LoadAsset<TextAsset>(
        owner, folder, name, kLoadPriority,
        [callback = std::move(callback)](std::shared_ptr<TextAsset> asset) { callback(asset.get()); });
  }
  auto scope = AssetServiceRuntime::CreateScope("Level file");
  // Called whether or not the owner is still there, so that the scope always closes.
  assets.LoadAsset<TextAsset>(
      Owner::Forever(), folder, name, kLoadPriority, scope,
      [owner, scope, callback = std::move(callback)](std::shared_ptr<TextAsset> asset) {
        // The close waits for the end of the frame, so the text is still there while the callback
        // reads it. The callback gets a bare pointer and must not keep it.
        AssetServiceRuntime::CloseScopeAfterCurrentFrame(scope);
        if (owner) callback(asset.get());
      });
}

// A file that was delivered and does not read is its content's fault, which a download may have brought.
void ReportFault(const std::string& path, const std::exception& error) {
  AssetFaults().EmitGuarded(AssetServiceRuntime::ToAddress(path).Value(), error.what());
}

MvpLevelConfig ReadLevel(const TextAsset& asset) {
  MvpLevelConfig config = MvpLevelLoader::Load(asset.text);
  // Applied to main and journey levels alike, so the bomb timer experiment reaches both.
  MvpBombRules::RefreshConfig(config, AbTestManager::Data()->IsOpenBombTimer());
  return config;
}

struct MainLevelRead {
  LoadedLevel level;
  std::optional<int> guide_level;
};

// On failure the result still carries the file number but no config and no guide level. A missing
// file is only logged, while one that does not read is also reported as a content fault.
MainLevelRead ReadMainLevel(const TextAsset* asset, int config_level, int file) {
  const std::string path = PurlwickAssetUtility::GetPurlwickLevelAsset(file);
  if (!asset) {
    DebugUtility::LogWarning(kLoadTag,
                             Format("Purlwick 关卡资源加载失败：path={0}, levelId={1}, jsonLevelId={2}", path,
                                    config_level, file));
    return {{.json_level_id = file}};
  }
  try {
    const LevelDifficultySnapshot snapshot =
        PurlwickAssetUtility::ResolveDifficultySnapshotForLoad(config_level, file);
    MvpLevelConfig config = DifficultyController::GetLevelConfig(ReadLevel(*asset), snapshot);
    // This builds a rules engine, which finds the faults that the reader does not look for.
    const std::optional<int> guide_level = PurlwickAssetUtility::TryGetElementGuideLevel(config);
    return {{std::move(config), file, snapshot}, guide_level};
  } catch (const std::exception& error) {
    DebugUtility::LogWarning(
        kLoadTag, Format("Purlwick 关卡配置解析失败：path={0}, levelId={1}, jsonLevelId={2}, error={3}", path,
                         config_level, file, error.what()));
    ReportFault(path, error);
    return {{.json_level_id = file}};
  }
}

void LoadMainLevel(Owner owner, int config_level, bool allow_guide,
                   PurlwickAssetUtility::MainLevelCallback callback) {
  // A file number below 1 calls back at once with an empty level, so the callback may run before
  // this function returns.
  const int file = PurlwickAssetUtility::GetJsonLevelId(config_level);
  if (file < 1) return callback({});
  LoadText(owner, file, [=, callback = std::move(callback)](const TextAsset* asset) {
    auto [level, guide_level] = ReadMainLevel(asset, config_level, file);
    // The guide level is loaded with guides switched off, so there is one swap at most, even if
    // that level holds another unshown obstacle. A level that is its own guide is kept as it is.
    if (allow_guide && guide_level && *guide_level != config_level) {
      LoadMainLevel(owner, *guide_level, false, callback);
    } else {
      callback(std::move(level));
    }
  });
}

std::optional<MvpLevelConfig> ReadJourneyLevel(const TextAsset* asset, int file) {
  const std::string path = PurlwickAssetUtility::GetPurlwickLevelAsset(file);
  if (!asset) {
    DebugUtility::LogWarning(
        kLoadTag, Format("Purlwick Journey 关卡资源加载失败：path={0}, jsonLevelId={1}", path, file));
    return std::nullopt;
  }
  try {
    MvpLevelConfig config = ReadLevel(*asset);
    // Journey levels carry no grade, so whatever the file says is cleared.
    config.difficulty = config.levelHardTag = 0;
    // Built only for its checks: a level it cannot be built from throws here and comes back as
    // nullopt.
    const MvpLevelRuntime trial(config);
    return config;
  } catch (const std::exception& error) {
    DebugUtility::LogWarning(
        kLoadTag, Format("Purlwick Journey 关卡配置解析失败：path={0}, jsonLevelId={1}, error={2}", path,
                         file, error.what()));
    ReportFault(path, error);
    return std::nullopt;
  }
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

// --- Ids

int PurlwickAssetUtility::GetDefaultTotalLevels() {
  return DifficultyController::GetCurrentLevelGroupMaxLevel();
}

int PurlwickAssetUtility::GetLevelConfigId(int display_level) {
  // Display levels below 1 count as 1. With a total of 100, level 100 is itself and 101 has an
  // overflow of 0, the first place in the loop. An empty total is logged and the level returned
  // unlooped.
  const int total = GetDefaultTotalLevels();
  const int level = std::max(display_level, 1);
  if (total < 1) {
    DebugUtility::LogWarning("GetLevelConfigId", "Purlwick 当前分组关卡总数配置为空。");
    return level;
  }
  return level <= total ? level : LoopLevel(level - total - 1, total);
}

int PurlwickAssetUtility::GetLocalConfigJsonLevelId(int config_level) {
  return DifficultyController::GetJsonLevelId(config_level);
}

int PurlwickAssetUtility::ResolveExpectedJsonLevelId(int local_json_level_id) {
  // The availability check is passed along, so the resolver can ask whether a file is in the
  // package.
  return LevelReplaceResolver::ResolveExpectedLoadJson(local_json_level_id, IsLevelJsonAvailable);
}

int PurlwickAssetUtility::GetJsonLevelId(int config_level) {
  // 0 stands for no file, and the main loader takes it as a failure.
  if (config_level < 1 || !AssetManager::HasInstance()) return 0;
  return ResolveExpectedJsonLevelId(GetLocalConfigJsonLevelId(config_level));
}

bool PurlwickAssetUtility::IsLevelJsonAvailable(int json_level_id) {
  const Package* package = ResourceRuntimeBootstrap::AppPackage();
  // False until the package has been set up successfully, so an early call cannot vouch for a
  // replacement file.
  if (json_level_id < 1 || !package ||
      ResourceRuntimeBootstrap::State() != ResourceInitializationState::Succeeded) {
    return false;
  }
  try {
    // An address that cannot be formed or looked up throws; that counts as not available.
    return package->Contains(AssetServiceRuntime::ToAddress(GetPurlwickLevelAsset(json_level_id)).Value());
  } catch (const std::exception&) {
    return false;
  }
}

int PurlwickAssetUtility::GetLevelDifficulty(int display_level) {
  const int level = GetLevelConfigId(display_level);
  // With no replacement, 0 is passed, which matches no file and so selects the level's own
  // snapshot. A negative difficulty is raised to 0.
  return std::max(ResolveDifficultySnapshotForLoad(level, ReplacementFile(level).value_or(0)).Difficulty, 0);
}

LevelDifficultySnapshot PurlwickAssetUtility::ResolveDifficultySnapshotForLoad(int config_level,
                                                                               int json_level_id) {
  // An empty optional equals no number, so without a replacement the level's own snapshot is
  // always chosen. The loaded file's snapshot is used only if that file is the current
  // replacement.
  return ReplacementFile(config_level) == json_level_id
             ? DifficultyController::CreateSnapshotForLoadedJson(config_level, json_level_id)
             : DifficultyController::GetLevelDifficultySnapshot(config_level);
}

// --- Elements

std::string_view PurlwickAssetUtility::GetElementName(PurlwickObstaclePresentationKind kind) {
  // Indexed by the value of the kind, so the order must follow the enum: value 8 gives "frozen". A
  // value past the end gives the empty name, as 0 does.
  static constexpr std::string_view kNames[] = {"",       "elevator", "arrow",  "layer", "combine", "lock",
                                                "tower",  "star",     "frozen", "stone", "crates",  "floor",
                                                "secret", "gate",     "rope",   "bomb"};
  const auto index = static_cast<std::size_t>(kind);
  return index < std::size(kNames) ? kNames[index] : "";
}

int PurlwickAssetUtility::GetElementLevelStart(const cfg::Pack::ElementLevel* row) {
  // The start depends on the player's level group, so the same row can give different levels to
  // different players.
  return row ? row->StartLevel(standing::LevelGroup()) : 0;
}

bool PurlwickAssetUtility::IsElementUnlocked(std::string_view element) {
  // No element means nothing to unlock. A named element with a start of 0, or a player without a
  // record, stays locked.
  if (element.empty()) return true;
  const int start = ElementStart(element);
  return start > 0 && standing::Record() && standing::CurrentLevel() >= start;
}

bool PurlwickAssetUtility::IsElementLevelStart(int level) { return ElementStarts().contains(level); }

bool PurlwickAssetUtility::IsElementLevelJson(int json_level_id) {
  // Compares files and not level numbers, so a level sharing its file with an introducing level
  // counts too.
  return json_level_id > 0 && std::ranges::any_of(ElementStarts(), [=](int start) {
           return GetJsonLevelId(start) == json_level_id;
         });
}

bool PurlwickAssetUtility::IsMainLineElementLevelJson(int display_level) {
  // The displayed level goes through the loop and the replacement first, so the file compared is
  // the one that would be played.
  return display_level > 0 && IsElementLevelJson(GetJsonLevelId(GetLevelConfigId(display_level)));
}

std::optional<int> PurlwickAssetUtility::TryGetElementGuideLevel(const MvpLevelConfig& config) {
  // Building the runtime can throw on a faulty config, so callers need to be ready for that, as
  // ReadMainLevel is.
  const auto kind = LevelHooks::Current().first_unshown_obstacle(MvpLevelRuntime(config));
  const int start = kind ? ElementStart(GetElementName(*kind)) : 0;
  return start > 0 ? std::optional(start) : std::nullopt;
}

// --- Loading

void PurlwickAssetUtility::LoadMainLevelAsset(Owner owner, int config_level, MainLevelCallback callback) {
  LoadMainLevel(owner, config_level, true, std::move(callback));
}

void PurlwickAssetUtility::LoadMainLevelAssetWithoutElementGuideReplacement(Owner owner, int config_level,
                                                                            MainLevelCallback callback) {
  LoadMainLevel(owner, config_level, false, std::move(callback));
}

void PurlwickAssetUtility::LoadJourneyLevelAsset(
    Owner owner, int json_level_id, std::function<void(std::optional<MvpLevelConfig>)> callback) {
  // Calls back at once with nothing when there is no valid number or no asset manager. The number
  // is used as it is, with no loop or replacement.
  if (json_level_id < 1 || !AssetManager::HasInstance()) return callback(std::nullopt);
  LoadText(owner, json_level_id, [json_level_id, callback = std::move(callback)](const TextAsset* asset) {
    callback(ReadJourneyLevel(asset, json_level_id));
  });
}

// --- The saved board

bool PurlwickAssetUtility::ShouldClearPersistedBoardForLevel(int display_level, int current_json_level_id) {
  // Without a saved file number or an active replacement there is nothing to compare, and the
  // board stays.
  if (current_json_level_id < 1 || !LevelReplaceResolver::HasActiveLevelReplaceForCurrentPlayer())
    return false;
  return LevelReplaceResolver::ShouldClearPersistedJson(
      GetLocalConfigJsonLevelId(GetLevelConfigId(display_level)), current_json_level_id,
      IsLevelJsonAvailable);
}

void PurlwickAssetUtility::SyncCachedCurrentLevelWithReplaceMap() {
  LevelData* data = standing::Record();
  if (!data || !LevelReplaceResolver::HasActiveLevelReplaceForCurrentPlayer()) return;
  const int level = standing::CurrentLevel();
  // The saved board is checked against the file expected now, and cleared before the grade is
  // renewed.
  const bool cleared = ShouldClearPersistedBoardForLevel(level, data->PurlwickSavedProgressConfigLevel);
  if (cleared) ClearSavedAttempt(*data);

  const int config_level = GetLevelConfigId(level);
  const std::optional<int> replacement = ReplacementFile(config_level);
  // A cleared board goes on even without a replacement, because its old grade may have come from a
  // file no longer used.
  if (!replacement && !cleared) return;
  const bool regraded = ApplyDifficultySnapshotToLevelData(
      *data, ResolveDifficultySnapshotForLoad(config_level, replacement.value_or(0)));
  // Saved once for both changes, and not at all if neither took place.
  if (cleared || regraded) standing::SaveRecord();
}

bool PurlwickAssetUtility::ApplyDifficultySnapshotToLevelData(LevelData& data,
                                                              const LevelDifficultySnapshot& snapshot) {
  // An invalid snapshot never overwrites a stored one, and an equal one returns false, which
  // spares the caller a save.
  if (!snapshot.IsValid() || snapshot == ReadDifficultySnapshot(data)) return false;
  data.PurlwickDifficultySnapshotLevel = snapshot.Level;
  data.PurlwickDifficultySnapshotId = snapshot.Id;
  data.PurlwickDifficultySnapshotDifficulty = snapshot.Difficulty;
  data.PurlwickDifficultySnapshotTimeNoBooster = snapshot.TimeNoBooster;
  data.PurlwickDifficultySnapshotTimeBooster = snapshot.TimeBooster;
  data.PurlwickDifficultySnapshotCompare = snapshot.Compare;
  data.PurlwickDifficultySnapshotAdjust = snapshot.Adjust;
  return true;
}

LevelDifficultySnapshot PurlwickAssetUtility::ReadDifficultySnapshot(const LevelData& data) {
  // Filled by position, so the order must match the snapshot's fields. A field added there has to
  // be added here and in ApplyDifficultySnapshotToLevelData, or comparing the two would go wrong.
  return {data.PurlwickDifficultySnapshotLevel,       data.PurlwickDifficultySnapshotId,
          data.PurlwickDifficultySnapshotDifficulty,  data.PurlwickDifficultySnapshotTimeNoBooster,
          data.PurlwickDifficultySnapshotTimeBooster, data.PurlwickDifficultySnapshotCompare,
          data.PurlwickDifficultySnapshotAdjust};
}

// --- Addresses

std::string PurlwickAssetUtility::GetLevelLoadFolder(int json_level_id) {
  // Each folder is named after its last level. With folders of 100, file 100 lies in 100 and file
  // 101 in 200; numbers below 1 go to the first. The 64-bit type keeps the product from
  // overflowing for very large numbers.
  const int64_t bucket = (std::max(json_level_id, 1) - 1) / LevelFolderSize + 1;
  return Format("{0}/{1}", LevelFolder, bucket * LevelFolderSize);
}

std::string PurlwickAssetUtility::GetPurlwickLevelAsset(int json_level_id) {
  // The full path, with bundle root and extension; the loaders instead pass the folder and the
  // file name separately.
  return Format("Assets/BundleData/{0}/{1}.json", GetLevelLoadFolder(json_level_id), json_level_id);
}

std::string PurlwickAssetUtility::GetLoadFolder(std::string_view name) {
  if (IsOneOf(name, {"HammerItem", "MagnetItem", "ShrinkerItem", "ShrinkerItem01", "ShrinkerItem02",
                     "ShrinkerItem03", "ShrinkerItem04", "Effect_DP_trail01"})) {
    return GameLoadTemplateFolder;
  }
  if (IsOneOf(name, {"ClawTemplate", "ShrinkerTemplate", "ShrinkerPiecePointTemplate",
                     "ShrinkerPieceEffectTemplate", "MagentTemplate"})) {
    return TemplateBoardToolFolder;
  }
  // One exact name and one prefix: any other name starting with Effect_Purlwick_glow goes here
  // without being listed.
  if (name == "Effect_BombCat_glow02" || name.starts_with("Effect_Purlwick_glow")) return UiArtsFolder;
  // Names not listed above fall through to the second table, and from there to the main folder, so
  // an unknown template still gets a path.
  return GetTemplateFolder(name);
}

std::string PurlwickAssetUtility::GetTemplateFolder(std::string_view name) {
  if (IsOneOf(name, {"PieceTemplate", "SegmentView", "CellTemplate", "ObstacleTemplate", "CatTemplate"})) {
    return TemplateBaseFolder;
  }
  if (IsOneOf(name, {"AmazingTemplate", "GoodTemplate", "Effect_inspire_glow01"}))
    return TemplateAmazingFolder;
  return TemplateMainFolder;
}

std::string PurlwickAssetUtility::GetPurlwickTemplateAsset(std::string_view name) {
  return Format("Assets/BundleData/{0}/{1}.template", GetLoadFolder(name), name);
}

}  // namespace purlwick
