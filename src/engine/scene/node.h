// One named object of the scene: a place in the hierarchy, a transform, a rectangle and components.
// Its parent owns it; everyone else holds a Ref<Node>. Plain pointers and references to nodes and
// components are good until the end of the frame and must not be kept.
//
// World and UI nodes are the same type. Y is up and angles are degrees, anticlockwise. A node's pivot sits
// at its anchor point in the parent's rectangle plus AnchoredPosition; with the default (centred, zero-sized)
// rectangles that is simply its LocalPosition.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"

namespace purlwick {

class Component;
class Node;

// What the scene needs to know of a component type.
struct ComponentKind {
  template <class T>
  static const ComponentKind& Of();

  std::unique_ptr<Component> (*create)();
  bool updates;
  bool lateUpdates;
};

// Walks the children that were there when it began, by index, so the body may add more.
class ChildRange {
 public:
  struct Iterator {
    Node& operator*() const;
    void operator++() { ++index; }
    bool operator!=(const Iterator& end) const;

    const Node* parent;
    int index;
  };

  explicit ChildRange(const Node& parent) : parent_(parent) {}
  Iterator begin() const { return {&parent_, 0}; }
  Iterator end() const;

 private:
  const Node& parent_;
};

class Node final : public Tracked {
 public:
  // Without a parent the node is a top-level one.
  static Node& Create(std::string name, Node* parent = nullptr);
  Node& CreateChild(std::string name) { return Create(std::move(name), this); }
  ~Node();

  // Takes effect at the end of the frame; until then the node lives on, doomed, and lookups skip it.
  void Destroy();
  void DestroyChildren();
  // Takes effect now: callbacks run, handles die and the node leaves the hierarchy.
  void DestroyImmediate();
  bool IsDoomed() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // From the top: "Canvas/Popup/Title".
  std::string Path() const;
  // Never reused.
  int Id() const { return id_; }
  // What point queries filter by.
  const std::string& Layer() const { return layer_; }
  void SetLayer(std::string layer) { layer_ = std::move(layer); }

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  // ---- Hierarchy

  // Null for a top-level node.
  Node* Parent() const { return parent_ && !parent_->is_root_ ? parent_ : nullptr; }
  // The node becomes the last child. It keeps its local placement unless told to keep its place in the world.
  void SetParent(Node* parent, bool keepWorldPlacement = false);
  // True for the node itself too.
  bool IsChildOf(const Node& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node& Child(int index) const { return *children_.at(index); }
  ChildRange Children() const { return ChildRange(*this); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // Both see inactive nodes. A path is names joined by "/", with "." and ".." as usual.
  Node* Find(std::string_view path) const;
  // Depth first, below this node.
  Node* FindDeep(std::string_view name) const;
  // As Find, but throws when there is no such node.
  Node& Require(std::string_view path) const;

  // Calls visit(Node&) for this node and all below it, parents first.
  void Visit(auto&& visit, bool includeInactive = true) {
    if (!includeInactive && !active_) return;
    visit(*this);
    for (Node& child : Children()) child.Visit(visit, includeInactive);
  }

  // ---- Transform

  Vec2 LocalPosition() const { return anchored_position_ + AnchorPoint(); }
  void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorPoint()); }
  float LocalRotation() const { return rotation_; }
  void SetLocalRotation(float degrees);
  Vec2 LocalScale() const { return scale_; }
  void SetLocalScale(Vec2 scale);
  void SetLocalScale(float scale) { SetLocalScale({scale, scale}); }

