/*
 * Turns a draft, whose parts and families refer to one another by index, into a level, or gives
 * nothing when they do not fit together. Pieces are laid down first, then the cats, floors and
 * dispensers that take their colours from them, then the board's cells, and last the hindrances,
 * which mark cats already there. Two tables lead from a family to its pieces and its cats, so that
 * later steps find what earlier ones placed. Each cat raises its piece's requirement as it is
 * made, which keeps supply and demand equal.
 */
#include "generator/draft.h"

#include "generator/elements.h"

namespace purlwick::generator {
namespace {

constexpr size_t kShortestQueue = 3;
constexpr size_t kLongestQueue = 12;

// Queues are filled family by family, so the two ends show the first and the last family fed. A
// queue of a single colour is refused, and so is one of thirteen cats.
bool IsWorthHaving(const MvpDispenserConfig& dispenser) {
  const auto& cats = dispenser.cats;
  return cats.size() >= kShortestQueue && cats.size() <= kLongestQueue &&
         cats.front().color != cats.back().color;
}

class LevelBuilder {
 public:
  explicit LevelBuilder(const Draft& draft)
      : draft_(draft), pieces_(draft.families.size()), cats_(draft.families.size()) {}

  // Works once per builder, as it moves the level out and a failed step leaves it half marked. At
  // least two fifths of the cats must stand on the board: of 20, 8 pass (40 against 40) and 7 do
  // not (35 against 40).
  std::optional<MvpLevelConfig> Build() {
    for (const Part& part : draft_.parts) AddPieces(part);
    for (int part = 0; part < std::ssize(draft_.parts); ++part) AddScenery(part);
    AddBoard();
    // Crates are hindrances, so they come last among the pieces, as the level reader numbers them.
    for (const Hindrance& hindrance : draft_.hindrances) {
      if (!Add(hindrance)) return {};
    }
    if (!AreTriggersClear() || !std::ranges::all_of(level_.dispensers, IsWorthHaving)) return {};
    // The cats are what a player looks at, so many must be in sight.
    if (5 * level_.cats.size() < 2 * AllCats(level_).size()) return {};
    return std::move(level_);
  }

 private:
  // The id is the index plus one. The reference holds only until the next piece is added, which
  // may move them all.
  MvpPieceConfig& AddPiece(const Shape& cells) {
    const int id = static_cast<int>(level_.pieces.size()) + 1;
    return level_.pieces.emplace_back(
        MvpPieceConfig{.id = id, .footprint = Normalized(cells), .position = TopLeft(cells)});
  }

  int AddGoal(const Shape& cells, int family_index) {
    const Family& family = draft_.families[family_index];
    // Twins arrive in the order of Copies, so the number already listed is 0 for the first and 1
    // for its image.
    const size_t twin = pieces_[family_index].size();
    pieces_[family_index].push_back(static_cast<int>(level_.pieces.size()));
    MvpPieceConfig& piece = AddPiece(cells);
    piece.color = family.colors[twin];
    piece.hasStar = family.star;
    piece.hasInnerLayer = family.layered;
    piece.innerLayerColor = family.layered ? family.inner_colors[twin] : piece.color;
    return piece.id;
  }

  void AddPieces(const Part& part) {
    for (const Shape& cells : draft_.Copies(part)) {
      if (part.role == Role::Piece) {
        AddGoal(cells, part.family);
      } else if (part.role == Role::GluedPair) {
        // The order of the cells decides the cut: of six, the first three go to part.family and
        // the rest to the family after it.
        const auto middle = cells.begin() + part.size / 2;
        level_.combinedGroups.push_back({static_cast<int>(level_.combinedGroups.size()) + 1,
                                         {AddGoal({cells.begin(), middle}, part.family),
                                          AddGoal({middle, cells.end()}, part.family + 1)}});
      } else if (part.role == Role::Stone) {
        // A stone is not entered in pieces_, so no cat, floor or family hindrance can reach it.
        MvpPieceConfig& stone = AddPiece(cells);
        stone.pieceBehavior = PieceBehaviorType::Stone;
        stone.isObstacle = true;
      }
    }
  }

  // The remainder sends both copies of a part to the one piece of a lone family. For twins it
  // brings a crossed second copy back to the first piece: 1 + 1 = 2 gives 0.
  MvpPieceConfig& PieceOf(int family, size_t twin) {
    return level_.pieces[pieces_[family][twin % pieces_[family].size()]];
  }

  // To be called once for each cat that is really added, since it also raises what the piece
  // requires.
  static MvpCatConfig CatFor(MvpPieceConfig& piece, bool inner, Cell position) {
    ++(inner ? piece.innerLayerCatsRequired : piece.catsRequired);
    return {
        .color = inner ? piece.innerLayerColor : piece.color, .position = position, .hasStar = piece.hasStar};
  }

