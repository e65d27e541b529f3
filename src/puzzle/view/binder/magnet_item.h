// The magnet as an item: it flies from its button to the piece and sinks into it.
#pragma once

#include <functional>

#include "base/math.h"
#include "base/task.h"

namespace purlwick {

class BoardContext;
class EntityViews;
class PieceModel;

// `on_sink` is called once, when it starts to sink; at once when there is nothing to show.
Task<> PlayMagnetItem(BoardContext* board, const EntityViews* views, const PieceModel* piece,
                      Vec2 start_world, std::function<void()> on_sink);

}  // namespace purlwick
