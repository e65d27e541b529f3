/*
 * Tests a progress report, a span of loosely typed arguments, against the sub-kind and parameter
 * stored in one mission. Each judge first pulls typed values out of the span through the two
 * readers below, which turn a short span or a wrong type into a fallback, and then switches on
 * `checkType`. A report that does not fit therefore ends as a plain false and not as an error. The
 * judges hold no fields, so a verdict depends on the mission, the arguments and the present state
 * of the objects they point to. `MakeMissionCheckers` ties the judges to their mission types.
 */
#include "features/missions/model/mission_checkers.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "puzzle/rules/level_config.h"
#include "puzzle/rules/occupants.h"
#include "puzzle/rules/piece_model.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {
namespace {

// Reads a pointer argument. A missing index, another stored type and a stored null all give the
// fallback, so callers need a single null test. The match is on the exact type: a reader asking
// for `const PieceModel*` does not find a `const CatModel*`.
template <class T>
T Arg(MissionArgs args, size_t index, T fallback) {
  if (index >= args.size()) return fallback;
  const T* value = std::get_if<T>(&args[index]);
  return value && *value ? *value : fallback;
}

// Reads a number or enum. Unlike `Arg` it keeps a stored zero, which is a real value here: with a
// fallback of -1, a report of 0 stays 0. The constraint keeps pointers out, since for them a
// stored null must count as absent.
template <class T>
  requires(!std::is_pointer_v<T>)
T Value(MissionArgs args, size_t index, T fallback) {
  if (index >= args.size()) return fallback;
  const T* value = std::get_if<T>(&args[index]);
  return value ? *value : fallback;
}

}  // namespace

const CompleteLevelConfig* LevelCompleteChecker::ArgsToCompleteLevelConfig(MissionArgs args) {
  return Arg<const CompleteLevelConfig*>(args, 0, nullptr);
}

// Adds the uses of four boosters, so using the same one twice weighs as much as using two
// different ones.
int LevelCompleteChecker::GetUsedBoosterCount(const CompleteLevelConfig& level) {
  return level.UseMagCount + level.UseClawCount + level.UseShrUsedCount + level.UseLightCount;
}

// Only the ropes and colour floor cases and the plain win ignore `checkParams`; the others use it
// as an inclusive bound. A report without a level counts for none of them, not even the plain win.
bool LevelCompleteChecker::CheckMission(const MissionSaveData& data, MissionArgs args) const {
  const CompleteLevelConfig* level = ArgsToCompleteLevelConfig(args);
  if (!level) return false;
  const int p = data.checkParams;
  using enum LevelCompleteCheckType;
  switch (static_cast<LevelCompleteCheckType>(data.checkType)) {
    case LevelComplete: return true;
    // An upper bound: with a parameter of 0, a win with 0 boosters counts and a win with 1 does
    // not.
    case NoItemComplete: return CheckLessThanCount(GetUsedBoosterCount(*level), p);
    case TwoItemsComplete: return CheckMoreThanCount(GetUsedBoosterCount(*level), p);
    case HardLevelComplete:
    // Both kinds share one lower bound on difficulty, so the parameter alone sets them apart, and
    // a level harder than asked counts too.
    case SuperLevelComplete: return CheckMoreThanCount(level->Difficulty, p);
    case HaveDispensersLevelComplete: return CheckMoreThanCount(level->DispensersCount, p);
    case HaveArrowPiecesLevelComplete: return CheckMoreThanCount(level->ArrowPiecesCount, p);
    case HaveLayersLevelComplete: return CheckMoreThanCount(level->LayersCount, p);
    case HaveCombinedHolesLevelComplete: return CheckMoreThanCount(level->CombinedHolesCount, p);
    case HaveLockedHolesLevelComplete: return CheckMoreThanCount(level->LockedHolesCount, p);
    case HaveStarLevelComplete: return CheckMoreThanCount(level->StarPieceCount, p);
    case HaveIceLevelComplete: return CheckMoreThanCount(level->IcePieceCount, p);
    case HaveStoneLevelComplete: return CheckMoreThanCount(level->StonePieceCount, p);
    case HaveCreatPieceLevelComplete: return CheckMoreThanCount(level->CreatPieceCount, p);
    case HaveGatesPieceLevelComplete: return CheckMoreThanCount(level->GatesPieceCount, p);
    case HaveRopesComplete: return level->HasRopes;
    case HaveColorFloorComplete: return level->HasColorFloor;
    case HaveMysteryPieceLevelComplete: return CheckMoreThanCount(level->MysteryPieceCount, p);
    case CleanNineColorLevelComplete: return CheckMoreThanCount(level->CatColorCount, p);
  }
  // Reached by a `checkType` that the enum does not name, such as 11. The mission then gets no
  // progress, and its id goes to the log.
  DebugUtility::Log(
      Format("未定义的任务类型 触发类型 LevelCompleteChecker 检测类型{0} ID {1}", data.checkType, data.id));
  return false;
}