  // Cell by cell, each followed by its image, so that marks dealt in this order fall symmetrically.
  void AddScenery(int index) {
    const Part& part = draft_.parts[index];
    const std::vector<Shape> copies = draft_.Copies(part);
    for (int i = 0; i < part.size; ++i) {
      for (size_t copy = 0; copy < copies.size(); ++copy) {
        const Cell cell = copies[copy][i];
        if (part.role == Role::Cats) {
          cats_[part.family].push_back(static_cast<int>(level_.cats.size()));
          level_.cats.push_back(CatFor(PieceOf(part.family, copy + part.crossed), part.inner, cell));
        } else if (part.role == Role::Floor) {
          level_.coloredInGameObstacles.push_back({cell, PieceOf(part.family, copy + part.crossed).color});
        } else if (part.role == Role::CardBox || part.role == Role::Tower) {
          AddDispenser(index, copy, cell);
        }
      }
    }
  }

  void AddDispenser(int index, size_t copy, Cell cell) {
    const Part& part = draft_.parts[index];
    const Cell facing = copy == 0 ? part.facing : draft_.outline.ImageOfStep(part.facing);
    // The direction is the facing's index in kMoveOffsets, so the enum must keep that order and
    // the facing must be one of those steps.
    MvpDispenserConfig dispenser{
        cell, part.role == Role::Tower ? DispenserType::Tower : DispenserType::CardBox,
        static_cast<DispenserDirection>(std::ranges::find(kMoveOffsets, facing) - kMoveOffsets.begin())};
    for (int family = 0; family < std::ssize(draft_.families); ++family) {
      if (draft_.families[family].dispenser != index) continue;
      // Twin dispensers share out what a lone one would hold.
      const int queued = draft_.families[family].queued;
      const int total = queued * static_cast<int>(pieces_[family].size());
      for (int i = 0; i < total; ++i) {
        // Crossing exchanges the halves. With 3 queued for each of two twins the total is 6:
        // uncrossed, copy 0 keeps i = 0 to 2, all for twin 0, and copy 1 keeps 3 to 5. With 3 for
        // a lone piece, copy 0 keeps two and copy 1 one.
        if (part.twinned && (2 * i >= total) != ((copy + part.crossed) % 2 == 1)) continue;
        dispenser.cats.push_back(CatFor(PieceOf(family, i / queued), false, cell));
      }
    }
    level_.dispensers.push_back(std::move(dispenser));
  }

  bool IsDispenser(Cell cell) const {
    return std::ranges::count(level_.dispensers, cell, &MvpDispenserConfig::position) > 0;
  }

  // Dispenser cells are listed as empty whether or not the outline calls them floor, so the
  // dispensers must be in the level first.
  void AddBoard() {
    level_.width = draft_.outline.Width();
    level_.height = draft_.outline.Height();
    for (Cell cell : draft_.outline.Cells()) {
      if (draft_.outline.IsFloor(cell) || IsDispenser(cell)) {
        level_.emptyCells.push_back(cell);
      } else {
        level_.obstacles.push_back({cell});
      }
    }
  }

  bool Add(const Hindrance& hindrance) {
    using enum Hindrance::Kind;
    if (hindrance.kind == Rope || hindrance.kind == Crate) {
      const std::vector<Shape> copies = draft_.Copies(draft_.parts[hindrance.target]);
      for (size_t copy = 0; copy < copies.size(); ++copy) {
        if (!(hindrance.kind == Rope ? AddRope(hindrance, copies[copy], copy)
                                     : AddCrate(hindrance, copies[copy])))
          return false;
      }
      return true;
    }
    for (size_t twin = 0; twin < pieces_[hindrance.target].size(); ++twin) {
      if (!Hinder(hindrance, PieceOf(hindrance.target, twin), twin)) return false;
    }
    return true;
  }

  bool Hinder(const Hindrance& hindrance, MvpPieceConfig& piece, size_t twin) {
    using enum Hindrance::Kind;
    switch (hindrance.kind) {
      case Arrow:
        piece.orientationConstraint = static_cast<MovementConstraint>(hindrance.amount);
        return true;
      case Ice: piece.iceCount = hindrance.amount; return true;
      case Secret: piece.mysteryCount = hindrance.amount; return true;
      case Gate: {
        auto sides = CatGateDirection::None;
        for (Cell step : kMoveOffsets) {
          if (HasAny(static_cast<CatGateDirection>(hindrance.amount), GateSide(step)))
            sides = sides | GateSide(twin == 0 ? step : draft_.outline.ImageOfStep(step));
        }
        piece.catGates = GatesAlong(piece.footprint, sides);
        return true;
      }
      // Only Lock gets here, as Add sends ropes and crates elsewhere. Lock and keys share the
      // piece's colour.
      default:
        piece.hasLock = true;
        piece.lockColor = piece.color;
        piece.numberOfKeysRequired = hindrance.amount;
        return Mark(hindrance, twin, [&](MvpCatConfig& cat) {
          cat.hasKey = true;
          cat.keyColor = piece.color;
        });
    }
  }

