// The order in which fields are read decides which fault a bad file reports, so it is part of the format.
#include "puzzle/rules/level_loader.h"

#include <limits>
#include <utility>

#include "base/strings.h"
#include "puzzle/rules/level_field.h"
#include "puzzle/rules/occupants.h"
#include "puzzle/rules/piece_lock_rules.h"

namespace purlwick {
namespace {

// Turns each field into a record with `read`, after making sure that it is an object. The call to
// front() inside decltype is never evaluated, so an empty list is fine and gives no records.
template <class Read>
auto ReadEach(const std::vector<LevelField>& fields, Read read) {
  std::vector<decltype(read(fields.front()))> records;
  for (const LevelField& field : fields) {
    field.RequireObject();
    records.push_back(read(field));
  }
  return records;
}

std::vector<Cell> ReadCells(const std::vector<LevelField>& fields) {
  return ReadEach(fields, [](const LevelField& field) { return field.ToCell(); });
}

// Gates on one cell merge.
void ReadGates(const LevelField& field, MvpPieceConfig& piece) {
  for (const LevelField& gate : field.OptionalArray("catGates")) {
    gate.RequireObject();
    const Cell local = gate["localPosition"].ToCell();
    // The footprint must have been read already, because a gate may only sit on one of the piece's
    // own cells.
    if (std::ranges::find(piece.footprint, local) == piece.footprint.end()) {
      FailLevel("{0}.localPosition 不属于对应 piece footprint。", gate.Path());
    }
    const int sides = gate["directions"].Int();
    if (sides < 1 || sides > 15)
      FailLevel("{0}.directions 非法值: {1}（允许 1..15 的方向位组合）。", gate.Path(), sides);
    const auto earlier = std::ranges::find(piece.catGates, local, &MvpCatGateConfig::localPosition);
    MvpCatGateConfig& merged =
        earlier != piece.catGates.end() ? *earlier : piece.catGates.emplace_back(MvpCatGateConfig{local});
    // Directions are bits, so gates of 1 and 4 on the same cell combine to 5.
    merged.directions = merged.directions | static_cast<CatGateDirection>(sides);
  }
}

MvpPieceConfig ReadPiece(const LevelField& field) {
  MvpPieceConfig piece;
  piece.footprint = ReadCells(field.RequiredArray("footprint"));
  piece.catsRequired = field["catsRequired"].Int();
  piece.isObstacle = field["isObstacle"].BoolOrFalse();
  // Only a stone may ask for 0 cats. A negative count on a stone slips past this test and is
  // caught by the next one.
  if (!piece.isObstacle && piece.catsRequired <= 0) FailLevel("{0}.catsRequired 必须大于 0。", field.Path());
  if (piece.catsRequired < 0) FailLevel("{0}.catsRequired 不能小于 0。", field.Path());
  piece.color = field["color"].Color();
  piece.iceCount = field["iceCount"].IntOrZero();
  if (piece.iceCount < 0) FailLevel("{0}.iceCount 不能小于 0。", field.Path());

  // When the object is absent its members read as absent too, so the lenient readings below give
  // false, 0 and the piece's own colour with no separate branch.
  const LevelField inner = field.OptionalObject("innerLayerConfig");
  piece.hasInnerLayer = inner["doesPieceHaveInnerLayer"].BoolOrFalse();
  piece.innerLayerCatsRequired = inner["catsRequiredForInnerLayer"].IntOrZero();
  if (!piece.isObstacle && piece.hasInnerLayer && piece.innerLayerCatsRequired <= 0) {
    FailLevel("{0}.catsRequiredForInnerLayer 必须大于 0。", inner.Path());
  }
  // The fallback needs piece.color, so the piece's colour has to be read before this; the lock
  // colour below depends on it in the same way.
  piece.innerLayerColor = inner["colorOfInnerLayerPiece"].ColorOr(piece.color);

  piece.id = field["id"].Int();
  piece.pieceBehavior = piece.isObstacle ? PieceBehaviorType::Stone : PieceBehaviorType::Goal;
  piece.orientationConstraint = static_cast<MovementConstraint>(field["orientationConstraint"].UpTo(2));
  piece.position = field["position"].ToCell();
  piece.hasStar = field["hasStar"].Bool();

  const LevelField lock = field.OptionalObject("lockConfig");
  piece.hasLock = lock["hasLock"].BoolOrFalse();
  piece.numberOfKeysRequired = lock["numberOfKeysRequired"].IntOrZero();
  piece.lockColor = lock["colorOfUnderLayerPiece"].ColorOr(piece.color);

  piece.crateCatsNeededToOpen = field["crateHandsCount"].IntOrZero();
  piece.mysteryCount = field["mysteryCount"].IntOrZero();
  // Gates come last: they need the footprint, and faults in the other fields are reported ahead of
  // theirs.
  ReadGates(field, piece);
  return piece;
}

// A crate lists board cells, while a piece holds a position and offsets. The position becomes the
// smallest x and the smallest y: cells (3, 4), (4, 4) and (3, 5) give position (3, 4) with offsets
// (0, 0), (1, 0) and (0, 1). The position need not be a cell of the crate: (1, 0) and (0, 1) give
// (0, 0).
MvpPieceConfig ReadCrate(const LevelField& field) {
  const std::vector<Cell> cells = ReadCells(field.RequiredArray("structure"));
  // This must come before the minimum is taken, which has no meaning for an empty range.
  if (cells.empty()) FailLevel("{0}.structure 不能为空。", field.Path());
  MvpPieceConfig crate{
      .pieceBehavior = PieceBehaviorType::Crate,
      .position = {std::ranges::min(cells, {}, &Cell::x).x, std::ranges::min(cells, {}, &Cell::y).y},
      .crateCatsNeededToOpen = field["catsNeededToOpen"].IntOrZero()};
  CellSet seen;
  for (Cell cell : cells) {
    // The differences are taken in 64 bits because the cells have not been checked against the
    // board yet. An x of 2147483647 beside one of -1 differs by 2147483648, which no int can hold.
    if (!std::in_range<int>(int64_t{cell.x} - crate.position.x) ||
        !std::in_range<int>(int64_t{cell.y} - crate.position.y)) {
      FailLevel("{0}.structure 非法值: {1}（超出 32 位整数范围）。", field.Path(), cell);
    }
    // A cell listed twice enters the footprint once, at its first place.
    if (seen.insert(cell).second) crate.footprint.push_back(cell - crate.position);
  }
  return crate;
}

// Crates are pieces, numbered on from the others.
void AppendCrates(std::vector<MvpPieceConfig> crates, std::vector<MvpPieceConfig>& pieces) {
  // Starting from 0 keeps crate ids positive even when no piece has a positive id. Pieces 3 and 7
  // make the first two crates 8 and 9.
  int id = 0;
  for (const MvpPieceConfig& piece : pieces) id = std::max(id, piece.id);
  for (MvpPieceConfig& crate : crates) {
    // The test comes before the increment, which would otherwise overflow.
    if (id == std::numeric_limits<int>::max())
      FailLevel("pieces[].id 非法值: {0}（crates 没有可用编号）。", id);
    crate.id = ++id;
    pieces.push_back(std::move(crate));
  }
}

MvpCatConfig ReadCat(const LevelField& field) {
  MvpCatConfig cat;
  cat.color = field["color"].Color();
  cat.id = field["id"].IntOrZero();
  cat.angrySeconds = field["angrySeconds"].IntOrZero();
  if (cat.angrySeconds < 0) FailLevel("angrySeconds 必须 >= 0。");
  cat.position = field["position"].ToCell();
  cat.hasStar = field["hasStar"].Bool();
  const LevelField key = field.OptionalObject("catKeyConfig");
  cat.hasKey = key["hasKey"].BoolOrFalse();
  // A key without a valid colour of its own takes the cat's, so cat.color is read first. The
  // scissors follow the same rule.
  cat.keyColor = key["keyColor"].ColorOr(cat.color);
  cat.hasHand = field["hasHand"].BoolOrFalse();
  cat.hasScissors = field["hasScissors"].BoolOrFalse();
  cat.scissorsColor = field["scissorsColor"].ColorOr(cat.color);
  cat.isPinata = field["isPinata"].BoolOrFalse();
  cat.collectChipType = field["collectChipType"].ChipTypeOrNone();
  return cat;
}

MvpObstacleConfig ReadObstacle(const LevelField& field) { return {field["position"].ToCell()}; }

MvpDispenserConfig ReadDispenser(const LevelField& field) {
  MvpDispenserConfig dispenser{.position = field["position"].ToCell()};
  const LevelField type = field["dispenserType"];
  if (type.Int() != 1 && type.Int() != 2)
    FailLevel("{0} 非法值: {1}（允许 1 或 2）。", type.Path(), type.Int());
  dispenser.dispenserType = static_cast<DispenserType>(type.Int());
  dispenser.facing = field["facing"].Direction();
  // Messages name a queued cat as cats[i], without its dispenser.
  dispenser.cats = ReadEach(LevelField(field.Value(), "").RequiredArray("cats"), ReadCat);
  return dispenser;
}

MvpColoredFloorConfig ReadColoredFloor(const LevelField& field) {
  const LevelField color = field["color"];
  // The colour may stand under either key, and "color" wins if both are there. Errors in its value
  // name the "color" path in both cases.
  const Json* value = color.Value() ? color.Value() : field["colorThatCanPassThrough"].Value();
  if (!value) FailLevel("{0} 缺少颜色字段。", field.Path());
  return {field["position"].ToCell(), LevelField(value, color.Path()).Color()};
}

MvpRopeConfig ReadRope(const LevelField& field) {
  MvpRopeConfig rope{.cells = ReadCells(field.RequiredArray("cells")), .count = field["count"].Int()};
  // Cells and count are both read by now, so a wrong type in either is reported before this rule.
  if (rope.count <= 0 || rope.cells.size() < 2)
    FailLevel("{0} 至少需要 2 个格子且 count 必须大于 0。", field.Path());
  rope.color = field["color"].Color();
  return rope;
}

MvpBarricadeConfig ReadBarricade(const LevelField& field) {
  const int count = field["count"].Int();
  if (count <= 0) FailLevel("{0}.count 必须大于 0。", field.Path());
  return {field["position"].ToCell(), field["direction"].Direction(), count};
}

// Gathers ids from an integer, a string or an array, nested arrays included; other kinds add
// nothing. Ids that are not positive or do not fit an int are dropped without an error. Duplicates
// stay, and ReadGroups removes them.
void CollectListedIds(const Json& value, std::vector<int>& ids) {
  const auto take = [&ids](int64_t id) {
    if (id > 0 && std::in_range<int>(id)) ids.push_back(static_cast<int>(id));
  };
  if (value.IsInteger()) {
    take(value.AsInt64());
  } else if (value.IsString()) {
    // Semicolons and spaces both become commas, so "3; 7" turns into "3,,7". A word that yields no
    // number counts as 0, which `take` drops.
    for (const std::string& word : Split(Replace(Replace(value.AsString(), ";", ","), " ", ","), ',')) {
      take(ParseInt(word).value_or(0));
    }
  } else if (value.IsArray()) {
    for (const Json& item : value.Items()) CollectListedIds(item, ids);
  }
}

// A list names its ids. A lone integer is never a group as it stands, so it is two ids packed into 64
// bits, the low half first.
std::vector<int> GroupIdsOf(const Json& value) {
  std::vector<int> ids;
  if (!value.IsInteger()) {
    CollectListedIds(value, ids);
  } else if (const int64_t packed = value.AsInt64(); packed > 0) {
    // 30064771075 is 7 * 2^32 + 3 and gives ids 3 and 7. A plain 5 has a high half of 0, which is
    // dropped, so one id remains and ReadGroups skips the group.
    CollectListedIds(Json::Array({packed & 0xFFFF'FFFF, packed >> 32}), ids);
  }
  return ids;
}

// A group that names an unknown piece, or fewer than two, is skipped and keeps its number.
void ReadGroups(const LevelField& root, MvpLevelConfig& config) {
  // Both sets are sorted, as std::ranges::includes requires. The crates already have their ids
  // here, so a group may name them.
  std::set<int> known;
  for (const MvpPieceConfig& piece : config.pieces) known.insert(piece.id);
  int number = 0;
  for (const LevelField& field : root.OptionalArray("connectedPieces")) {
    field.RequireObject();
    const Json& value = (*field.Value())["ConnectedPiecesIds"];
    // The number goes up before the group is judged: if the second of three is skipped, the others
    // are still 1 and 3.
    MvpCombinedGroupConfig group{.groupId = ++number};
    std::set<int> seen;
    for (int id : GroupIdsOf(value)) {
      // The set only detects repeats; pieceIds keeps the order in which the ids were listed.
      if (seen.insert(id).second) group.pieceIds.push_back(id);
    }
    if (seen.size() < 2 || !std::ranges::includes(known, seen)) continue;
    group.sourceToken = value.IsString() ? value.AsString() : value.Dump(2);
    config.combinedGroups.push_back(std::move(group));
  }
}

MvpLevelConfig ReadRoot(const LevelField& root) {
  MvpLevelConfig config{.duration = root["duration"].Int(),
                        .width = root["width"].Int(),
                        .height = root["height"].Int(),
                        .difficulty = root["difficulty"].Int()};
  if (config.duration < 0) FailLevel("duration 非法值: {0}（必须 >= 0）。", config.duration);
  if (config.width <= 0) FailLevel("width 非法值: {0}（必须 > 0）。", config.width);
  if (config.height <= 0) FailLevel("height 非法值: {0}（必须 > 0）。", config.height);
  // The sides are limited before the default floor below allocates a cell for every square. The
  // occupant lists are still empty, so Load runs this check again later.
  RequireSensibleExtents(config);

  config.pieces = ReadEach(root.RequiredArray("pieces"), ReadPiece);
  // Crates are numbered from the highest piece id, so the pieces must be complete first.
  AppendCrates(ReadEach(root.OptionalArray("crates"), ReadCrate), config.pieces);
  config.coloredInGameObstacles = ReadEach(root.OptionalArray("coloredInGameObstacles"), ReadColoredFloor);
  config.collectChipType = root["collectChipType"].ChipTypeOrNone();
  config.collectChipNum = root["collectChipNum"].IntOrZero();
  config.collectChipAssignedCount = root["collectChipAssignedCount"].IntOrZero();
  config.collectChipDurationSeconds = root["collectChipDurationSeconds"].IntOrZero();
  config.collectTimerMode = root["collectTimerMode"].IntOrZero();
  config.collectTimerTotalSeconds = root["collectTimerTotalSeconds"].IntOrZero();
  config.collectTimerRemainingSeconds = root["collectTimerRemainingSeconds"].IntOrZero();
  config.collectTimerTimedOut = root["collectTimerTimedOut"].BoolOrFalse();
  config.collectChipPositions = ReadCells(root.OptionalArray("collectChipPositions"));
  config.cats = ReadEach(root.RequiredArray("cats"), ReadCat);
  config.obstacles = ReadEach(root.RequiredArray("obstacles"), ReadObstacle);
  config.dispensers = ReadEach(root.RequiredArray("dispensers"), ReadDispenser);
  config.emptyCells = ReadCells(root.OptionalArray("emptyCells"));
  config.pieceLockBlankCells = ReadCells(root.OptionalArray("pieceLockBlankCells"));
  config.unlockedPieceLockCells = ReadCells(root.OptionalArray("unlockedPieceLockCells"));
  config.blackCells = ReadCells(root.OptionalArray("blackCells"));
  config.ropes = ReadEach(root.OptionalArray("ropes"), ReadRope);
  config.barricades = ReadEach(root.OptionalArray("barricades"), ReadBarricade);
  // Groups refer to pieces by id and so are read after both pieces and crates.
  ReadGroups(root, config);

  // Only a missing list means a full floor, while an empty one stays empty. A 3 by 2 board gets
  // six cells, row by row from (0, 0) to (2, 1).
  if (!root["emptyCells"].Value()) {
    for (int y = 0; y < config.height; ++y) {
      for (int x = 0; x < config.width; ++x) config.emptyCells.push_back({x, y});
    }
  }
  return config;
}

// Tests `cell + offset` without overflowing. `path` is a pattern, filled from `indices` on failure.
void RequireOnBoard(const MvpLevelConfig& config, Cell cell, Cell offset, std::string_view path,
                    auto... indices) {
  const int64_t x = int64_t{cell.x} + offset.x;
  const int64_t y = int64_t{cell.y} + offset.y;
  if (x >= 0 && x < config.width && y >= 0 && y < config.height) return;
  FailLevel("{0} 越界: ({1},{2})，边界为 0..{3}, 0..{4}", Format(path, indices...), x, y, config.width - 1,
            config.height - 1);
}

// Leaves a floor with no repeats, no wall or black cell, and every coloured cell.
void CompleteFloor(MvpLevelConfig& config) {
  CellSet blocked(config.blackCells.begin(), config.blackCells.end());
  for (const MvpObstacleConfig& obstacle : config.obstacles) blocked.insert(obstacle.position);

  // Starting from the blocked cells makes one insertion test for both walls and repeats: it fails
  // for a wall, a black cell or a coloured cell seen before. The first colour given for a cell
  // therefore wins.
  CellSet taken = blocked;
  int index = 0;
  for (const MvpColoredFloorConfig& floor : std::exchange(config.coloredInGameObstacles, {})) {
    // The index counts dropped entries too, so the message points to the place in the file's list.
    RequireOnBoard(config, floor.position, {}, "coloredInGameObstacles[{0}].position", index++);
    if (taken.insert(floor.position).second) config.coloredInGameObstacles.push_back(floor);
  }

  // The set starts afresh, or the coloured cells just added would be refused as floor.
  taken = blocked;
  for (Cell cell : std::exchange(config.emptyCells, {})) {
    RequireOnBoard(config, cell, {}, "emptyCells");
    if (taken.insert(cell).second) config.emptyCells.push_back(cell);
  }
  // Coloured cells that the floor list left out are added at its end. With (0, 0) black, a floor
  // of (0, 0), (1, 0), (1, 0) and a coloured (2, 0), the result is (1, 0), (2, 0).
  for (const MvpColoredFloorConfig& floor : config.coloredInGameObstacles) {
    if (taken.insert(floor.position).second) config.emptyCells.push_back(floor.position);
  }
}

void RequireOccupantsOnBoard(const MvpLevelConfig& config) {
  for (Cell cell : config.blackCells) RequireOnBoard(config, cell, {}, "blackCells");
  for (const auto& obstacle : config.obstacles)
    RequireOnBoard(config, obstacle.position, {}, "obstacles[].position");
  for (const auto& cat : config.cats) RequireOnBoard(config, cat.position, {}, "cats[].position");
  for (const auto& dispenser : config.dispensers) {
    RequireOnBoard(config, dispenser.position, {}, "dispensers[].position");
  }
  for (std::size_t i = 0; i < config.pieces.size(); ++i) {
    const MvpPieceConfig& piece = config.pieces[i];
    // An empty footprint would pass the loop below untested. Crates stand after the pieces in this
    // list, so with four pieces the first crate is reported as pieces[4].
    if (piece.footprint.empty()) FailLevel("pieces[{0}].footprint 不能为空。", i);
    for (Cell local : piece.footprint) {
      RequireOnBoard(config, piece.position, local, "pieces[{0}] footprint board cell", i);
    }
  }
  for (std::size_t i = 0; i < config.ropes.size(); ++i) {
    const std::vector<Cell>& cells = config.ropes[i].cells;
    for (std::size_t j = 0; j < cells.size(); ++j)
      RequireOnBoard(config, cells[j], {}, "ropes[{0}].cells[{1}]", i, j);
  }
  for (std::size_t i = 0; i < config.barricades.size(); ++i) {
    const MvpBarricadeConfig& barricade = config.barricades[i];
    const Cell step = BarricadeModel::GetStep(barricade.direction);
    // The position itself is the first cell, at k = 0. A barricade that is too long fails at its
    // first cell past the edge.
    for (int k = 0; k < barricade.count; ++k) {
      RequireOnBoard(config, barricade.position, step * k, "barricades[{0}] active cell", i);
    }
  }
}

Json ParseRoot(std::string_view text) {
  if (IsBlank(text)) FailLevel("关卡 JSON 为空。");
  try {
    Json root = Json::Parse(text);
    // Throwing JsonError here sends a root of the wrong kind through the same handler as a syntax
    // error, so callers see LevelFormatError for both.
    if (!root.IsObject()) throw JsonError("expected an object");
    return root;
  } catch (const JsonError& error) {
    throw LevelFormatError("关卡 JSON 结构无效。", error.what());
  }
}

}  // namespace

MvpLevelConfig MvpLevelLoader::Load(std::string_view text) {
  // The fields made by ReadRoot point into this tree, so it has to stay alive until reading is
  // done.
  const Json root = ParseRoot(text);
  MvpLevelConfig config = ReadRoot(LevelField(&root, ""));
  // The steps depend on their order: the floor is settled first, then the remaining positions are
  // tested against the board, and the lock rules get a config that has passed these checks.
  CompleteFloor(config);
  RequireOccupantsOnBoard(config);
  // The lists are filled now, so this second call is the one that limits key counts and footprint
  // offsets.
  RequireSensibleExtents(config);
  MvpPieceLockRules::PrepareLoadedConfig(config);
  return config;
}

}  // namespace purlwick
