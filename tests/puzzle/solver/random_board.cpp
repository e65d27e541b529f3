/*
 * Builds a random board from the caller's generator. Build adds one kind of thing after another,
 * and the order counts: meals are made for the pieces and put into the dispensers that exist by
 * then, and crates come after the groups. Place looks for a free spot for a shape and marks it in
 * a set of taken cells, and separate sets let some things lie on top of others. What Place finds
 * no spot for is left out.
 */
#include "random_board.h"

#include "support/boards.h"

namespace purlwick::test {
namespace {

// The last has its anchor on none of its cells.
const std::vector<std::vector<Cell>> kShapes = {{{0, 0}},
                                                {{0, 0}},
                                                {{0, 0}},
                                                {{0, 0}},
                                                {{0, 0}, {1, 0}},
                                                {{0, 0}, {0, 1}},
                                                {{1, 0}, {0, 0}},
                                                {{0, 0}, {-1, 0}, {0, 1}},
                                                {{1, 0}, {0, 1}, {1, 1}}};

class Builder {
 public:
  Builder(Random& random, int width, int height) : random_(random), level_(OpenBoard(width, height)) {}

  MvpLevelConfig Build(int piece_count) {
    // Range leaves out its upper end, so this draws -1 to 3, and both -1 and 0 mean no dispenser.
    for (int i = random_.Range(-1, 4); i > 0; --i) AddDispenser();
    if (const auto at = Place(kShapes[0]); at && Chance(0.4f)) AddWall(level_, *at);
    for (int i = 0; i < piece_count; ++i) AddRandomPiece();
    for (const MvpPieceConfig& piece : level_.pieces) {
      // One cat is made for each that a piece needs, in its colour, so that many boards can be
      // won. A cat that finds no spot is dropped, which can leave a board dead.
      for (int i = 0; i < piece.catsRequired; ++i) AddMeal(piece.color, piece.hasStar);
      for (int i = 0; i < piece.innerLayerCatsRequired; ++i) AddMeal(piece.innerLayerColor, piece.hasStar);
    }
    while (Chance(0.4f)) AddMeal(Color(), false);
    while (Chance(0.3f)) AddMeal(Color(), false, true);
    // Crates join the same list of pieces, so adding them before the groups would let a crate
    // become a member.
    AddGroups();
    while (Chance(0.35f)) AddLid();
    AddBarriers();
    return level_;
  }

 private:
  bool Chance(float probability) { return random_.Chance(probability); }
  // Two colours only, so that pieces often compete for a cat.
  ElementColor Color() { return Chance(0.5f) ? kRed : kBlue; }
  DispenserDirection Direction() { return static_cast<DispenserDirection>(random_.Range(0, 4)); }
  Cell AnyCell() { return {random_.Range(0, level_.width), random_.Range(0, level_.height)}; }

  std::optional<Cell> Place(const std::vector<Cell>& shape, CellSet& taken) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      const Cell at = AnyCell();
      // The second condition also rejects cells outside the board, which a shape can reach from an
      // anchor near the edge.
      const auto is_free = [&](Cell local) {
        return !taken.contains(at + local) && std::ranges::count(level_.emptyCells, at + local) > 0;
      };
      if (!std::ranges::all_of(shape, is_free)) continue;
      // Cells are marked only once the whole shape fits, so a failed try leaves nothing behind.
      for (Cell local : shape) taken.insert(at + local);
      return at;
    }
    return {};
  }
  std::optional<Cell> Place(const std::vector<Cell>& shape) { return Place(shape, taken_); }

  void AddDispenser() {
    const auto at = Place(kShapes[0]);
    if (!at) return;
    AddCardBox(level_, *at, Direction(), {}).dispenserType =
        Chance(0.6f) ? DispenserType::Tower : DispenserType::CardBox;
  }

