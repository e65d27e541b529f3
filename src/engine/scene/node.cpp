/*
 * Keeps the tree of nodes together: creation, reparenting, ordering, activity, lookup and
 * destruction. Adopt and Detach hand over ownership, and like SetSiblingIndex they bump
 * hierarchyVersion and tell the parent's running components. Destroy merely queues a node;
 * DestroyImmediate switches it off, finishes its components, expires handles and hands it to
 * SceneState until the frame ends. Since callbacks can change the tree at almost any point, the
 * state is settled before they run.
 */
#include "engine/scene/node.h"

#include <stdexcept>

#include "base/format.h"
#include "base/guard.h"
#include "engine/scene/scene_state.h"

namespace purlwick {

Node::Node(std::string name) : name_(std::move(name)), id_(0) {}

Node::~Node() = default;

std::unique_ptr<Node> Node::CreateDetached(std::string name) {
  // The constructor is private, so std::make_unique cannot be used. Ids begin at 1; the root,
  // which is not made here, keeps 0.
  std::unique_ptr<Node> node(new Node(std::move(name)));
  node->id_ = ++SceneState::Get().lastNodeId;
  return node;
}

Node& Node::Create(std::string name, Node* parent) {
  return (parent ? *parent : *SceneState::Get().root).Adopt(CreateDetached(std::move(name)));
}

void Node::Destroy() {
  // The flag goes up with the first call, so a node is queued once however often it is destroyed.
  if (!std::exchange(doomed_, true)) SceneState::Get().doomedNodes.push_back(this);
}

void Node::DestroyChildren() {
  for (Node& child : Children()) child.Destroy();
}

void Node::DestroyImmediate() {
  // A callback that destroys the same node again ends here, as do the root and detached nodes,
  // which have no parent to leave.
  if (finished_ || !parent_) return;
  doomed_ = finished_ = true;
  // With finished_ set the node counts as inactive, so its components are refreshed while the
  // subtree is still whole.
  UpdateActivity();
  // A callback may add or move components, so go round until none is left unfinished.
  for (bool again = true; std::exchange(again, false);) {
    for (Component* component : GetComponentsInChildren<Component>()) {
      // The list was taken before any callback of this pass ran, so an entry may since have been
      // finished or moved out of the subtree.
      if (component->finished_ || !component->node_->IsChildOf(*this)) continue;
      component->Finish();
      again = true;
    }
  }
  // Handles expire after the last Finish, so callbacks can still reach the rest of the subtree
  // through theirs.
  Visit([](Node& node) {
    node.finished_ = true;
    node.Expire();
    for (const auto& component : node.components_) component->Expire();
  });
  SceneState::Get().deadNodes.push_back(Detach());
}

bool Node::IsDoomed() const { return doomed_ || (parent_ && parent_->IsDoomed()); }

// Parent() hides the root, so a path has no leading slash.
std::string Node::Path() const { return Parent() ? Parent()->Path() + "/" + name_ : name_; }

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  UpdateActivity();
  if (parent_) parent_->Notify(&Component::OnChildrenChanged);
}

// All flags are settled before the first callback, so that each sees a consistent hierarchy.
void Node::UpdateActivity() {
  std::vector<Component*>& changes = SceneState::Get().activityChanges;
  // A Refresh may switch other nodes and come back in here. With three entries pending, the nested
  // call starts at 3 and shrinks the list back to 3. The loop uses indices because the vector may
  // reallocate meanwhile.
  const size_t first = changes.size();
  CollectActivityChanges(changes);
  for (size_t i = first, end = changes.size(); i < end; ++i) changes[i]->Refresh();
  changes.resize(first);
}

void Node::CollectActivityChanges(std::vector<Component*>& changed) {
  // A detached node has no parent and so is never active. When the result is unchanged, nothing
  // below can change either, and the walk stops.
  const bool active = active_ && !finished_ && parent_ && parent_->active_in_hierarchy_;
  if (active == active_in_hierarchy_) return;
  active_in_hierarchy_ = active;
  for (const auto& component : components_) changed.push_back(component.get());
  for (const auto& child : children_) child->CollectActivityChanges(changed);
}