const PieceModel* CleanBlockChecker::ArgsToPieceModel(MissionArgs args) {
  return Arg<const PieceModel*>(args, 0, nullptr);
}

// Here `checkParams` is not an amount but picks the trait to look for. Cases 3 and 7 ask about the
// piece's past, the others about its state at the moment of the report. An unlisted number is
// logged and refused.
bool CleanBlockChecker::IsCleanSpecialBlock(const MissionSaveData& data, const PieceModel& piece) {
  switch (data.checkParams) {
    case 1: return piece.Constraint() != MovementConstraint::None;
    case 2: return piece.HasInnerLayer();
    case 3: return piece.HasEverBeenCombined();
    case 4: return piece.HasStar();
    case 5: return piece.HasIce();
    case 6: return piece.HasCatGates();
    case 7: return piece.HasEverBeenMystery();
    default: DebugUtility::Log(Format("未定义的Block类型 {0}", data.checkParams)); return false;
  }
}

bool CleanBlockChecker::CheckMission(const MissionSaveData& data, MissionArgs args) const {
  const PieceModel* piece = ArgsToPieceModel(args);
  if (!piece) return false;
  using enum CleanBlockCheckerType;
  switch (static_cast<CleanBlockCheckerType>(data.checkType)) {
    case CleanKindBlock: return piece->IsSquareShape();
    // An exact match, not a minimum: a parameter of 4 refuses a piece of area 5.
    case CleanAreaBlock: return piece->Area() == data.checkParams;
    case CleanSpecialBlock: return IsCleanSpecialBlock(data, *piece);
    case CleanColorBlock: return static_cast<int>(piece->Color()) == data.checkParams;
  }
  DebugUtility::Log(
      Format("未定义的任务类型 触发类型 CleanBlockChecker 检测类型{0} ID {1}", data.checkType, data.id));
  return false;
}

const CatModel* CleanCatBlockChecker::ArgsToCatModel(MissionArgs args) {
  return Arg<const CatModel*>(args, 0, nullptr);
}

int CleanCatBlockChecker::ArgsToInt(MissionArgs args) { return Value<int>(args, 0, -1); }

bool CleanCatBlockChecker::CheckCleanSpecialCat(const MissionSaveData& data, const CatModel& cat) {
  switch (data.checkParams) {
    case 1: return cat.HasKey();
    case 2: return cat.HasStar();
    case 3: return cat.HasHand();
    case 4: return cat.HasScissors();
    default: DebugUtility::Log(Format("出现了为定义的特殊小球 {0}", data.checkParams)); return false;
  }
}

// The first argument may be a cat or a number, and both readings fit the same report type. A
// report with a number leaves `cat` null, which fails the three cat cases; a report with a cat
// reads as -1 in the number case.
bool CleanCatBlockChecker::CheckMission(const MissionSaveData& data, MissionArgs args) const {
  const CatModel* cat = ArgsToCatModel(args);
  using enum CleanCatType;
  switch (static_cast<CleanCatType>(data.checkType)) {
    case CleanColorCat: return cat && static_cast<int>(cat->Color()) == data.checkParams;
    case CleanSpecialCat: return cat && CheckCleanSpecialCat(data, *cat);
    // With a parameter of 3, a report of 3 or more counts. The -1 fallback stays below any
    // parameter of 0 or more.
    case CleanMutCat: return ArgsToInt(args) >= data.checkParams;
    case CleanCat: return cat != nullptr;
  }
  return false;
}

// Needs the piece and the cat together, and the piece must still have its lock when the judge
// runs. A report sent after the lock is gone does not count.
bool UnlockObstaclesChecker::CheckUnlockObstaclesKey(MissionArgs args) {
  const PieceModel* piece = Arg<const PieceModel*>(args, 0, nullptr);
  return args.size() >= 2 && piece && Arg<const CatModel*>(args, 1, nullptr) && piece->HasLock();
}

