// The bridges between glued pieces. Each shared edge is drawn once, by the piece with the lower id.
#pragma once

#include "engine/scene/template.h"
#include "puzzle/view/elements/piece_display.h"

namespace purlwick {

class PieceConnectors {
 public:
  // The connectors become the children of `root`. Without a template there are none.
  void Bind(Node& root, std::shared_ptr<Template> connector, float cell_size);
  void Rebuild(const PieceDisplay& piece);
  void SetSortingOrder(int order);
  // Removes them with sparks and a sound, if there are any.
  void Break();

 private:
  void Add(Cell local, Cell direction);

  Ref<Node> root_;
  std::shared_ptr<Template> template_;
  float cell_size_ = 1;
};

}  // namespace purlwick