  // Ropes take their colours from the first piece after their carrier's, so that the scissors stand out.
  bool AddRope(const Hindrance& hindrance, Shape cells, size_t copy) {
    const int lender = (hindrance.carrier + 1) % static_cast<int>(pieces_.size());
    const ElementColor color = PieceOf(lender, copy).color;
    std::ranges::sort(cells, RowMajorOrder{});
    level_.ropes.push_back({std::move(cells), color, hindrance.amount});
    return Mark(hindrance, copy, [&](MvpCatConfig& cat) {
      cat.hasScissors = true;
      cat.scissorsColor = color;
    });
  }

  // A crate hides something, and never a part of a piece.
  bool AddCrate(const Hindrance& hindrance, const Shape& cells) {
    const auto is_covered = [&](Cell cell) { return Contains(cells, cell); };
    auto hidden = std::ranges::count_if(level_.cats, is_covered, &MvpCatConfig::position);
    // A piece must be either untouched or covered whole. Crates added earlier are pieces too and
    // count as special, so two crates cannot overlap.
    for (const MvpPieceConfig& piece : level_.pieces) {
      const auto covered = std::ranges::count_if(CellsOf(piece), is_covered);
      if (covered > 0 && (covered < std::ssize(piece.footprint) || IsSpecial(piece))) return false;
      hidden += covered;
    }
    // Two thirds of the cells must hide something: of four, three will do (9 against 8) and two
    // will not (6 against 8). The crate joins the pieces only after this, or it would be found
    // covering itself.
    if (3 * hidden < 2 * std::ssize(cells)) return false;

    // The count runs through the whole level, so the first two crates get 0 and 1 and Mark deals
    // them different cats.
    const size_t copy = crate_count_++;
    MvpPieceConfig& crate = AddPiece(cells);
    crate.pieceBehavior = PieceBehaviorType::Crate;
    crate.crateCatsNeededToOpen = hindrance.amount;
    return Mark(hindrance, copy, [](MvpCatConfig& cat) { cat.hasHand = true; });
  }

  bool IsSpecial(const MvpPieceConfig& piece) const {
    const auto is_glued = [&](const auto& group) { return std::ranges::count(group.pieceIds, piece.id) > 0; };
    return piece.pieceBehavior != PieceBehaviorType::Goal || piece.hasLock || piece.iceCount > 0 ||
           piece.mysteryCount > 0 || std::ranges::any_of(level_.combinedGroups, is_glued);
  }

  // Marks `amount` of the carrier's cats, taking every other one so as to leave the images for the twin.
  bool Mark(const Hindrance& hindrance, size_t twin, auto mark) {
    const bool on_part = hindrance.kind != Hindrance::Kind::Lock;
    const bool twinned =
        on_part ? draft_.parts[hindrance.target].twinned : draft_.families[hindrance.target].twinned;
    const std::vector<int>& cats = cats_[hindrance.carrier];
    for (size_t i = 0; i < size_t(hindrance.amount); ++i) {
      // With an amount of 2, twin 0 takes cats 0 and 2, and twin 1 takes 1 and 3. Three marks for
      // each twin therefore need six cats on the board, as queued ones are not in cats_.
      const size_t turn = twinned ? 2 * i + twin : i;
      if (turn >= cats.size()) return false;
      MvpCatConfig& cat = level_.cats[cats[turn]];
      // A cat carries one mark at most, and a starred cat none.
      if (cat.hasStar || cat.hasKey || cat.hasHand || cat.hasScissors) return false;
      mark(cat);
    }
    return true;
  }

  // A piece that started where it is fed would have to leave and come back, which reads as a fault.
  bool AreTriggersClear() const {
    for (const MvpDispenserConfig& dispenser : level_.dispensers) {
      // A card box has one trigger, the cell it faces, while a tower has one at every step. A
      // piece of a colour that is not queued may start there, but another dispenser may not stand
      // there.
      for (Cell step : kMoveOffsets) {
        if (dispenser.dispenserType == DispenserType::CardBox && step != FacingOffset(dispenser.facing))
          continue;
        const Cell trigger = dispenser.position + step;
        const auto is_fed = [&](const MvpPieceConfig& piece) {
          return Contains(piece.footprint, trigger - piece.position) &&
                 std::ranges::count(dispenser.cats, piece.color, &MvpCatConfig::color) > 0;
        };
        if (IsDispenser(trigger) || std::ranges::any_of(level_.pieces, is_fed)) return false;
      }
    }
    return true;
  }

  const Draft& draft_;
  MvpLevelConfig level_;
  std::vector<std::vector<int>> pieces_;  // by family, indexes into the level's
  // By family, indexes into level_.cats, in the order in which AddScenery dealt them.
  std::vector<std::vector<int>> cats_;
  size_t crate_count_ = 0;
};

}  // namespace

// The image has to keep the order of the cells, since AddScenery pairs cell i with its image and a
// glued pair is cut by position.
std::vector<Shape> Draft::Copies(const Part& part) const {
  if (!part.twinned) return {part.cells};
  return {part.cells, outline.ImageOf(part.cells)};
}

std::optional<MvpLevelConfig> Draft::ToLevel() const { return LevelBuilder(*this).Build(); }

}  // namespace purlwick::generator
