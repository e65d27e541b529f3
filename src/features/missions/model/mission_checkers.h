// The judges that decide whether a progress report counts for one mission of the day. Each mission's own
// sub-kind (`checkType`) and parameter (`checkParams`) decide; the report's arguments are told apart by type.
// Stateless: the data manager makes one of each at load.
#pragma once

#include <map>
#include <memory>

#include "features/missions/model/daily_mission_save_data.h"
#include "player/mission_progress.h"

namespace purlwick {

// A judge only answers yes or no; it gets the mission as const and leaves adding the progress to
// its caller.
class IDailyMissionChecker {
 public:
  // Needed because the map deletes the judges through pointers to this base.
  virtual ~IDailyMissionChecker() = default;
  // Has to accept any argument list, including an empty one or one of unexpected types, and answer
  // false when its sub-kind cannot use it.
  virtual bool CheckMission(const MissionSaveData& data, MissionArgs args) const = 0;
};

// The numbers are matched with `checkType` by a cast, so renumbering an entry changes what
// existing mission data asks for. 11 is not in use and is refused as undefined.
enum class LevelCompleteCheckType : int {
  LevelComplete = 1,
  NoItemComplete = 2,
  TwoItemsComplete = 3,
  HardLevelComplete = 4,
  SuperLevelComplete = 5,
  HaveDispensersLevelComplete = 6,
  HaveArrowPiecesLevelComplete = 7,
  HaveLayersLevelComplete = 8,
  HaveCombinedHolesLevelComplete = 9,
  HaveLockedHolesLevelComplete = 10,
  HaveStarLevelComplete = 12,
  HaveIceLevelComplete = 13,
  HaveStoneLevelComplete = 14,
  HaveCreatPieceLevelComplete = 15,
  HaveGatesPieceLevelComplete = 16,
  HaveRopesComplete = 17,
  HaveColorFloorComplete = 18,
  HaveMysteryPieceLevelComplete = 19,
  CleanNineColorLevelComplete = 20,
};
// The area and colour kinds compare `checkParams` for equality, the special kind uses it to choose
// a trait, and the square kind ignores it.
enum class CleanBlockCheckerType : int {
  CleanKindBlock = 1,
  CleanAreaBlock = 2,
  CleanSpecialBlock = 3,
  CleanColorBlock = 4
};
// The third kind reads a number from the report; the other three need a cat.
enum class CleanCatType : int { CleanColorCat = 1, CleanSpecialCat = 2, CleanMutCat = 3, CleanCat = 4 };
// Picks the obstacle test; `checkParams` plays no part in these missions.
enum class UnlockObstaclesType : int {
  UnlockObstaclesKey = 1,
  UnlockObstaclesIce = 2,
  UnlockObstaclesCreat = 3,
  UnlockObstaclesRope = 4,
  UnlockObstaclesMystery = 5,
};

// Every report of its type counts.
class AlwaysCountsChecker final : public IDailyMissionChecker {
 public:
  // Ignores both arguments, so a report with an empty argument list counts as well.
  bool CheckMission(const MissionSaveData&, MissionArgs) const override { return true; }
};
using JourneyLevelCompleteChecker = AlwaysCountsChecker;
using PlayJourneyChecker = AlwaysCountsChecker;
using OtherDailyMissionChecker = AlwaysCountsChecker;
using WatchRewardAdChecker = AlwaysCountsChecker;
using OpenShopChecker = AlwaysCountsChecker;
using PlaySpinChecker = AlwaysCountsChecker;

class LevelCompleteChecker final : public IDailyMissionChecker {
 public:
  bool CheckMission(const MissionSaveData& data, MissionArgs args) const override;
  static const CompleteLevelConfig* ArgsToCompleteLevelConfig(MissionArgs args);
  static int GetUsedBoosterCount(const CompleteLevelConfig& level);
  // Inclusive despite its name: 2 against a target of 2 passes, 3 does not.
  static bool CheckLessThanCount(int current, int target) { return target >= current; }
  // Inclusive too: 2 against a target of 2 passes, 1 does not.
  static bool CheckMoreThanCount(int current, int target) { return current >= target; }
};

class CleanBlockChecker final : public IDailyMissionChecker {
 public:
  bool CheckMission(const MissionSaveData& data, MissionArgs args) const override;
  static const PieceModel* ArgsToPieceModel(MissionArgs args);
  static bool IsCleanSpecialBlock(const MissionSaveData& data, const PieceModel& piece);
};

class CleanCatBlockChecker final : public IDailyMissionChecker {
 public:
  bool CheckMission(const MissionSaveData& data, MissionArgs args) const override;
  // Null when the report carries a number instead of a cat.
  static const CatModel* ArgsToCatModel(MissionArgs args);
  // -1 when the first argument is not a number.
  static int ArgsToInt(MissionArgs args);
  static bool CheckCleanSpecialCat(const MissionSaveData& data, const CatModel& cat);
};

class UnlockObstaclesChecker final : public IDailyMissionChecker {
 public:
  bool CheckMission(const MissionSaveData& data, MissionArgs args) const override;
  // The key and rope tests need a cat as second argument; the other three look at the piece alone.
  static bool CheckUnlockObstaclesKey(MissionArgs args);
  static bool CheckUnlockObstaclesIce(MissionArgs args);
  static bool CheckUnlockObstaclesCreat(MissionArgs args);
  static bool CheckUnlockObstaclesRope(MissionArgs args);
  static bool CheckUnlockObstaclesMystery(MissionArgs args);
};

class UseItemChecker final : public IDailyMissionChecker {
 public:
  // The first kind accepts a tool whatever its area; the other two fix the tool and use
  // `checkParams` as the least number of cells.
  enum class UseItemType : int { UsePropItem = 1, UseConditionMag = 2, UseConditionGun = 3 };
  bool CheckMission(const MissionSaveData& data, MissionArgs args) const override;
  // Falls back to `None`, which matches neither of the two area kinds.
  static PurlwickToolKind GetToolKind(MissionArgs args);
  static int GetAreaCount(MissionArgs args);
};

using MissionCheckers = std::map<MissionType, std::unique_ptr<IDailyMissionChecker>>;
// One judge for each MissionType.
MissionCheckers MakeMissionCheckers();

}  // namespace purlwick
