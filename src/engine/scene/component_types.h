// The component types that templates may name and clones copy. Each folder registers its own:
//   RegisterComponents<Image, Button>();
// A type's field list (record.h) says what a template may set. Besides plain values, a field may be an asset
// (std::shared_ptr<T>, given as "@address") or a Ref to a node or component of the same template, given as a
// path from the component's node, as a path from the template's root after "/", or as a bare name anywhere
// below the node. In a clone such a Ref points at the copy.
#pragma once

#include <unordered_map>

#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace purlwick {

// Copies a subtree, remembering which copy stands for which original.
class Cloner {
 public:
  static Node& Clone(const Node& original, Node* parent);

  template <class T>
  void Retarget(Ref<T>& ref) const {
    const auto copy = ref ? copies_.find(ref.Get()) : copies_.end();
    if (copy != copies_.end()) ref = static_cast<T*>(copy->second);
  }
  template <class T>
  void Retarget(T& value) const {
    if constexpr (Record<T>) {
      ForEachField(value, [this](std::string_view, auto& field) { this->Retarget(field); });
    } else if constexpr (requires {
                           requires std::is_class_v<typename T::value_type>;
                           value.data();
                         }) {
      for (auto& item : value) Retarget(item);
    } else if constexpr (requires { value.has_value(); }) {
      if (value) Retarget(*value);
    }
  }

 private:
  std::unique_ptr<Node> CopyStructure(const Node& original);

  std::unordered_map<const Tracked*, Tracked*> copies_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

struct ComponentType {
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const ComponentKind& kind);
  static void Register(ComponentType type);

  template <class T>
  static ComponentType Describe() {
    static_assert(std::is_default_constructible_v<T>);
    return {TypeName<T>(), &ComponentKind::Of<T>(),
            [](const Json& json, Component& component, JsonReader& reader) {
              reader.Read(json, static_cast<T&>(component));
            },
            [](const Component& original, Component& copy, const Cloner& cloner) {
              T::Fields([&](std::string_view, auto member) {
                cloner.Retarget(static_cast<T&>(copy).*member = static_cast<const T&>(original).*member);
              });
            }};
  }

  std::string name;
  const ComponentKind* kind;
  void (*read)(const Json& json, Component& component, JsonReader& reader);
  void (*copy)(const Component& original, Component& copy, const Cloner& cloner);
};

// Registering a type again is harmless.
template <class... Types>
void RegisterComponents() {
  (ComponentType::Register(ComponentType::Describe<Types>()), ...);
}

// Cameras and colliders.
void RegisterSceneComponents();

// The node that a template's field names; null for a JSON null. Throws JsonError.
Node* ReadNodeLink(const Json& json, JsonReader& reader);

template <class T>
struct JsonCodec<Ref<T>> {
  static void Read(const Json& json, Ref<T>& ref, JsonReader& reader) {
    Node* node = ReadNodeLink(json, reader);
    if constexpr (std::same_as<T, Node>) {
      ref = node;
    } else {
      ref = node ? node->GetComponent<T>() : nullptr;
      if (node && !ref) throw JsonError(node->Path() + " has no " + TypeName<T>());
    }
  }
};

}  // namespace purlwick
