// The move hint's picture: the footprint of a piece and its group, white with rounded outer corners.
#pragma once

#include "engine/render/texture.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class MvpPieceView;
class Node;
class PieceModel;

inline constexpr int GhostPixelsPerCell = 64;

// As offsets from the piece's own cell.
CellSet CollectFootprintLocals(const PieceModel& piece);

// Covers the cells' bounding box. There must be at least one.
Bitmap DrawFootprint(const CellSet& cells);

// A translucent copy just under the piece, with its origin on the piece's. The view must have a model.
Node& BuildFootprintGhost(MvpPieceView& view, Node& parent, float cell_size);

}  // namespace purlwick
