// PurlwickSolverLevel::TryCompile: checks a description for whatever would break the packed state,
// then derives the level's tables.
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "base/format.h"
#include "puzzle/rules/occupants.h"
#include "puzzle/solver/solver_level.h"

namespace purlwick {
namespace {

constexpr const char* kOverflow = "Arithmetic operation resulted in an overflow.";
constexpr int kIntMax = std::numeric_limits<int>::max();

template <class... Args>
[[noreturn]] void Fail(const char* format, const Args&... args) {
  throw std::invalid_argument(Format(format, args...));
}

uint8_t DirectionsAllowedBy(MovementConstraint constraint) {
  using enum PurlwickSolverDirection;
  const uint8_t horizontal = ToFlag(Left) | ToFlag(Right);
  const uint8_t vertical = ToFlag(Up) | ToFlag(Down);
  if (constraint == MovementConstraint::Horizontal) return horizontal;
  if (constraint == MovementConstraint::Vertical) return vertical;
  return horizontal | vertical;
}

}  // namespace

// Fills one level in place from a configuration, with later steps reading tables that earlier ones
// left. A fault throws through Fail at the first place found, and TryCompile then drops the
// half-filled level. Use an instance for one Compile only, since the steps append to the level's
// tables and cat ids accumulate here.
class SolverLevelCompiler {
 public:
  SolverLevelCompiler(const MvpLevelConfig& config, PurlwickSolverLevel& level)
      : config_(config), level_(level) {}

  // The order decides which of several faults is reported.
  void Compile(std::span<const int> uncovered_piece_ids) {
    // The size comes first because CellAt measures against it. Groups look pieces up by id, so
    // they follow the pieces; footprints need both the cells and the pieces, and the crate cover
    // needs the footprints.
    CompileSize();
    CompileCells();
    CompilePieces();
    CompileCatsAndDispensers();
    CompileRopes();
    CompileBarricades();
    CompileGroups();
    ComputeDistances();
    ComputeFootprints();
    ComputeCrateCover(uncovered_piece_ids);
    level_.layout_ = {level_.PieceCount(), level_.CatCount(),       level_.DispenserCount(),
                      level_.RopeCount(),  level_.BarricadeCount(), level_.CombinedGroupCount()};
  }

 private:
  // The cell at position + offset, or -1. Either may be any 32-bit value.
  int CellAt(Int2 position, Int2 offset) const {
    // Widened before adding, as x = 2147483647 with an offset of 1 would overflow an int. On a
    // board 6 wide, position (2, 1) with offset (1, 1) is (3, 2), cell 3 + 2 * 6 = 15.
    const int64_t x = int64_t{position.x} + offset.x;
    const int64_t y = int64_t{position.y} + offset.y;
    return x >= 0 && x < level_.width_ && y >= 0 && y < level_.height_
               ? static_cast<int>(x + y * level_.width_)
               : -1;
  }

  // `field` is a format that takes `index`.
  int RequireCell(Int2 position, const char* field, size_t index = 0, Int2 offset = {}) const {
    const int cell = CellAt(position, offset);
    if (cell < 0) {
      Fail("{0} 坐标越界: ({1}, {2})。", Format(field, index), int64_t{position.x} + offset.x,
           int64_t{position.y} + offset.y);
    }
    return cell;
  }

  void CompileSize() {
    if (config_.width <= 0 || config_.height <= 0) Fail("关卡尺寸无效。");
    // Multiplied as 64 bits: 65536 by 65536 is 4294967296, which an int cannot hold, and must be
    // refused rather than pass for a small count.
    const int64_t count = int64_t{config_.width} * config_.height;
    if (count > kIntMax) Fail(kOverflow);
    if (count > PurlwickSolverLevel::MaximumCellCount)
      Fail("棋盘共有 {0} 格，超过 byte 状态编码允许的 254 格。", count);
    level_.width_ = config_.width;
    level_.height_ = config_.height;

    for (auto& neighbors : level_.neighbors_) neighbors.fill(PurlwickSolverLevel::RemovedCell);
    for (int cell = 0; cell < count; ++cell) {
      for (auto direction : kSolverDirections) {
        const int next = CellAt(level_.ToPosition(cell), ToOffset(direction));
        if (next >= 0) level_.neighbors_[cell][static_cast<int>(direction)] = next;
      }
    }
  }

