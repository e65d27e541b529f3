// The room that the HUD leaves for the board, and the room that it makes for the banner. The HUD panel owns
// it.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"

namespace purlwick {

class BoardFrame {
 public:
  BoardFrame(Node& top_anchor, Node& down_anchor, Node& tool_bar);

  // A part of the HUD over the board's top: while it shows, the board stays below it.
  void ReserveAbove(Node& node) { above_.emplace_back(&node); }
  // Lifts the booster bar and the board's lower edge clear of the banner, or lets them back down.
  void RefreshGameplayBannerLayout();
  // As fractions of the screen.
  std::optional<Rect> TryGetBoardViewportRect() const;

 private:
  struct Liftable {
    Ref<Node> node;
    Vec2 rest;
  };

  Ref<Node> top_;
  std::vector<Ref<Node>> above_;
  Liftable down_;
  Liftable tool_bar_;
};

}  // namespace purlwick