  void AddRandomPiece() {
    const auto& shape = random_.Pick(kShapes);
    const auto at = Place(shape);
    if (!at) return;
    MvpPieceConfig& piece =
        Chance(0.12f) ? AddStone(level_, *at, shape) : AddPiece(level_, *at, Color(), 1, shape);
    if (!piece.isObstacle) {
      piece.catsRequired = random_.Range(1, 3);
      piece.hasStar = Chance(0.1f);
      if (Chance(0.3f)) GiveInnerLayer(piece, Color(), random_.Range(1, 3));
    }
    if (Chance(0.12f)) piece.orientationConstraint = static_cast<MovementConstraint>(random_.Range(1, 3));
    if (Chance(0.15f)) Lock(piece, Color(), random_.Range(1, 3));
    if (Chance(0.15f)) piece.iceCount = random_.Range(1, 3);
    if (Chance(0.15f)) piece.mysteryCount = random_.Range(1, 3);
    for (Cell local : shape) {
      if (Chance(0.15f))
        piece.catGates.push_back({local, static_cast<CatGateDirection>(random_.Range(1, 16))});
    }
  }

  void AddMeal(ElementColor color, bool star, bool pinata = false) {
    MvpCatConfig cat{.color = color, .hasStar = star, .hasHand = Chance(0.3f), .isPinata = pinata};
    if (Chance(0.35f)) GiveKey(cat, Color());
    if (Chance(0.3f)) GiveScissors(cat, Color());
    if (!level_.dispensers.empty() && Chance(0.5f)) {
      auto& queue = random_.Pick(level_.dispensers).cats;
      // The + 1 lets the cat go to the end of the queue, and gives an empty queue its one place,
      // 0.
      queue.insert(queue.begin() + random_.Range(0, static_cast<int>(queue.size()) + 1), cat);
    } else if (const auto at = Chance(0.15f) ? Place(kShapes[0], under_cats_) : Place(kShapes[0])) {
      // Now and then under a piece, as a crate or a finished inner layer leaves one.
      cat.position = *at;
      // Place marked the cell only in the set it was given, so both are marked here. Otherwise a
      // later cat, placed by the other set, could land on this one.
      under_cats_.insert(*at);
      taken_.insert(*at);
      level_.cats.push_back(cat);
    }
  }

  void AddGroups() {
    // Piece ids start at 1, so 5 pieces can give the pairs 1, 2 and 3, 4. The step of 2 keeps a
    // piece out of a second group.
    for (int first = 1; first < std::ssize(level_.pieces); first += 2) {
      if (Chance(0.25f)) level_.combinedGroups.push_back({first, {first + 1, first}});
    }
  }

  // Crates lie on anything but each other and dispensers. One piece may lie under two, unless it is in a
  // group: there the engine's answer hangs on the order in which its grid lists occupants.
  void AddLid() {
    if (crates_.empty()) {
      for (const auto& dispenser : level_.dispensers) crates_.insert(dispenser.position);
    } else if (!level_.combinedGroups.empty() &&
               level_.pieces.back().pieceBehavior == PieceBehaviorType::Crate) {
      // A crate at the end of the list means that this board has one already, so a board with
      // groups gets no second.
      return;
    }
    const auto& shape = random_.Pick(kShapes);
    if (const auto at = Place(shape, crates_)) AddCrate(level_, *at, random_.Range(1, 3), shape);
  }

  void AddBarriers() {
    while (Chance(0.3f)) level_.coloredInGameObstacles.push_back({random_.Pick(level_.emptyCells), Color()});
    while (Chance(0.3f)) level_.ropes.push_back({{AnyCell(), AnyCell()}, Color(), random_.Range(1, 3)});
    while (Chance(0.3f)) level_.barricades.push_back({AnyCell(), Direction(), random_.Range(1, 4)});
  }

  // Held by reference, so the caller's later draws go on from where the board ended.
  Random& random_;
  MvpLevelConfig level_;
  CellSet taken_;
  CellSet under_cats_;
  CellSet crates_;
};

}  // namespace

MvpLevelConfig RandomBoard(Random& random, int width, int height, int piece_count) {
  return Builder(random, width, height).Build(piece_count);
}

}  // namespace purlwick::test
