// The shrinker as a timeline: a gun on the HUD fires, the piece is lifted, shrinks in the air and is put
// back.
#pragma once

#include <functional>

#include "base/math.h"
#include "base/task.h"

namespace purlwick {

class BoardContext;
class MvpPieceView;

struct PurlwickShrinkerAnimationVisual {
  // Touches are blocked until `on_settled`, which is called once however this ends. `on_shrink` answers
  // whether it shrank the piece, and is not called when a template is missing.
  static Task<> Play(BoardContext* board, Vec2 target_world, Ref<MvpPieceView> piece,
                     std::function<bool()> on_shrink, std::function<void()> on_settled);
};

}  // namespace purlwick