  void CompileCells() {
    auto& cells = level_.cells_;
    cells.resize(level_.CellCount());
    for (Int2 position : config_.emptyCells) cells[RequireCell(position, "emptyCells")].IsPlayable = true;
    // This assigns the whole cell, so it must run before the blocked flags are set. A cell listed
    // both here and in blackCells ends as coloured and blocked; in the reverse order the block
    // would be lost.
    for (size_t i = 0; const auto& floor : config_.coloredInGameObstacles) {
      cells[RequireCell(floor.position, "coloredInGameObstacles[{0}]", i++)] = {
          .IsPlayable = true, .HasColoredFloor = true, .FloorColor = floor.color};
    }
    for (Int2 position : config_.blackCells) cells[RequireCell(position, "blackCells")].IsFixedBlocked = true;
    for (size_t i = 0; const auto& obstacle : config_.obstacles) {
      cells[RequireCell(obstacle.position, "obstacles[{0}]", i++)].IsFixedBlocked = true;
    }
    for (size_t i = 0; const auto& dispenser : config_.dispensers) {
      cells[RequireCell(dispenser.position, "dispensers[{0}]", i++)].IsFixedBlocked = true;
    }
  }

  void CompilePieces() {
    if (config_.pieces.size() > std::numeric_limits<uint16_t>::max()) Fail(kOverflow);
    std::unordered_set<int> ids;
    for (int i = 0; const auto& source : config_.pieces) {
      if (source.id < 1) Fail("pieces[{0}].id 必须为正数。", i);
      if (!ids.insert(source.id).second) Fail("pieces[{0}].id 重复: {1}。", i, source.id);
      if (source.footprint.empty()) Fail("pieces[{0}].footprint 不能为空。", i);
      auto& piece = level_.pieces_.emplace_back(CopyCounters(source));
      CompileShape(source, i, piece);
      level_.piece_indexes_.emplace_back(source.id, i++);
    }
    // Pairs of id and index, ordered by id: pieces with ids 7 and 3 give (3, 1), (7, 0). The
    // pieces themselves stay in configuration order, which is what an index refers to.
    std::ranges::sort(level_.piece_indexes_);
  }

  // Forces counters into range instead of rejecting them: negative requirements become 0, or 1 for
  // a goal or its inner layer, and progress is cut to what is required. A piece that is not a goal
  // needs no cats.
  static PurlwickSolverPieceDefinition CopyCounters(const MvpPieceConfig& source) {
    PurlwickSolverPieceDefinition piece;
    piece.Id = source.id;
    piece.Behavior = source.pieceBehavior;
    piece.OuterColor = source.color;
    piece.InnerLayerColor = source.innerLayerColor;
    piece.HasStar = source.hasStar;
    piece.HasLock = source.hasLock;
    piece.LockColor = source.lockColor;
    piece.Constraint = piece.IsCrate() ? MovementConstraint::None : source.orientationConstraint;
    piece.AllowedDirections = DirectionsAllowedBy(piece.Constraint);
    piece.HasInnerLayer = piece.IsGoal() && source.hasInnerLayer;

    piece.OuterRequiredCats = piece.IsGoal() ? std::max(1, source.catsRequired) : 0;
    piece.InnerLayerCatsRequired = piece.HasInnerLayer ? std::max(1, source.innerLayerCatsRequired) : 0;
    piece.InitialIceCount = std::max(0, source.iceCount);
    piece.KeysRequired = std::max(0, source.numberOfKeysRequired);
    piece.CrateCatsNeededToOpen = std::max(0, source.crateCatsNeededToOpen);
    piece.MysteryCount = std::max(0, source.mysteryCount);

    // These follow the requirements because they use them as upper bounds: 5 cats eaten of 3
    // required becomes 3. The bounds are at least 0 by then, and std::clamp is undefined when its
    // upper bound is below its lower.
    piece.OuterConsumedCats = std::clamp(source.outerConsumedCats, 0, piece.OuterRequiredCats);
    piece.InnerConsumedCats = std::clamp(source.innerConsumedCats, 0, piece.InnerLayerCatsRequired);
    piece.IceProgress = std::clamp(source.iceProgress, 0, piece.InitialIceCount);
    piece.KeysProgress = std::clamp(source.keysProgress, 0, piece.KeysRequired);
    piece.CrateHitProgress = std::clamp(source.crateHitProgress, 0, piece.CrateCatsNeededToOpen);
    return piece;
  }

