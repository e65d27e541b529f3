// What others add to the home screen, as lists that home runs as they stand, and the answers it asks of
// them: the popups that greet the player, what is queued when the panel opens, the self-contained child
// nodes, and the entrances, drawn by home or objects of their features. Boot's table of home
// (`boot/flows.cpp`) gives them, each list in the order it runs. A feature may include this, as it may a
// logic.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"

namespace purlwick {

class Button;
class Label;
class Node;

// What a row sees of the home panel.
struct HomeFacts {
  Node& home;
  // What a bubble over the level button points at.
  Ref<Node> level_button;
  // Whether the level button is on screen and still; false once home has gone.
  std::function<bool()> level_button_ready;
};

using HomeStep = std::function<void(const HomeFacts&)>;

// A self-contained part of the home screen, made afresh at each visit.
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

using HomeChildNodeFactory = std::function<std::unique_ptr<IHomeChildNode>()>;

// The factory of a child node that is made as it stands.
template <class ChildNode>
std::unique_ptr<IHomeChildNode> MakeChildNode() {
  return std::make_unique<ChildNode>();
}

// An icon of the entrance columns: its node, with its caption or countdown and its red dot.
struct HomeEntranceIcon {
  Ref<Node> node;
  Ref<Button> button;
  Ref<Label> time;
  Ref<Node> red_dot;

  void Show(bool visible) const;
};

// An entrance that is an object of its feature: made once a panel as home looks up its nodes, it finds its
// own node and binds its button, is refreshed in its row's place and goes with the panel.
class IHomeEntrance {
 public:
  virtual ~IHomeEntrance() = default;

  // Without its node it logs why and stays inert.
  virtual void OnHomeInit(Node& home) = 0;
  // When home opens, once a second and after a new day; one that keeps itself current does nothing.
  virtual void OnHomeRefresh() {}
  virtual void OnHomeDelete() = 0;
  // Home has begun one of its animation states: its entrance, or another that takes it away.
  virtual void OnHomeAnimation(std::string_view /*state*/) {}
};

// One feature's entrance button. Its node is authored hidden in "HomeRoot", in its place, so that the
// column closes up around what is missing. The table is filled once a game, so a row serves every panel of
// the run: its functions keep nothing between calls that decides what they draw, and an entrance that must
// remember what it drew is an object, made afresh for each panel. Two rows keep a static beside that, each
// saying why beside it: the missions' row the button of the panel open now, for its guide's hand to point
// at, and the cup's row the waiting state it last logged, so that it logs each once.
struct HomeEntrance {
  // The node's name under the home panel.
  std::string node;
  // Shows or hides the icon and sets its caption and red dot: when home opens, once a second, after a new
  // day, and when the feature asks.
  std::function<void(const HomeEntranceIcon&)> refresh;
  std::function<void()> clicked;
  // Or, in place of the three above, the feature's own entrance object.
  std::function<std::unique_ptr<IHomeEntrance>()> make;
};

// The row of an entrance object that is made as it stands.
template <class Entrance>
HomeEntrance MakeEntrance() {
  return {.make = [] { return std::make_unique<Entrance>(); }};
}

struct HomeRows {
  // The popup chain, in the order the features are asked; the queue shows their tasks by priority.
  std::vector<HomeStep> popups;
  // Once a panel, as it opens, before it looks up its nodes: the events see whether their period runs, so
  // that their entrances show it from the first refresh.
  std::vector<HomeStep> checking;
  // Once a panel, when it opens, after its child nodes and before the avatar button is made.
  std::vector<HomeStep> opened;
  // Once a panel, when its entrances and their download overlays are made, before their first refresh.
  std::vector<HomeStep> ready;
  std::vector<HomeChildNodeFactory> child_nodes;
  // Refreshed in this order. Home binds the icons and makes the entrance objects, in this order, as it looks
  // up its nodes.
  std::vector<HomeEntrance> entrances;
  // The shop, which the coin button opens once it is unlocked; none until a feature plugs it in.
  std::function<void()> open_shop;
  // Whether a main-line level is a pinata level, whose button replaces the level button's.
  std::function<bool(int level)> is_pinata_level;
  // Starts a journey level (switching to the level state); false when the journey refuses it.
  std::function<bool(int journey_level_id)> enter_journey_level;
  // Whether a screen over home (a journey map) holds back its once-a-second refresh.
  std::function<bool()> covers_home;

  static HomeRows& Current() {
    static HomeRows rows;
    return rows;
  }
};

}  // namespace purlwick
