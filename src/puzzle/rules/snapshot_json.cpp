/*
 * Saves a level config as JSON text and reads it back. Write and Read are a recursive pair that
 * choose by type: a type with a field list goes field by field, a vector of such types item by
 * item, and other values go to the general ToJson and ReadJson. Both use the same field lists, so
 * a field added to a list is written and read alike.
 */
#include "puzzle/rules/snapshot_json.h"

#include <cmath>

#include "base/record.h"

namespace purlwick {
namespace {

// The field lists are kept here, not in the records, because a saved board spells its cells in a way
// of its own that the general record writer does not know.
template <class T>
struct Layout {};

// Each use specialises Layout for one type. A type left out keeps the empty Layout, is no Record,
// and falls through to the general conversion.
#define SNAPSHOT_LAYOUT(Type, ...)     \
  template <>                          \
  struct Layout<Type> {                \
    PURLWICK_FIELDS(Type, __VA_ARGS__) \
  }

SNAPSHOT_LAYOUT(Cell, x, y);
SNAPSHOT_LAYOUT(MvpCatGateConfig, localPosition, directions);
SNAPSHOT_LAYOUT(MvpPieceConfig, id, pieceBehavior, color, catsRequired, iceCount, hasInnerLayer,
                innerLayerColor, innerLayerCatsRequired, orientationConstraint, footprint, position, hasStar,
                hasLock, numberOfKeysRequired, lockColor, isObstacle, crateCatsNeededToOpen,
                outerConsumedCats, innerConsumedCats, keysProgress, iceProgress, crateHitProgress,
                mysteryCount, catGates);
SNAPSHOT_LAYOUT(MvpCombinedGroupConfig, groupId, pieceIds, sourceToken);
SNAPSHOT_LAYOUT(MvpCatConfig, id, angrySeconds, angryRemainingSeconds, color, position, hasStar, hasKey,
                keyColor, hasHand, hasScissors, scissorsColor, fennowCupType, isPinata, collectChipType);
SNAPSHOT_LAYOUT(MvpObstacleConfig, position);
SNAPSHOT_LAYOUT(MvpDispenserConfig, position, dispenserType, facing, cats);
SNAPSHOT_LAYOUT(MvpColoredFloorConfig, position, color);
SNAPSHOT_LAYOUT(MvpRopeConfig, cells, color, count);
SNAPSHOT_LAYOUT(MvpBarricadeConfig, position, direction, count);
SNAPSHOT_LAYOUT(MvpLevelConfig, duration, width, height, difficulty, levelHardTag, levelAdjustRemovedPieceId,
                mapHole, collectChipType, collectChipNum, collectChipAssignedCount,
                collectChipDurationSeconds, collectTimerMode, collectTimerTotalSeconds,
                collectTimerRemainingSeconds, collectTimerTimedOut, fennowCupCatTotalCount, fennowCupCatNum,
                fennowCupType, deadGameCheckConclusive, collectChipPositions, pieces, combinedGroups, cats,
                obstacles, dispensers, emptyCells, pieceLockBlankCells, unlockedPieceLockCells, blackCells,
                coloredInGameObstacles, ropes, barricades);

#undef SNAPSHOT_LAYOUT

// Types without a value_type simply fail this test, and so does std::string, since char has no
// field list.
template <class T>
concept RecordList = Record<Layout<typename T::value_type>>;

// The leading double makes each product a double, so large coordinates cannot overflow int. For
// (3,4) the result is 5.
float Magnitude(Cell cell) {
  return static_cast<float>(std::sqrt(double{1} * cell.x * cell.x + double{1} * cell.y * cell.y));
}

template <class T>
Json Write(const T& value) {
  if constexpr (Record<Layout<T>>) {
    Json object = Json::Object();
    Layout<T>::Fields(
        [&](const char* name, auto member) { object.Members().push_back({name, Write(value.*member)}); });
    // Derived from x and y, and not in Cell's field list, so Read passes over it.
    if constexpr (std::same_as<T, Cell>) object.Set("magnitude", Magnitude(value));
    return object;
  } else if constexpr (RecordList<T>) {
    Json array = Json::Array();
    for (const auto& item : value) array.Append(Write(item));
    return array;
  } else {
    return ToJson(value);
  }
}

// A field missing from the JSON keeps the value it has, and unknown names are ignored. On a
// failure, each enclosing record adds its field name to the same error as it passes outwards, so
// the message can tell where the bad value was.
template <class T>
void Read(const Json& json, T& value) {
  if constexpr (Record<Layout<T>>) {
    if (!json.IsObject()) throw JsonError("expected an object");
    Layout<T>::Fields([&](const char* name, auto member) {
      try {
        if (const Json* field = json.Find(name)) Read(*field, value.*member);
      } catch (JsonError& error) {
        error.Within(name);
        throw;
      }
    });
  } else if constexpr (RecordList<T>) {
    // A null list adds nothing, whereas null in place of a record is an error. Items are appended,
    // so the target list should start empty.
    if (json.IsNull()) return;
    for (const Json& item : json.Items()) Read(item, value.emplace_back());
  } else if constexpr (std::same_as<T, float>) {
    value = json.AsFloat();
    if (!std::isfinite(value)) throw JsonError("out of range");
  } else {
    ReadJson(json, value);
  }
}

}  // namespace

std::string WriteSnapshotJson(const MvpLevelConfig& config) { return Write(config).Dump(); }

MvpLevelConfig ReadSnapshotJson(std::string_view text) {
  MvpLevelConfig config;
  try {
    Read(Json::Parse(text), config);
  } catch (const JsonError& error) {
    throw LevelFormatError(error.what());
  }
  // The extents can be judged only once the fields are in, and a config that fails here never
  // reaches the caller.
  RequireSensibleExtents(config);
  return config;
}

// Turns LevelFormatError alone into an empty result; other exceptions still reach the caller.
std::optional<MvpLevelConfig> TryReadSnapshotJson(std::string_view text) {
  try {
    return ReadSnapshotJson(text);
  } catch (const LevelFormatError&) {
    return std::nullopt;
  }
}

}  // namespace purlwick