  void CompileShape(const MvpPieceConfig& source, int index, PurlwickSolverPieceDefinition& piece) const {
    piece.Position = source.position;
    piece.PositionCell = RequireCell(source.position, "pieces[{0}].position", index);
    piece.FootprintLocals = source.footprint;
    for (const auto& gate : source.catGates) {
      if (gate.directions != CatGateDirection::None)
        piece.CatGates.push_back({gate.localPosition, gate.directions});
    }
    // CellOffsets and GateDirections run parallel to the footprint. An offset is a difference of
    // cell numbers: on a board 6 wide, local (-1, 1) gives 5. It holds only where the local cell
    // stays on the board, since from cell 6 it leads to 11, at the far end of the same row;
    // ComputeFootprints therefore tests the locals first.
    for (Int2 local : source.footprint) {
      piece.CellOffsets.push_back(RequireCell(source.position, "pieces[{0}].footprint", index, local) -
                                  piece.PositionCell);
      uint8_t closed = 0;
      for (const auto& gate : piece.CatGates) {
        if (gate.LocalPosition == local) closed |= static_cast<int>(gate.Directions) & 0xF;
      }
      piece.GateDirections.push_back(closed);
    }
  }

  void CompileCatsAndDispensers() {
    // The highest id in use must be known before any cat is added, since AddCat numbers cats
    // without an id upwards from it. With ids 4, 0 and 9, the second cat becomes 10.
    for (const auto& cat : config_.cats) last_cat_id_ = std::max(last_cat_id_, cat.id);
    for (const auto& dispenser : config_.dispensers) {
      for (const auto& cat : dispenser.cats) last_cat_id_ = std::max(last_cat_id_, cat.id);
    }
    if (last_cat_id_ == kIntMax) Fail(kOverflow);

    level_.cell_cats_.resize(level_.CellCount());
    level_.cell_triggers_.resize(level_.CellCount());
    for (int i = 0; const auto& source : config_.cats) {
      auto& cat = AddCat(source, source.position);
      // Replaces the unchecked cell from AddCat with a checked one. Board cats are added before
      // queued ones, so `i` is also the cat's index in the level.
      cat.PositionCell = RequireCell(source.position, "cats[{0}].position", i);
      level_.cell_cats_[cat.PositionCell].push_back(i++);
    }
    for (const auto& source : config_.dispensers) AddDispenser(source);
    std::ranges::sort(level_.cat_indexes_);
  }

  PurlwickSolverCatDefinition& AddCat(const MvpCatConfig& source, Int2 position) {
    if (source.id < 1 && last_cat_id_ == kIntMax) Fail(kOverflow);
    const int id = source.id >= 1 ? source.id : ++last_cat_id_;
    if (!cat_ids_.insert(id).second) Fail("Cat 稳定编号重复：{0}", id);
    level_.cat_indexes_.emplace_back(id, level_.CatCount());
    return level_.cats_.emplace_back(PurlwickSolverCatDefinition{.Id = id,
                                                                 .PositionCell = level_.ToCell(position),
                                                                 .Position = position,
                                                                 .Color = source.color,
                                                                 .HasStar = source.hasStar,
                                                                 .HasKey = source.hasKey,
                                                                 .KeyColor = source.keyColor,
                                                                 .HasHand = source.hasHand,
                                                                 .HasScissors = source.hasScissors,
                                                                 .ScissorsColor = source.scissorsColor,
                                                                 .CollectChipType = source.collectChipType,
                                                                 .IsPinata = source.isPinata});
  }

