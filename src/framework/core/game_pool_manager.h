// Pools of scene objects by template name. An object given back is switched off and parked under the
// pool's own node until it is asked for again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/math.h"
#include "framework/core/singleton.h"

namespace purlwick {

class Node;
class Template;

class GamePoolManager : public Singleton<GamePoolManager> {
 public:
  using Callback = std::function<void(Node&)>;

  // The first template registered under a name stays.
  void RegisterGameTemplate(const std::string& name, std::shared_ptr<const Template> source);

  // Places the object in the world and under `parent`, calls `on_init`, then switches it on or off.
  // Null for a name that is not registered.
  Node* Instantiate(const std::string& name, Vec2 position, const Callback& on_init = nullptr,
                    Node* parent = nullptr, bool active = true);
  // `on_recover` sees the object before it is parked.
  void GiveBack(const std::string& name, Ref<Node> object, const Callback& on_recover = nullptr);

  void OnInit() override;
  // Destroys the parked objects; those handed out are left alone.
  void OnRelease() override;

 private:
  struct Pool {
    std::shared_ptr<const Template> source;
    std::vector<Ref<Node>> idle;
  };

  Pool* Require(const std::string& name);

  std::map<std::string, Pool> pools_;
  Ref<Node> root_;
};

}  // namespace purlwick
