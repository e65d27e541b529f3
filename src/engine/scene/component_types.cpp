/*
 * Registers component types by name and by kind, and clones node trees with their help. Cloning
 * takes two passes: CopyStructure builds the nodes and bare components and notes each original
 * beside its copy, then the registered copy functions fill in the fields. A type must be
 * registered before its clones can receive field values.
 */
#include "engine/scene/component_types.h"

#include <map>

#include "base/console.h"
#include "base/format.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/scene.h"

namespace purlwick {
namespace {

struct Registry {
  // Entries of a std::map stay where they are as others are added, so byKind can point into it.
  std::map<std::string, ComponentType, std::less<>> byName;
  std::unordered_map<const ComponentKind*, const ComponentType*> byKind;
};

Registry& Types() {
  static Registry registry;
  return registry;
}

}  // namespace

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto found = Types().byName.find(name);
  return found == Types().byName.end() ? nullptr : &found->second;
}

const ComponentType* ComponentType::Find(const ComponentKind& kind) {
  const auto found = Types().byKind.find(&kind);
  return found == Types().byKind.end() ? nullptr : found->second;
}

void ComponentType::Register(ComponentType type) {
  // try_emplace keeps an entry that is already there, so registering the same kind twice changes
  // nothing, while another kind under that name throws before byKind is touched.
  const ComponentType& stored = Types().byName.try_emplace(type.name, type).first->second;
  if (stored.kind != type.kind) throw std::logic_error("two component types are named " + type.name);
  Types().byKind[stored.kind] = &stored;
}

void RegisterSceneComponents() {
  RegisterComponents<Camera, BoxCollider, CircleCollider, CompositeCollider>();
}

Node& Cloner::Clone(const Node& original, Node* parent) {
  Cloner cloner;
  std::unique_ptr<Node> copy = cloner.CopyStructure(original);
  // Runs once the whole tree exists, because a copy function is handed the cloner, whose copies_
  // by then covers every copied node and component.
  for (const auto& [from, to] : cloner.components_) {
    if (const ComponentType* type = ComponentType::Find(*from->kind_)) {
      type->copy(*from, *to, cloner);
    } else {
      Console::Warning(
          Format("{0} is not registered: its clone has default fields", TypeName(typeid(*from))));
    }
  }
  // Joined to the parent last: cloning a node beneath itself therefore does not copy the copy.
  return (parent ? *parent : Scene::Root()).Adopt(std::move(copy));
}

std::unique_ptr<Node> Cloner::CopyStructure(const Node& original) {
  std::unique_ptr<Node> copy = Node::CreateDetached(original.name_);
  copies_[&original] = copy.get();
  copy->layer_ = original.layer_;
  copy->active_ = original.active_;
  copy->anchored_position_ = original.anchored_position_;
  copy->rotation_ = original.rotation_;
  copy->scale_ = original.scale_;
  copy->anchor_min_ = original.anchor_min_;
  copy->anchor_max_ = original.anchor_max_;
  copy->pivot_ = original.pivot_;
  copy->size_delta_ = original.size_delta_;
  copy->size_ = original.size_;

  for (const auto& component : original.components_) {
    // create gives null for a type without a default constructor; such a component is left out, as
    // a doomed one is.
    std::unique_ptr<Component> fresh = component->doomed_ ? nullptr : component->kind_->create();
    if (!fresh) continue;
    // Set before Attach, so a disabled original's copy is never attached as enabled.
    fresh->enabled_ = component->enabled_;
    Component& added = copy->Attach(std::move(fresh), *component->kind_);
    copies_[component.get()] = &added;
    components_.emplace_back(component.get(), &added);
  }
  for (const auto& child : original.children_) {
    if (!child->doomed_) copy->Adopt(CopyStructure(*child));
  }
  return copy;
}

}  // namespace purlwick