// The ice must still be on the piece when the report is judged.
bool UnlockObstaclesChecker::CheckUnlockObstaclesIce(MissionArgs args) {
  const PieceModel* piece = Arg<const PieceModel*>(args, 0, nullptr);
  return piece && piece->HasIce();
}

bool UnlockObstaclesChecker::CheckUnlockObstaclesCreat(MissionArgs args) {
  const PieceModel* piece = Arg<const PieceModel*>(args, 0, nullptr);
  return piece && piece->IsCratePiece();
}

bool UnlockObstaclesChecker::CheckUnlockObstaclesRope(MissionArgs args) {
  const RopeModel* rope = Arg<const RopeModel*>(args, 0, nullptr);
  // Counts once the rope has lost something: with an initial count of 3, a remaining 3 is refused
  // and a remaining 2 passes. The report has to follow the change in the count.
  return args.size() >= 2 && rope && Arg<const CatModel*>(args, 1, nullptr) &&
         rope->RemainingCount() != rope->InitialCount();
}

bool UnlockObstaclesChecker::CheckUnlockObstaclesMystery(MissionArgs args) {
  const PieceModel* piece = Arg<const PieceModel*>(args, 0, nullptr);
  // Asks about the past, so a piece that has already been revealed still counts.
  return piece && piece->HasEverBeenMystery();
}

bool UnlockObstaclesChecker::CheckMission(const MissionSaveData& data, MissionArgs args) const {
  if (args.empty()) return false;
  using enum UnlockObstaclesType;
  switch (static_cast<UnlockObstaclesType>(data.checkType)) {
    case UnlockObstaclesKey: return CheckUnlockObstaclesKey(args);
    case UnlockObstaclesIce: return CheckUnlockObstaclesIce(args);
    case UnlockObstaclesCreat: return CheckUnlockObstaclesCreat(args);
    case UnlockObstaclesRope: return CheckUnlockObstaclesRope(args);
    case UnlockObstaclesMystery: return CheckUnlockObstaclesMystery(args);
  }
  return false;
}

PurlwickToolKind UseItemChecker::GetToolKind(MissionArgs args) {
  return Value<PurlwickToolKind>(args, 0, PurlwickToolKind::None);
}

// A report without an area reads as 0 cells, which fails a minimum of 1 or more.
int UseItemChecker::GetAreaCount(MissionArgs args) { return Value<int>(args, 1, 0); }

bool UseItemChecker::CheckMission(const MissionSaveData& data, MissionArgs args) const {
  const PurlwickToolKind kind = GetToolKind(args);
  const int cells = GetAreaCount(args);
  using enum UseItemType;
  switch (static_cast<UseItemType>(data.checkType)) {
    case UsePropItem: return static_cast<int>(kind) == data.checkParams;
    // The tool and the area must both fit: with a parameter of 6, a magnet over 6 cells counts,
    // while one over 5 cells or another tool over 9 does not.
    case UseConditionMag: return kind == PurlwickToolKind::Magnet && cells >= data.checkParams;
    case UseConditionGun: return kind == PurlwickToolKind::Shrinker && cells >= data.checkParams;
  }
  DebugUtility::Log(
      Format("未定义的任务类型 触发类型 UseItemChecker 检测类型{0} ID {1}", data.checkType, data.id));
  return false;
}

// The caller owns the judges through the map. A new mission type needs its entry here, or a lookup
// finds no judge for it.
MissionCheckers MakeMissionCheckers() {
  MissionCheckers checkers;
  checkers[MissionType::MainLevelComplete] = std::make_unique<LevelCompleteChecker>();
  checkers[MissionType::CleanBlock] = std::make_unique<CleanBlockChecker>();
  checkers[MissionType::JourneyLevelComplete] = std::make_unique<JourneyLevelCompleteChecker>();
  checkers[MissionType::CleanCat] = std::make_unique<CleanCatBlockChecker>();
  checkers[MissionType::PlayJourney] = std::make_unique<PlayJourneyChecker>();
  checkers[MissionType::OtherDailyMission] = std::make_unique<OtherDailyMissionChecker>();
  checkers[MissionType::WatchRewardAd] = std::make_unique<WatchRewardAdChecker>();
  checkers[MissionType::UseItem] = std::make_unique<UseItemChecker>();
  checkers[MissionType::UnlockObstacles] = std::make_unique<UnlockObstaclesChecker>();
  checkers[MissionType::OpenShop] = std::make_unique<OpenShopChecker>();
  checkers[MissionType::PlaySpin] = std::make_unique<PlaySpinChecker>();
  return checkers;
}

}  // namespace purlwick
