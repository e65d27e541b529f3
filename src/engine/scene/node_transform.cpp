// A node's placement: its transform and its anchored rectangle.
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace purlwick {

Vec2 Node::AnchorPoint() const {
  // Measured from the parent's pivot. In a centred 200 by 100 parent, anchors at (1, 1) give (100,
  // 50).
  if (!parent_ || parent_->size_ == Vec2{}) return {};
  return parent_->size_ * (anchor_min_ + (anchor_max_ - anchor_min_) * pivot_ - parent_->pivot_);
}

void Node::ComputeWorld() const {
  // Asking the parent first makes all ancestors clean, so a clean node never sits below a dirty
  // one.
  world_ = parent_ ? parent_->LocalToWorld() * LocalToParent() : LocalToParent();
  world_dirty_ = false;
}

void Node::InvalidateWorld() {
  // An already dirty node has only dirty descendants, so the walk can stop.
  if (std::exchange(world_dirty_, true)) return;
  for (const auto& child : children_) child->InvalidateWorld();
}

void Node::SetAnchoredPosition(Vec2 position) {
  if (std::exchange(anchored_position_, position) != position) InvalidateWorld();
}

void Node::SetLocalRotation(float degrees) {
  if (std::exchange(rotation_, degrees) != degrees) InvalidateWorld();
}

void Node::SetLocalScale(Vec2 scale) {
  if (std::exchange(scale_, scale) != scale) InvalidateWorld();
}

void Node::SetPosition(Vec2 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (anchor_min_ == min && anchor_max_ == max) return;
  anchor_min_ = min;
  anchor_max_ = max;
  UpdateRect();
}

void Node::SetPivot(Vec2 pivot) {
  if (std::exchange(pivot_, pivot) != pivot) UpdateRect(/*pivotMoved=*/true);
}

void Node::SetSizeDelta(Vec2 delta) {
  if (std::exchange(size_delta_, delta) != delta) UpdateRect();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
  // Offsets (10, 20) and (-30, -40) with a centred pivot give position (-10, -10) and size delta
  // (-40, -60).
  SetAnchoredPosition(min + (max - min) * pivot_);
  SetSizeDelta(max - min);
}

void Node::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({}, {});
}

void Node::UpdateRect(bool pivotMoved) {
  InvalidateWorld();
  const Vec2 size = AnchorSpan() + size_delta_;
  // Children depend on the size and, through AnchorPoint, on the pivot. If neither changed, the
  // recursion ends here; the world transform was invalidated anyway, since anchors may have moved.
  if (std::exchange(size_, size) == size && !pivotMoved) return;
  for (Node& child : Children()) child.UpdateRect();
  // Runs after the children have their new sizes, so callbacks see a settled subtree.
  Notify(&Component::OnRectChanged);
  if (parent_) parent_->Notify(&Component::OnChildrenChanged);
}

}  // namespace purlwick
