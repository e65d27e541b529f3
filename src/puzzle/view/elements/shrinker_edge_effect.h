// The glow along a piece's outer edges while the shrinker works on it. The piece view owns it.
#pragma once

#include <span>
#include <vector>

#include "engine/scene/template.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class ShrinkerEdgeEffect : public Tracked {
 public:
  // `root` holds a mount for each side: "Up", "Down", "Left" and "Right". Without it nothing is drawn.
  void Bind(Node* root, std::span<const Cell> cells, float cell_size);
  void SetVisible(bool visible);
  // Builds the edges afresh.
  void Refresh();

 private:
  void RequestTemplate();
  void AddEdge(Cell cell, Node& mount);
  void FadeOut();
  void RemoveEdges();

  Ref<Node> root_;
  std::vector<Cell> cells_;
  float cell_size_ = 1;
  bool visible_ = false;
  bool requested_ = false;
  std::shared_ptr<Template> template_;
  std::vector<Ref<Node>> edges_;
};

}  // namespace purlwick
