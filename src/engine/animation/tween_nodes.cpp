// The one-line tweens of a node's placement.
#include "engine/animation/tween.h"
#include "engine/scene/node.h"

namespace purlwick {
namespace {

// The cast settles on the version taking a Vec2, since an auto template argument cannot choose
// between overloads.
constexpr auto kSetScale = static_cast<void (Node::*)(Vec2)>(&Node::SetLocalScale);

}  // namespace

// Get and Set are fixed at compile time, and x and y travel in the first two channels. The node is
// captured by the lambdas and is also the owner, so Running is checked before either lambda is
// called.
template <auto Get, auto Set>
Tween Tween::OfNode(Ref<Node> node, Vec2 to, float seconds) {
  const auto get = [node] {
    const Vec2 value = (*node.*Get)();
    return Channels{value.x, value.y};
  };
  return Create(
      node, get, [node](Channels value) { (*node.*Set)({value.r, value.g}); }, {to.x, to.y}, seconds);
}

// Drives one axis and hands the other back as found, so an X and a Y tween can run on one node
// with different lengths and eases.
template <auto Get, auto Set, int Axis>
Tween Tween::OfNodeAxis(Ref<Node> node, float to, float seconds) {
  const auto set = [node](Channels value) {
    // Read afresh at each step, not kept from the start: if the other tween has just set y to 7, a
    // step of x from 2 to 3 reads (2, 7) and writes (3, 7).
    Vec2 whole = (*node.*Get)();
    whole[Axis] = value.r;
    (*node.*Set)(whole);
  };
  return Create(node, [node] { return Channels{(*node.*Get)()[Axis]}; }, set, {to}, seconds);
}

Tween Tween::Move(Ref<Node> node, Vec2 to, float seconds) {
  return OfNode<&Node::Position, &Node::SetPosition>(node, to, seconds);
}
// If a MoveLocalX runs on the same node, both write x in one update, and the one created later is
// stepped last and wins.
Tween Tween::MoveLocal(Ref<Node> node, Vec2 to, float seconds) {
  return OfNode<&Node::LocalPosition, &Node::SetLocalPosition>(node, to, seconds);
}
Tween Tween::MoveLocalX(Ref<Node> node, float to, float seconds) {
  return OfNodeAxis<&Node::LocalPosition, &Node::SetLocalPosition, 0>(node, to, seconds);
}
Tween Tween::MoveLocalY(Ref<Node> node, float to, float seconds) {
  return OfNodeAxis<&Node::LocalPosition, &Node::SetLocalPosition, 1>(node, to, seconds);
}

Tween Tween::MoveAnchored(Ref<Node> node, Vec2 to, float seconds) {
  return OfNode<&Node::AnchoredPosition, &Node::SetAnchoredPosition>(node, to, seconds);
}
Tween Tween::MoveAnchoredX(Ref<Node> node, float to, float seconds) {
  return OfNodeAxis<&Node::AnchoredPosition, &Node::SetAnchoredPosition, 0>(node, to, seconds);
}
Tween Tween::MoveAnchoredY(Ref<Node> node, float to, float seconds) {
  return OfNodeAxis<&Node::AnchoredPosition, &Node::SetAnchoredPosition, 1>(node, to, seconds);
}

Tween Tween::Scale(Ref<Node> node, Vec2 to, float seconds) {
  return OfNode<&Node::LocalScale, kSetScale>(node, to, seconds);
}
Tween Tween::ScaleX(Ref<Node> node, float to, float seconds) {
  return OfNodeAxis<&Node::LocalScale, kSetScale, 0>(node, to, seconds);
}
// The angle is blended as a plain number, not by the shortest way: from a reading of 350, a goal
// of 10 turns back through 340 degrees.
Tween Tween::Rotate(Ref<Node> node, float degrees, float seconds) {
  return Create(
      node, [node] { return Channels{node->LocalRotation()}; },
      [node](Channels value) { node->SetLocalRotation(value.r); }, {degrees}, seconds);
}

}  // namespace purlwick