  void AddDispenser(const MvpDispenserConfig& source) {
    const int index = level_.DispenserCount();
    auto& dispenser = level_.dispensers_.emplace_back(
        PurlwickSolverDispenserDefinition{.Id = index + 1,
                                          .PositionCell = level_.ToCell(source.position),
                                          .Position = source.position,
                                          .Type = source.dispenserType,
                                          .Facing = source.facing});
    // `place` is already one further when CatsBehind is computed: three queued cats get QueueIndex
    // 0, 1, 2 and CatsBehind 2, 1, 0.
    for (int place = 0; const auto& queued : source.cats) {
      dispenser.CatIndices.push_back(level_.CatCount());
      auto& cat = AddCat(queued, source.position);
      cat.DispenserIndex = index;
      cat.QueueIndex = place++;
      cat.CatsBehind = static_cast<int>(source.cats.size()) - place;
    }
    for (auto direction : kSolverDirections) {
      // A CardBox serves only the cell it faces; other types serve each playable neighbour. The
      // trigger stores the way back, so one to the right of its dispenser holds Left.
      if (source.dispenserType == DispenserType::CardBox &&
          ToOffset(direction) != FacingOffset(source.facing))
        continue;
      const int cell = level_.Neighbor(dispenser.PositionCell, direction);
      if (!level_.IsPlayableCell(cell)) continue;
      dispenser.Triggers.push_back({index, cell, Opposite(direction)});
      level_.cell_triggers_[cell].push_back(dispenser.Triggers.back());
    }
  }

  void CompileRopes() {
    for (int i = 0; const auto& source : config_.ropes) {
      PurlwickSolverRopeDefinition rope{
          .Id = i + 1, .Color = source.color, .InitialCount = std::max(0, source.count)};
      for (Int2 position : source.cells) rope.Cells.Add(RequireCell(position, "ropes[{0}].cells", i));
      level_.ropes_.push_back(rope);
      ++i;
    }
  }

  void CompileBarricades() {
    for (int i = 0; const auto& source : config_.barricades) {
      PurlwickSolverBarricadeDefinition barricade{
          .Id = i + 1,
          .PositionCell = RequireCell(source.position, "barricades[{0}].position", i),
          .Direction = source.direction,
          .InitialCount = std::max(0, source.count)};
      CellMask cells;
      // CellsByLength[n] holds the first n cells, so entry 0 is empty and there is one entry more
      // than cells. From cell 4 with a step of (1, 0) on a board 6 wide, the entries are {}, {4},
      // {4, 5}, and the edge ends the walk. Cells that are not playable do not.
      barricade.CellsByLength.push_back(cells);
      // An unknown direction has no step, and the barricade is then its first cell alone.
      for (int cell = barricade.PositionCell; cell >= 0 && !cells.Contains(cell);
           cell = CellAt(level_.ToPosition(cell), BarricadeModel::GetStep(source.direction))) {
        cells.Add(cell);
        barricade.CellsByLength.push_back(cells);
      }
      level_.barricades_.push_back(std::move(barricade));
      ++i;
    }
  }

  void CompileGroups() {
    std::unordered_set<int> ids;
    for (int i = 0; const auto& source : config_.combinedGroups) {
      if (source.groupId < 1 || !ids.insert(source.groupId).second) {
        Fail("combinedGroups[{0}].groupId 无效或重复: {1}。", i, source.groupId);
      }
      PurlwickSolverCombinedGroupDefinition group{.Id = source.groupId};
      for (int id : source.pieceIds) {
        const int piece = level_.GetPieceIndex(id);
        if (piece < 0) Fail("combinedGroups[{0}] 引用了不存在的 pieceId: {1}。", i, id);
        // A piece listed twice in one group is taken once, but it may belong to several groups and
        // then collects an index for each.
        if (std::ranges::count(group.PieceIndices, piece) > 0) continue;
        group.PieceIndices.push_back(piece);
        level_.pieces_[piece].GroupIndices.push_back(i);
      }
      level_.groups_.push_back(std::move(group));
      ++i;
    }
  }

