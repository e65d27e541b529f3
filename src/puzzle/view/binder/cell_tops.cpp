/*
 * Lights and fades the squares over the floor by tweening their colour and scale away from stored
 * rest values and back. During a drag, Sweep collects the cells the pieces pass over, and ShowDrag
 * compares them with those lit by the call before, so that only cells entering or leaving the path
 * change. Pulse and Flash play once and leave that record alone.
 */
#include "puzzle/view/binder/cell_tops.h"

#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/elements/color_palette.h"

namespace purlwick {
namespace {

constexpr Vec2 kLitScale{1.5f, 1.5f};
constexpr float kLitAlpha = 0.06f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kLingerSeconds = 0.2f;
constexpr float kSampleSpacingInCells = 0.25f;

// White would not show on the floor.
Color TintFor(ElementColor color) {
  constexpr Color kGrey{2.f / 3, 2.f / 3, 2.f / 3};
  return (color == ElementColor::White_01 ? kGrey : MvpViewColorPalette::GetColor(color))
      .WithAlpha(kLitAlpha);
}

bool Contains(const auto& range, const auto& value) { return std::ranges::find(range, value) != range.end(); }

}  // namespace

void CellTops::Add(Cell cell, SpriteRenderer& renderer, Color rest_color, Vec2 rest_scale) {
  Stop(tops_[cell] = {renderer, rest_color, rest_scale});
  renderer.color = rest_color;
  renderer.SetEnabled(true);
  renderer.GetNode().SetLocalScale(rest_scale);
}

void CellTops::Forget() {
  for (const auto& [cell, top] : tops_) top.linger.Kill();
  tops_.clear();
  lit_.clear();
}

CellTops::Top* CellTops::Find(Cell cell) {
  const auto at = tops_.find(cell);
  // A square whose renderer has been destroyed counts as missing, so callers need no test of their
  // own.
  return at != tops_.end() && at->second.renderer ? &at->second : nullptr;
}

// Three things can be under way: the delayed fade, the tint on the renderer and the scale on its
// node. One left running would overwrite what the caller sets next.
void CellTops::Stop(const Top& top) {
  top.linger.Kill();
  Tween::KillAll(top.renderer);
  Tween::KillAll(top.renderer->GetNode());
}

void CellTops::FadeTo(const Top& top, Color color, Vec2 scale) {
  Stop(top);
  Tween::Tint(top.renderer, color, kFadeSeconds);
  Tween::Scale(top.renderer->GetNode(), scale, kFadeSeconds);
}

bool CellTops::IsFree(Cell cell, std::span<PieceModel* const> dragged) const {
  const auto covers = [cell](const PieceModel* piece) {
    return !piece->IsRemoved() && piece->ContainsBoardCell(cell);
  };
  constexpr GridLayer kBlocking =
      GridLayer::Obstacle | GridLayer::Piece | GridLayer::Cat | DispenserModel::kLayers;
  // The grid still marks the dragged pieces' own cells as taken, so those are let through first.
  return std::ranges::any_of(dragged, covers) || !board_.runtime->Grid().HasLayer(cell, kBlocking);
}

void CellTops::Sweep(std::span<PieceModel* const> pieces, Vec2 current, Vec2 target) {
  swept_.clear();
  const float cells = std::min(Distance(current, target) / board_.cell_size, float{kMaxBoardSide});
  // Four samples per cell of travel: 3 cells give 12 steps and 13 samples, and no movement gives 1
  // step. The cap on the distance bounds the work of one very long drag.
  const int steps = std::max(CeilToInt(cells / kSampleSpacingInCells), 1);
  for (const PieceModel* piece : pieces) {
    if (piece->IsRemoved()) continue;
    for (Cell local : piece->Locals()) {
      const Vec2 home = board_.WorldOf(piece->Position() + local);
      for (int i = 0; i <= steps; ++i) {
        const Cell cell = board_.NearestCell(home + Lerp(current, target, static_cast<float>(i) / steps));
        // Each cell enters once and only if it has a square, which lets ShowDrag use Find's answer
        // without a test.
        if (!Contains(swept_, cell) && Find(cell) && IsFree(cell, pieces)) swept_.push_back(cell);
      }
    }
  }
}

void CellTops::ShowDrag(std::span<PieceModel* const> pieces, Vec2 current, Vec2 target, ElementColor color) {
  if (pieces.empty() || board_.cell_size <= 0 || std::ranges::any_of(pieces, &PieceModel::IsCratePiece)) {
    return ClearDrag();
  }
  Sweep(pieces, current, target);
  for (Cell cell : lit_) {
    Top* top = Contains(swept_, cell) ? nullptr : Find(cell);
    if (!top) continue;
    const auto fade = [this, cell] {
      if (const Top* left = Find(cell)) FadeTo(*left, left->rest_color, left->rest_scale);
    };
    // Set once per cell, since the swap below drops it from the lit ones. If the drag returns
    // within 0.2 s, FadeTo stops the wait and the cell lights again.
    top->linger = Tween::DelayedCall(board_, kLingerSeconds, fade).SetUnscaled();
  }
  for (Cell cell : swept_) {
    // Cells that stay lit are left alone; fading them again every frame would keep restarting the
    // tween.
    if (!Contains(lit_, cell)) FadeTo(*Find(cell), TintFor(color), kLitScale);
  }
  std::swap(lit_, swept_);
}

void CellTops::ClearDrag() {
  // Cells that are already lingering are no longer listed here and fade in their own time.
  for (Cell cell : lit_) {
    if (const Top* top = Find(cell)) FadeTo(*top, top->rest_color, top->rest_scale);
  }
  lit_.clear();
}

void CellTops::Pulse(std::span<const Cell> cells, ElementColor color) {
  for (Cell cell : cells) {
    const Top* top = Find(cell);
    if (!top) continue;
    Node& node = top->renderer->GetNode();
    Stop(*top);
    // A yoyo returns to the value it started from, so the square is put to rest first; begun in
    // mid-fade, it would end half lit. Two loops of 0.2 s make 0.4 s.
    top->renderer->color = top->rest_color;
    node.SetLocalScale(top->rest_scale);
    Tween::Tint(top->renderer, TintFor(color), kFadeSeconds).SetLoops(2, LoopType::Yoyo);
    Tween::Scale(node, kLitScale, kFadeSeconds).SetLoops(2, LoopType::Yoyo);
  }
}

void CellTops::Flash(std::span<const Cell> cells, ElementColor color, float seconds) {
  for (Cell cell : cells) {
    const Top* top = Find(cell);
    if (!top) continue;
    // Only the tint is replaced, so the scale stays as it is. With 0.6 seconds, the square
    // brightens for 0.3 and dims for 0.3.
    Tween::KillAll(top->renderer);
    top->renderer->color = TintFor(color).WithAlpha(0);
    Tween::Sequence(top->renderer)
        .Append(Tween::Tint(top->renderer, TintFor(color), seconds / 2).SetEase(Ease::OutQuad))
        .Append(Tween::Tint(top->renderer, top->rest_color, seconds / 2).SetEase(Ease::InQuad));
  }
}

}  // namespace purlwick
