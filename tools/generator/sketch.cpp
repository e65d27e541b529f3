/*
 * Reads levels from a line-based text notation. ReadSketches splits the text, and each "level"
 * line starts a new SketchReader that fills that level's entry in the map. The rows collect in
 * named_ the cells under each letter, and later lines turn those letters into pieces and
 * dispensers and add traits. So the order of lines matters: rows first, then the pieces, then
 * whatever refers to them.
 */
#include "generator/sketch.h"

#include <sstream>

#include "generator/shapes.h"

namespace purlwick::generator {
namespace {

// A letter's place is the enumerator's value, so y is 2; moving a letter would recolor the
// sketches that use it.
constexpr std::string_view kColorLetters = "wryvocpgbn";
// The place serves both as a dispenser's direction and as the number of a gate side's bit.
constexpr std::string_view kSideLetters = "URDL";

int IndexIn(std::string_view letters, char letter) {
  const size_t index = letters.find(letter);
  if (index == letters.npos) throw std::invalid_argument("expected one of " + std::string(letters));
  return static_cast<int>(index);
}

ElementColor ColorOf(char letter) { return static_cast<ElementColor>(IndexIn(kColorLetters, letter)); }

template <class T>
T Next(std::istream& words) {
  T value{};
  if (!(words >> value)) throw std::invalid_argument("the line ends too soon");
  return value;
}

// Braces fix the order of reading, x before y.
Cell NextCell(std::istream& words) { return {Next<int>(words), Next<int>(words)}; }

MvpCatConfig ReadCat(const std::string& word, Cell position) {
  MvpCatConfig cat{.color = ColorOf(word[0]), .position = position};
  for (size_t i = 1; i < word.size(); ++i) {
    switch (word[i]) {
      case '*': cat.hasStar = true; break;
      case '^': cat.hasHand = true; break;
      case '!': cat.angrySeconds = 1; break;
      case '+':
        cat.hasKey = true;
        // In "r+b" the b is the key's color. If the word ends at the plus, the index lands on the
        // terminating null, which ColorOf refuses.
        cat.keyColor = ColorOf(word[++i]);
        break;
      case '/':
        cat.hasScissors = true;
        cat.scissorsColor = ColorOf(word[++i]);
        break;
      default: throw std::invalid_argument("unknown mark on " + word);
    }
  }
  return cat;
}

class SketchReader {
 public:
  explicit SketchReader(MvpLevelConfig& level) : level_(level) {}

  void ReadLine(const std::string& keyword, std::istream& words) {
    // Has to come before the test for a one-letter keyword, which would take the bar for a piece.
    if (keyword == "|") {
      ReadRow(words);
    } else if (keyword == "pieces") {
      ReadPieces(words);
    } else if (keyword == "box" || keyword == "tower") {
      ReadDispenser(keyword == "box" ? DispenserType::CardBox : DispenserType::Tower, words);
    } else if (keyword == "glue") {
      auto& group = level_.combinedGroups.emplace_back();
      // Counted after the group has been added, so ids start at 1.
      group.groupId = static_cast<int>(level_.combinedGroups.size());
      for (char name; words >> name;) group.pieceIds.push_back(Piece(name).id);
    } else if (keyword == "crate") {
      // A crate joins the same list and so takes the next letter: after pieces A and B it is C. A
      // crate line ahead of the pieces line would shift their letters.
      auto& crate = AddPiece(NextRectangle(words));
      crate.pieceBehavior = PieceBehaviorType::Crate;
      crate.crateCatsNeededToOpen = Next<int>(words);
    } else if (keyword == "rope") {
      level_.ropes.push_back({NextRectangle(words), ColorOf(Next<char>(words)), Next<int>(words)});
    } else if (keyword.size() == 1) {
      for (std::string trait; words >> trait;) ReadTrait(Piece(keyword[0]), trait, words);
    } else {
      throw std::invalid_argument("unknown keyword");
    }
  }

 private:
  static Shape NextRectangle(std::istream& words) {
    // Read in a statement of its own, because the order in which a call's arguments are evaluated
    // is not fixed.
    const Cell first = NextCell(words);
    return Rectangle(first, NextCell(words));
  }

  MvpPieceConfig& Piece(char name) {
    if (name < 'A' || name - 'A' >= std::ssize(level_.pieces)) throw std::invalid_argument("no such piece");
    return level_.pieces[name - 'A'];
  }

  const Shape& CellsOf(char name) const {
    const auto found = named_.find(name);
    if (found == named_.end()) throw std::invalid_argument(std::string(1, name) + " is not on the board");
    return found->second;
  }

