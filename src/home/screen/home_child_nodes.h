// Self-contained parts of the home screen, made from a registry at each visit.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace purlwick {

class Node;

class IHomeChildNode {
 public:
  virtual ~IHomeChildNode() = default;

  virtual void OnHomeInit(Node& home) = 0;
  // Asked once a visit.
  virtual bool IsUnlock() const = 0;
  // Whether it wants the once-a-second refresh too.
  virtual bool NeedUpdate() const = 0;
  virtual void OnHomeRefresh() = 0;
  virtual void OnHomeDelete() = 0;
};

struct HomeChildNodeRegistry {
  using Factory = std::function<std::unique_ptr<IHomeChildNode>()>;

  static std::vector<Factory> Factories();
};

// The child nodes of one visit. One that throws is logged, and never stops the others.
class HomeChildNodes {
 public:
  void InitHomeChildNodes(Node& home, const std::vector<HomeChildNodeRegistry::Factory>& factories);
  void RefreshHomeChildNodes(bool is_periodic);
  void DestroyHomeChildNodes();

 private:
  std::vector<std::unique_ptr<IHomeChildNode>> nodes_;
};

}  // namespace purlwick
