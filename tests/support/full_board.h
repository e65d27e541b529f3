// The solver's fixed busy board: 8 x 10 with 15 free cells, 14 pieces and many cats. The benchmark times the
// searches on it and the signature test pins what they find, so both read the same board.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "puzzle/solver/solver_level.h"
#include "support/boards.h"

namespace purlwick::test {

inline std::shared_ptr<const PurlwickSolverLevel> CompileForSolver(const MvpLevelConfig& config) {
  std::string error;
  std::shared_ptr<const PurlwickSolverLevel> level = PurlwickSolverLevel::TryCompile(config, error);
  if (!level) throw std::runtime_error(error);
  return level;
}

// A letter is a piece, and a digit a cat of that colour.
inline std::shared_ptr<const PurlwickSolverLevel> FullBoard() {
  const char* const rows[] = {"aa.12b.3", "a45.1bcc", "2.dd3.45", "e1.2ff.3", "e45g1.h2",
                              ".3gg4ih5", "jj12.i.3", "45k.1ll2", "m3k45l.1", "m.2nn345"};
  constexpr int kColors = 5;
  MvpLevelConfig config = OpenBoard(8, 10);
  for (Cell cell : config.emptyCells) {
    const char mark = rows[cell.y][cell.x];
    if (mark == '.') continue;
    if (mark < 'a') {
      AddCat(config, cell, static_cast<ElementColor>(mark - '0'));
      continue;
    }
    const size_t piece = mark - 'a';
    if (piece == config.pieces.size())
      AddPiece(config, cell, static_cast<ElementColor>(1 + piece % kColors), 2, {});
    config.pieces[piece].footprint.push_back(cell - config.pieces[piece].position);
  }
  return CompileForSolver(config);
}

}  // namespace purlwick::test
