/*
 * Draws the footprint of a piece as a bitmap of alpha values and shows it as a tinted sprite
 * beneath the piece. Cells are offsets from the piece's own cell throughout. The drawing and the
 * placing both rely on the same bounding box, so a change to one must be matched in the other.
 */
#include "puzzle/page/hints/footprint_ghost.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "puzzle/rules/piece_lock_rules.h"
#include "puzzle/rules/piece_model.h"
#include "puzzle/view/elements/color_palette.h"
#include "puzzle/view/elements/piece_view.h"

namespace purlwick {
namespace {

constexpr float GhostAlpha = 0.4f;
constexpr float GhostCornerRadiusCells = 0.22f;
constexpr int kFallbackSortingOrder = 130;

// Relies on the set being non-empty and sorted by y first: the first and last cells then give the
// y range, and only x has to be scanned.
CellBounds BoundsOf(const CellSet& cells) {
  CellBounds bounds{*cells.begin(), *cells.rbegin()};
  for (const Cell cell : cells) {
    bounds.min.x = std::min(bounds.min.x, cell.x);
    bounds.max.x = std::max(bounds.max.x, cell.x);
  }
  return bounds;
}

// The point is in board coordinates, where a cell's centre is a whole number.
bool IsInsideRoundedFootprint(Vec2 point, const CellSet& cells) {
  const Cell cell{FloorToInt(point.x + 0.5f), FloorToInt(point.y + 0.5f)};
  if (!cells.contains(cell)) return false;
  const Vec2 local = point - ToVec2(cell);
  // Length of the straight part from the cell's centre, 0.5 - 0.22 = 0.28. A point at (0.45, 0.45)
  // lies (0.17, 0.17) into the corner, about 0.24 from the arc's centre, and so falls outside the
  // 0.22 radius.
  constexpr float kStraight = 0.5f - GhostCornerRadiusCells;
  const Vec2 into_corner{std::abs(local.x) - kStraight, std::abs(local.y) - kStraight};
  if (into_corner.x <= 0 || into_corner.y <= 0 || into_corner.Length() <= GhostCornerRadiusCells) return true;
  // Only a corner with no neighbour on either side is cut.
  return cells.contains(cell + Cell{local.x < 0 ? -1 : 1, 0}) ||
         cells.contains(cell + Cell{0, local.y < 0 ? -1 : 1});
}

float SampleFootprintCoverage(Vec2 point, const CellSet& cells) {
  // A quarter of a pixel, in cells. The four samples sit around the pixel's centre and soften the
  // rounded edge.
  constexpr float kStep = 0.25f / GhostPixelsPerCell;
  float coverage = 0;
  for (const Vec2 offset : {Vec2{-kStep, -kStep}, {kStep, -kStep}, {-kStep, kStep}, {kStep, kStep}}) {
    if (IsInsideRoundedFootprint(point + offset, cells)) coverage += 0.25f;
  }
  return coverage;
}

// Just beneath the lowest part of the piece's picture. Hidden patterns (the badge, the cat gates) keep
// order 0 and would put the ghost beneath the floor.
int ResolveGhostSortingOrder(MvpPieceView& view) {
  std::vector<SpriteRenderer*> renderers = view.GetNode().GetComponentsInChildren<SpriteRenderer>();
  std::erase_if(renderers, [](const SpriteRenderer* renderer) { return !renderer->IsActiveAndEnabled(); });
  if (renderers.empty()) return kFallbackSortingOrder;
  // With renderers at 12 and 15 the ghost gets 11.
  return std::ranges::min(renderers, {}, &SpriteRenderer::sortingOrder)->sortingOrder - 1;
}

}  // namespace

CellSet CollectFootprintLocals(const PieceModel& piece) {
  CellSet cells(piece.Locals().begin(), piece.Locals().end());
  if (!piece.IsCombinedMember()) return cells;
  for (const PieceModel* member : piece.CombinedMembers()) {
    if (member->IsRemoved()) continue;
    // Turns a member's own offsets into offsets from this piece. For a member at (5, 3) with the
    // local cell (1, 0), and this piece at (4, 3), the result is (2, 0).
    for (const Cell local : member->Locals()) cells.insert(member->Position() + local - piece.Position());
  }
  return cells;
}

Bitmap DrawFootprint(const CellSet& cells) {
  const CellBounds bounds = BoundsOf(cells);
  // Cell centres are whole numbers, so the box begins half a cell before the lowest one.
  const Vec2 corner = ToVec2(bounds.min) - Vec2{0.5f, 0.5f};
  Bitmap bitmap{bounds.Size().x * GhostPixelsPerCell, bounds.Size().y * GhostPixelsPerCell};
  bitmap.pixels.reserve(static_cast<size_t>(bitmap.width) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const Vec2 centre = corner + (ToVec2({x, y}) + Vec2{0.5f, 0.5f}) / GhostPixelsPerCell;
      // Coverage becomes alpha: three samples of four inside give 0.75 * 255, rounded to 191.
      bitmap.pixels.push_back(
          {.a = static_cast<uint8_t>(RoundToInt(SampleFootprintCoverage(centre, cells) * 255))});
    }
  }
  return bitmap;
}

Node& BuildFootprintGhost(MvpPieceView& view, Node& parent, float cell_size) {
  const CellSet cells = CollectFootprintLocals(*view.Model());
  const Bitmap bitmap = DrawFootprint(cells);
  const CellBounds bounds = BoundsOf(cells);

  Node& ghost = parent.CreateChild("MoveHintGhost");
  ghost.SetPosition(view.GetNode().Position());
  Node& overlay = ghost.CreateChild("Overlay");
  // Moves the sprite's centre from the piece's origin to the middle of the box. Board y runs
  // against the node's y, hence the minus: cells from (0, 0) to (1, 2) give (0.5, -1) cells.
  overlay.SetLocalPosition(ToVec2(bounds.min + bounds.max) * Vec2{0.5f, -0.5f} * cell_size);
  SpriteRenderer& renderer = overlay.AddComponent<SpriteRenderer>();
  // Pixels per world unit, so that 64 pixels span one cell: a cell size of 0.5 needs 128.
  renderer.sprite = Sprite::FromTexture(Texture::FromPixels(bitmap.width, bitmap.height, bitmap.pixels),
                                        GhostPixelsPerCell / cell_size);
  // In the piece's colour: white would not show on the pale floor.
  renderer.color = MvpViewColorPalette::GetColor(view.Model()->Color()).WithAlpha(GhostAlpha);
  renderer.sortingOrder = ResolveGhostSortingOrder(view);
  return ghost;
}

}  // namespace purlwick