  // In the world.
  Vec2 Position() const { return LocalToWorld().origin; }
  void SetPosition(Vec2 position);
  float Rotation() const { return rotation_ + (parent_ ? parent_->Rotation() : 0); }
  void SetRotation(float degrees) { SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0)); }
  // The product of the scales from the top down, which ignores shear.
  Vec2 LossyScale() const { return parent_ ? parent_->LossyScale() * scale_ : scale_; }

  Affine LocalToParent() const { return Affine::Trs(LocalPosition(), rotation_, scale_); }
  const Affine& LocalToWorld() const {
    if (world_dirty_) ComputeWorld();
    return world_;
  }
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  // ---- Rectangle

  // Anchors and pivot are fractions: (0, 0) is the bottom left.
  Vec2 AnchorMin() const { return anchor_min_; }
  Vec2 AnchorMax() const { return anchor_max_; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(Vec2 position);
  // The size beyond the span of the anchors.
  Vec2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 delta);
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
  // From the lower anchor to the bottom left corner, and from the upper anchor to the top right one.
  Vec2 OffsetMin() const { return anchored_position_ - size_delta_ * pivot_; }
  Vec2 OffsetMax() const { return OffsetMin() + size_delta_; }
  void SetOffsets(Vec2 min, Vec2 max);
  // Fills the parent's rectangle.
  void Stretch();

  Rect LocalRect() const { return {-size_.x * pivot_.x, -size_.y * pivot_.y, size_.x, size_.y}; }
  Rect WorldRect() const { return LocalToWorld().Bounds(LocalRect()); }

  // ---- Components

  // On an active node the component wakes inside this call.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    Attach(std::unique_ptr<Component>(component), ComponentKind::Of<T>());
    return *component;
  }
  Component& Attach(std::unique_ptr<Component> component, const ComponentKind& kind);

  // T may be a base class or an interface. Null when there is none.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  T& GetOrAddComponent() {
    T* component = GetComponent<T>();
    return component ? *component : AddComponent<T>();
  }
  // The component of the node at a path, if both exist.
  template <class T>
  T* Find(std::string_view path) const {
    const Node* node = Find(path);
    return node ? node->GetComponent<T>() : nullptr;
  }

  // These begin with this node's own components.
  template <class T>
  T* GetComponentInParent() const {
    T* component = GetComponent<T>();
    return component || !parent_ ? component : parent_->GetComponentInParent<T>();
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (!includeInactive && !active_) return nullptr;
    T* component = GetComponent<T>();
    for (size_t i = 0; i < children_.size() && !component; ++i) {
      if (!children_[i]->doomed_) component = children_[i]->GetComponentInChildren<T>(includeInactive);
    }
    return component;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = true) {
    std::vector<T*> found;
    Visit(
        [&](Node& node) {
          for (const auto& component : node.components_) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
          }
        },
        includeInactive);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Cloner;
  friend class Component;
  friend class TemplateReader;
  friend struct SceneState;

  explicit Node(std::string name);
  // A node outside the scene, which never wakes: a template's prototype, or a clone being built.
  static std::unique_ptr<Node> CreateDetached(std::string name);
  Node& Adopt(std::unique_ptr<Node> child);
  std::unique_ptr<Node> Detach();

  Vec2 AnchorSpan() const { return parent_ ? parent_->size_ * (anchor_max_ - anchor_min_) : Vec2{}; }
  Vec2 AnchorPoint() const;
  void ComputeWorld() const;
  void InvalidateWorld();
  void UpdateRect(bool pivotMoved = false);
  void UpdateActivity();
  void CollectActivityChanges(std::vector<Component*>& changed);
  void Notify(void (Component::*callback)());

  std::string name_;
  std::string layer_;
  int id_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec2 anchored_position_;
  float rotation_ = 0;
  Vec2 scale_{1, 1};
  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_;
  Vec2 size_;

  // While a node is dirty, so is everything below it.
  mutable Affine world_;
  mutable bool world_dirty_ = true;
  bool active_ = true;
  bool active_in_hierarchy_ = false;
  bool is_root_ = false;
  bool doomed_ = false;
  bool finished_ = false;
};

inline Node& ChildRange::Iterator::operator*() const { return parent->Child(index); }
inline bool ChildRange::Iterator::operator!=(const Iterator& end) const {
  return index < end.index && index < parent->ChildCount();
}
inline ChildRange::Iterator ChildRange::end() const { return {&parent_, parent_.ChildCount()}; }

}  // namespace purlwick
