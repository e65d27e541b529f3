// The scissors that a cat leaves behind: they appear, fly to a rope and snip one strand.
#pragma once

#include <functional>

#include "base/task.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class ScissorsItem : public Component {
 public:
  struct Cut {
    Vec2 start_world;
    Ref<Node> rope_root;  // may be null
    int layer_index = 0;
    ElementColor color{};
    float cell_size = 1;
    // One after the other, when the snip is over.
    std::function<void()> on_break_rope, on_complete;
  };
  struct Blades {
    ElementColor color{};
    std::shared_ptr<Sprite> left, right;
    PURLWICK_FIELDS(Blades, color, left, right)
  };

  // Destroys its own node 2 s after the callbacks. Its parent is taken to be the board.
  Task<> Play(Cut cut);
  // Where the strand will start to fray, and a little aside for the blades.
  static Vec2 ResolveRopeBreakTargetWorld(const Node* rope_root, int layer_index, const Node* board,
                                          Vec2 fallback);

  std::vector<Blades> blades;
  Ref<SpriteRenderer> leftIcon, rightIcon;
  PURLWICK_FIELDS(ScissorsItem, blades, leftIcon, rightIcon)

 private:
  void PrepareForBoard(const Cut& cut);
  // Answers its length.
  float PlayClip(std::string_view name);
};

}  // namespace purlwick
