// The one-line lookups, bindings and setters that views are written with. Given something missing or
// destroyed, each does nothing, or answers null, nothing or the caller's fallback.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace purlwick {

class Animator;
class ButtonHandler;
class Camera;

// A node, or a component standing for its node, by pointer, reference or Ref. For parameters only.
class NodeArg {
 public:
  NodeArg(std::nullptr_t) {}
  NodeArg(Node* node) : node_(node) {}
  NodeArg(Node& node) : node_(&node) {}
  NodeArg(const Component* component) : node_(component ? &component->GetNode() : nullptr) {}
  NodeArg(const Component& component) : NodeArg(&component) {}
  template <class T>
  NodeArg(const Ref<T>& ref) : NodeArg(ref.Get()) {}

  explicit operator bool() const { return node_ != nullptr; }
  Node* operator->() const { return node_; }
  Node& operator*() const { return *node_; }

 private:
  Node* node_ = nullptr;
};

class UGUIUtil {
 public:
  using Action = std::function<void()>;
  using Candidates = std::initializer_list<std::string_view>;

  static void SetActive(NodeArg object, bool active);
  static void SetText(Ref<Label> label, std::string_view value);
  // Shows a term, with its arguments.
  static void SetTerm(Ref<Label> label, std::string_view key, const auto&... args) {
    if (label) label->SetTerm(key, args...);
  }

  // ---- Buttons. An owner has one action on a button: binding again replaces it.

  static void BindButton(Ref<Button> button, Owner owner, Action action);
  template <class View, class Base>
  static void BindButton(Ref<Button> button, View* view, void (Base::*method)()) {
    BindButton(button, view, [view, method] { (view->*method)(); });
  }
  static void UnbindButton(Ref<Button> button, Owner owner);
  // Replaces the actions of all owners.
  static void SetButtonClick(Ref<Button> button, Owner owner, Action action);
  // A null action leaves its event as it is.
  static void BindButtonHandle(Ref<ButtonHandler> handler, Owner owner, Action down, Action up, Action click);
  static void UnbindButtonHandle(Ref<ButtonHandler> handler, Owner owner);
  static void SetInteractable(Ref<Selectable> control, bool interactable);

  // ---- Images and groups. Alphas and amounts are clamped to 0..1.

  // The image is enabled exactly when there is a sprite.
  static void SetSprite(Ref<Image> image, std::shared_ptr<Sprite> sprite, bool nativeSize = false);
  static void SetNativeSize(Ref<Image> image);
  static void SetAlpha(Ref<Graphic> graphic, float alpha);
  static void SetImageColor(Ref<Image> image, Color color);
  static void SetFillAmount(Ref<Image> image, float amount);
  static void SetImageFill(Ref<Image> image, FillMethod method, float amount);
  static void SetPreserveAspect(Ref<Image> image, bool preserve);
  static void SetRaycastTarget(Ref<Graphic> graphic, bool target);
  // As large as fits the box, in the sprite's proportions.
  static void FitImageToSize(Ref<Image> image, float maxWidth, float maxHeight);
  static void SetCanvasGroupVisible(Ref<CanvasGroup> group, bool visible);

  // ---- Rectangles and coordinates. The UI and the world are seen through the same camera.

  static Ref<Node> GetRectTransform(NodeArg component) { return component.operator->(); }
  static void SetAnchoredPosition(NodeArg rect, float x, float y);
  static void SetSizeDelta(NodeArg rect, float width, float height);
  static void RebuildLayout(NodeArg rect);
  static void ClearChildren(NodeArg node);
  static std::optional<Vec2> ScreenPointToLocalPoint(NodeArg rect, Vec2 screenPosition);
  static std::optional<Vec2> WorldToCanvasLocalPoint(Ref<Canvas> canvas, Vec2 worldPosition);
  // The local position that puts a child of `targetParent` over the centre of `source`.
  static std::optional<Vec2> RectCenterToAnchoredPosition(NodeArg source, NodeArg targetParent);
  static Camera* GetCanvasCamera(NodeArg component);
  static Vec2 GetButtonPosition(NodeArg component);
  // Zero for a node that is not active.
  static Vec2 GetTransformPosition(NodeArg node);

  // ---- Lookup. Names are sought depth first, among inactive nodes too.

  // Never the root itself.
  static Ref<Node> FindChildTransform(NodeArg root, std::string_view name);
  static Ref<Node> FindChildObject(NodeArg root, std::string_view name) {
    return FindChildTransform(root, name);
  }
  template <class T>
  static Ref<T> FindChildComponent(NodeArg root, std::string_view name) {
    const Ref<Node> node = FindChildTransform(root, name);
    return node ? node->GetComponent<T>() : nullptr;
  }
  static Ref<Image> FindChildImage(NodeArg root, std::string_view name) {
    return FindChildComponent<Image>(root, name);
  }
  static Ref<Label> FindChildText(NodeArg root, std::string_view name) {
    return FindChildComponent<Label>(root, name);
  }
  static Ref<Button> FindChildButton(NodeArg root, std::string_view name) {
    return FindChildComponent<Button>(root, name);
  }
  // From a node, a name below it. From a component, also a path or its own node's name.
  static Ref<Node> FindChildRectTransform(Ref<Node> root, std::string_view name) {
    return FindChildTransform(root, name);
  }
  static Ref<Node> FindChildRectTransform(Ref<Component> root, std::string_view name) {
    return FindPathOrDeepChild(root, {name});
  }
  // By path only.
  template <class T>
  static Ref<T> FindChild(NodeArg root, std::string_view path) {
    return root && !path.empty() ? root->Find<T>(path) : nullptr;
  }
  // May be the root itself.
  static Ref<Node> FindDeepChild(NodeArg root, std::string_view name);
  // The first candidate that is a path from the root or, having no "/", a name at or below it.
  static Ref<Node> FindPathOrDeepChild(NodeArg root, Candidates candidates);
  // Logs an error when no candidate is found.
  static Ref<Button> FindRootButton(NodeArg root, Candidates candidates);
  static std::string GetTransformPath(NodeArg node) { return node ? node->Path() : ""; }

  // The label that shows a coin button's amount, and a list of its labels for the log.
  static Ref<Label> ResolveCoinText(Ref<Button> button);
  static std::string DescribeCoinTextCandidates(Ref<Button> button);
  static float ResolveAnimationClipLength(Ref<Animator> animator, std::string_view clipName, float fallback);
};

}  // namespace purlwick
