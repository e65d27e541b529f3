// The self-contained parts of one visit to home, made from the rows of `HomeRows::child_nodes`.
#pragma once

#include <memory>
#include <vector>

#include "home/screen/home_rows.h"

namespace purlwick {

// One that throws is logged, and never stops the others.
class HomeChildNodes {
 public:
  void InitHomeChildNodes(Node& home, const std::vector<HomeChildNodeFactory>& factories);
  void RefreshHomeChildNodes(bool is_periodic);
  void DestroyHomeChildNodes();

 private:
  std::vector<std::unique_ptr<IHomeChildNode>> nodes_;
};

}  // namespace purlwick
