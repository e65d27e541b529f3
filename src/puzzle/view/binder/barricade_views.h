// Barricades: a red bar over the cells that each still blocks.
#pragma once

#include <map>

#include "engine/scene/node.h"

namespace purlwick {

class BarricadeModel;
class BoardContext;

class BarricadeViews {
 public:
  explicit BarricadeViews(BoardContext& board) : board_(board) {}

  void Build();
  void Redraw(const BarricadeModel& barricade);

 private:
  BoardContext& board_;
  std::map<int, Ref<Node>> roots_;
};

}  // namespace purlwick