  MvpPieceConfig& AddPiece(const Shape& cells) {
    // The piece named A has index 0 and id 1. Shifting its footprint by its position gives the
    // cells back.
    const int id = static_cast<int>(level_.pieces.size()) + 1;
    return level_.pieces.emplace_back(
        MvpPieceConfig{.id = id, .footprint = Normalized(cells), .position = TopLeft(cells)});
  }

  void ReadRow(std::istream& words) {
    Cell cell{0, level_.height++};
    for (std::string word; words >> word; ++cell.x) {
      if (word == "#") {
        level_.obstacles.push_back({cell});
      } else {
        // Cells under cats, pieces, dispensers and colored obstacles are listed as empty too; just
        // those marked # are not.
        level_.emptyCells.push_back(cell);
        if (word[0] == '=') {
          level_.coloredInGameObstacles.push_back({cell, ColorOf(word[1])});
        } else if (std::islower(word[0])) {
          level_.cats.push_back(ReadCat(word, cell));
        } else if (word != ".") {
          named_[word[0]].push_back(cell);
        }
      }
    }
    // The first row sets the width, and later ones have to match it.
    if (cell.y > 0 && cell.x != level_.width) throw std::invalid_argument("rows differ in length");
    level_.width = cell.x;
  }

  void ReadPieces(std::istream& words) {
    char name = 'A';
    for (std::string word; words >> word; ++name) {
      // Words go by position: "r* stone" makes A a starred piece and B a stone. A dispenser's
      // letter has to come after these, or its cells would become a piece as well.
      auto& piece = AddPiece(CellsOf(name));
      if (word == "stone") {
        piece.pieceBehavior = PieceBehaviorType::Stone;
        piece.isObstacle = true;
      } else {
        piece.color = ColorOf(word[0]);
        piece.hasStar = word.ends_with('*');
        piece.catsRequired = static_cast<int>(piece.footprint.size());
      }
    }
  }

  void ReadDispenser(DispenserType type, std::istream& words) {
    MvpDispenserConfig dispenser{.position = CellsOf(Next<char>(words)).front(), .dispenserType = type};
    // No facing is read for a tower, so its next word is already a cat.
    if (type == DispenserType::CardBox)
      dispenser.facing = static_cast<DispenserDirection>(IndexIn(kSideLetters, Next<char>(words)));
    for (std::string word; words >> word;) dispenser.cats.push_back(ReadCat(word, dispenser.position));
    level_.dispensers.push_back(std::move(dispenser));
  }

  static void ReadTrait(MvpPieceConfig& piece, const std::string& trait, std::istream& words) {
    if (trait == "across" || trait == "upright") {
      piece.orientationConstraint =
          trait == "across" ? MovementConstraint::Horizontal : MovementConstraint::Vertical;
    } else if (trait == "ice") {
      piece.iceCount = Next<int>(words);
    } else if (trait == "secret") {
      piece.mysteryCount = Next<int>(words);
    } else if (trait == "inner") {
      piece.hasInnerLayer = true;
      piece.innerLayerColor = ColorOf(Next<char>(words));
      piece.innerLayerCatsRequired = piece.catsRequired;
    } else if (trait == "lock") {
      piece.hasLock = true;
      piece.lockColor = ColorOf(Next<char>(words));
      piece.numberOfKeysRequired = Next<int>(words);
    } else if (trait == "gates") {
      int sides = 0;
      // U is bit 0 and L is bit 3, so "UL" gives 1 + 8 = 9.
      for (char side : Next<std::string>(words)) sides |= 1 << IndexIn(kSideLetters, side);
      piece.catGates = GatesAlong(piece.footprint, static_cast<CatGateDirection>(sides));
    } else {
      throw std::invalid_argument("unknown trait " + trait);
    }
  }

  MvpLevelConfig& level_;
  std::map<char, Shape> named_;  // the cells of pieces and dispensers
};

}  // namespace

std::map<int, MvpLevelConfig> ReadSketches(std::string_view text) {
  std::map<int, MvpLevelConfig> levels;
  std::optional<SketchReader> reader;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword.starts_with("//")) continue;
    try {
      if (keyword == "level") {
        const auto [level, is_new] = levels.try_emplace(Next<int>(words));
        if (!is_new) throw std::invalid_argument("sketched twice");
        // A fresh reader starts without the last level's letters. Its reference stays valid while
        // more levels are added, since map entries do not move.
        reader.emplace(level->second);
      } else if (reader) {
        reader->ReadLine(keyword, words);
      } else {
        throw std::invalid_argument("a sketch starts with its level number");
      }
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument("\"" + line + "\": " + error.what());
    }
  }
  return levels;
}

}  // namespace purlwick::generator
