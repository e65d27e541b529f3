// The soft square over each cell of floor, invisible at rest, which lights up under a drag or the shrinker.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle/rules/piece_model.h"

namespace purlwick {

class BoardContext;

class CellTops {
 public:
  explicit CellTops(BoardContext& board) : board_(board) {}

  // Puts it to rest at once.
  void Add(Cell cell, SpriteRenderer& renderer, Color rest_color, Vec2 rest_scale);
  void Forget();

  // Lights the free cells that the pieces sweep between the two offsets. Cells left behind linger, then fade.
  void ShowDrag(std::span<PieceModel* const> pieces, Vec2 current, Vec2 target, ElementColor color);
  // Fades the lit cells without lingering.
  void ClearDrag();
  // Once, up and down again: with the drag's swell, and without.
  void Pulse(std::span<const Cell> cells, ElementColor color);
  void Flash(std::span<const Cell> cells, ElementColor color, float seconds);

 private:
  struct Top {
    Ref<SpriteRenderer> renderer;
    Color rest_color;
    Vec2 rest_scale;
    Tween linger{};
  };

  // Null when the cell has none.
  Top* Find(Cell cell);
  bool IsFree(Cell cell, std::span<PieceModel* const> dragged) const;
  void Sweep(std::span<PieceModel* const> pieces, Vec2 current, Vec2 target);
  static void Stop(const Top& top);
  static void FadeTo(const Top& top, Color color, Vec2 scale);

  BoardContext& board_;
  std::map<Cell, Top> tops_;
  std::vector<Cell> lit_;
  std::vector<Cell> swept_;  // Kept between calls, as a drag updates every frame.
};

}  // namespace purlwick
