// The markers on those sides of a piece's cells through which no cat may enter.
#pragma once

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "puzzle/rules/piece_model.h"

namespace purlwick {

class PieceGates {
 public:
  // `root` holds a pattern for each side: "Up", "Right", "Down" and "Left". Without it nothing is drawn.
  void Build(Node* root, const PieceModel& piece, float cell_size);
  // Each marker keeps its own alpha.
  void SetColor(Color color);
  void SetSortingOrder(int order);

 private:
  struct Marker {
    Ref<SpriteRenderer> renderer;
    // Above the lowest of the patterns.
    int sorting_delta;
  };

  std::vector<Marker> markers_;
};

}  // namespace purlwick