void Node::Notify(void (Component::*callback)()) {
  // The size is read anew each time, since a callback may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.running_) Guarded([&] { (component.*callback)(); });
  }
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
  Node& node = *children_.emplace_back(std::move(child));
  // The order matters: the rectangle needs the parent's size, and components that wake in
  // UpdateActivity should find the rectangle settled.
  node.parent_ = this;
  ++SceneState::Get().hierarchyVersion;
  node.UpdateRect();
  node.UpdateActivity();
  Notify(&Component::OnChildrenChanged);
  return node;
}

std::unique_ptr<Node> Node::Detach() {
  // Needs a parent. The pointer is moved out before the erase, which would otherwise free the
  // node.
  const auto place = parent_->children_.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  parent_->children_.erase(place);
  ++SceneState::Get().hierarchyVersion;
  std::exchange(parent_, nullptr)->Notify(&Component::OnChildrenChanged);
  return self;
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
  Node& target = parent ? *parent : *SceneState::Get().root;
  if (&target == parent_ || finished_) return;
  if (target.IsChildOf(*this)) throw std::logic_error(Format("{0} cannot become its own descendant", Path()));

  // World values depend on the old parent, so they are taken before the node leaves it.
  const Vec2 position = Position(), scale = LossyScale(), size = size_;
  const float rotation = Rotation();
  std::unique_ptr<Node> self = Detach();
  if (keepWorldPlacement) {
    // Set ahead of Adopt because AnchorSpan, SetRotation and SetPosition all work relative to
    // parent_.
    parent_ = &target;
    const Vec2 above = target.LossyScale();
    // World scale 2 under a parent of scale 4 becomes local scale 0.5. Under a zero scale there is
    // nothing to divide by, and the local scale stays.
    if (above.x != 0 && above.y != 0) scale_ = scale / above;
    size_delta_ = size - AnchorSpan();
    SetRotation(rotation);
    SetPosition(position);
  }
  target.Adopt(std::move(self));
  Visit([](Node& node) { node.Notify(&Component::OnParentChanged); }, /*includeInactive=*/false);
}

bool Node::IsChildOf(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsChildOf(ancestor));
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  const auto from = parent_->children_.begin() + SiblingIndex();
  const auto to = parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount() - 1);
  if (from == to) return;
  // Moving A in A B C D to index 2 gives B C A D; moving D to index 1 gives A D B C. The others
  // keep their order.
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
  ++SceneState::Get().hierarchyVersion;
  parent_->Notify(&Component::OnChildrenChanged);
}

Node* Node::Find(std::string_view path) const {
  // Ends the recursion: the path is used up and this node is the match.
  if (path.empty()) return const_cast<Node*>(this);
  const size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
  if (step == ".") return Find(rest);
  if (step == "..") return parent_ ? parent_->Find(rest) : nullptr;
  // Siblings may share a name, so a failed branch is not final: with two "Row" children,
  // "Row/Icon" finds the icon in the second if the first has none.
  for (const auto& child : children_) {
    if (child->doomed_ || child->name_ != step) continue;
    if (Node* found = child->Find(rest)) return found;
  }
  return nullptr;
}

Node* Node::FindDeep(std::string_view name) const {
  for (const auto& child : children_) {
    // Skips everything below the doomed child as well.
    if (child->doomed_) continue;
    if (Node* found = child->name_ == name ? child.get() : child->FindDeep(name)) return found;
  }
  return nullptr;
}

Node& Node::Require(std::string_view path) const {
  Node* node = Find(path);
  if (!node) throw std::runtime_error(Format("{0} has no node \"{1}\"", Path(), path));
  return *node;
}

Component& Node::Attach(std::unique_ptr<Component> component, const ComponentKind& kind) {
  Component& added = *components_.emplace_back(std::move(component));
  // Set before Refresh, which may wake the component and so run code that uses its node.
  added.node_ = this;
  added.kind_ = &kind;
  // Added to a node that was destroyed earlier in this frame.
  if (!Owner(this)) added.Expire();
  added.Refresh();
  return added;
}

}  // namespace purlwick