  // A breadth-first search from each playable start fills one row of steps over playable cells; -1
  // stays where there is no way, and in the whole row of an unplayable start. Pieces and cats are
  // ignored. The longest way on 254 cells is 253 steps, well within int16_t.
  void ComputeDistances() {
    const int count = level_.CellCount();
    level_.distances_.assign(count * count, -1);
    std::vector<int> queue;
    for (int start = 0; start < count; ++start) {
      if (!level_.IsPlayableCell(start)) continue;
      int16_t* row = &level_.distances_[start * count];
      row[start] = 0;
      queue = {start};
      for (size_t head = 0; head < queue.size(); ++head) {
        for (auto direction : kSolverDirections) {
          const int next = level_.Neighbor(queue[head], direction);
          if (!level_.IsPlayableCell(next) || row[next] >= 0) continue;
          row[next] = row[queue[head]] + 1;
          queue.push_back(next);
        }
      }
    }
  }

  // Appends CellCount() + 1 masks per piece, including empty ones for anchors that put part of it
  // off the board, so that piece p starts at p * (CellCount() + 1). Leaving one out would shift
  // the masks of later anchors and pieces. A mask is filled wherever the shape fits on the board,
  // while the anchor sets also demand cells it can stand on.
  void ComputeFootprints() {
    for (auto& piece : level_.pieces_) {
      for (int anchor = 0; anchor < level_.CellCount(); ++anchor) {
        const auto on_board = [&](Int2 local) { return CellAt(level_.ToPosition(anchor), local) >= 0; };
        CellMask& footprint = level_.footprints_.emplace_back();
        if (!std::ranges::all_of(piece.FootprintLocals, on_board)) continue;
        for (int offset : piece.CellOffsets) footprint.Add(anchor + offset);
        if (CanStand(piece, anchor, piece.OuterColor)) piece.OuterAnchors.Add(anchor);
        if (CanStand(piece, anchor, piece.InnerLayerColor)) piece.InnerAnchors.Add(anchor);
      }
      level_.footprints_.emplace_back();  // stands for RemovedCell
    }
  }

  // Needs every offset cell to be on the board. Coloured floor takes a piece of the same colour
  // and no stone at all; other pieces in the way are not considered.
  bool CanStand(const PurlwickSolverPieceDefinition& piece, int anchor, ElementColor color) const {
    return std::ranges::all_of(piece.CellOffsets, [&](int offset) {
      const auto& cell = level_.cells_[anchor + offset];
      return level_.IsPlayableCell(anchor + offset) &&
             (!cell.HasColoredFloor || (!piece.IsStone() && cell.FloorColor == color));
    });
  }

  // As in the rules engine, a piece belongs to the first crate that lies on it.
  void ComputeCrateCover(std::span<const int> uncovered_piece_ids) {
    auto& pieces = level_.pieces_;
    for (int crate = 0; crate < level_.PieceCount(); ++crate) {
      if (!pieces[crate].IsCrate()) continue;
      // Judged by the starting positions. A cover once set is kept, so a piece under crates 2 and
      // 5 belongs to 2. Crates are not covered themselves, and the listed ids stay uncovered even
      // under a lid.
      const CellMask& lid = level_.Footprint(crate, pieces[crate].PositionCell);
      for (int i = 0; i < level_.PieceCount(); ++i) {
        auto& piece = pieces[i];
        if (!piece.IsCrate() && piece.CoveringCrateIndex < 0 &&
            lid.Intersects(level_.Footprint(i, piece.PositionCell)) &&
            std::ranges::count(uncovered_piece_ids, piece.Id) == 0) {
          piece.CoveringCrateIndex = crate;
        }
      }
    }
  }

  const MvpLevelConfig& config_;
  PurlwickSolverLevel& level_;
  int last_cat_id_ = 0;
  std::unordered_set<int> cat_ids_;
};

std::shared_ptr<const PurlwickSolverLevel> PurlwickSolverLevel::TryCompile(
    const MvpLevelConfig& config, std::string& error, std::span<const int> uncovered_piece_ids) {
  auto level = std::make_shared<PurlwickSolverLevel>();
  try {
    // Only invalid_argument, which Fail throws, becomes a message; other exceptions, such as a
    // failed allocation, reach the caller. `error` is left alone on success.
    SolverLevelCompiler(config, *level).Compile(uncovered_piece_ids);
  } catch (const std::invalid_argument& fault) {
    error = fault.what();
    return nullptr;
  }
  return level;
}

}  // namespace purlwick
