// A canvas draws the graphics below it in hierarchy order, as one renderer among the world's.
//
// The outermost canvas is kept over the main camera's view, so the UI and the world share their
// coordinates: a UI node's Position() is the place in the world that shows behind it.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace purlwick {

class Graphic;
class Mask;
class Selectable;

// Fades, disables or makes untouchable everything on and below its node.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  PURLWICK_FIELDS(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups)
};

// A canvas that sorts by itself takes the pointer only while its node has one of these, enabled.
class GraphicRaycaster : public Component {};

// Sets how many screen pixels a unit of the outermost canvas covers.
class CanvasScaler : public Component {
 public:
  float ScaleFactor() const;

  Vec2 referenceResolution{1080, 1920};
  // 0 keeps the reference width, 1 the reference height.
  float matchWidthOrHeight = 0;
  PURLWICK_FIELDS(CanvasScaler, referenceResolution, matchWidthOrHeight)

 protected:
  void OnEnable() override;
};

class Canvas : public Renderer {
 public:
  // Brings every outermost canvas in line with the screen and the camera. The loop does so before
  // input and before drawing; call it to read UI positions right after moving the camera.
  static void FitAll();
  void Fit();

  void Draw(DrawList& list) override;
  Rect LocalBounds() const override { return GetNode().LocalRect(); }

  Canvas& Root();
  // Whether it has a place of its own in the sorting space, or is drawn by the canvas above it.
  bool SortsByItself() const { return overrideSorting_ || !Outer(); }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool overrides);
  // Overrides sorting with this order.
  void SortAt(int order);
  // The order it is drawn at: its own, or that of the canvas that draws it.
  int EffectiveSortingOrder() const;
  // Screen pixels per unit.
  float ScaleFactor();

  // An outermost canvas that stays where it is put in the world, at its own size.
  bool worldSpace = false;

  static void Fields(auto&& field) {
    field("overrideSorting", &Canvas::overrideSorting_);
    field("sortingOrder", &Canvas::sortingOrder);
    field("worldSpace", &Canvas::worldSpace);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override { Fit(); }

 private:
  // A node that matters to drawing, followed in the list by those below it, up to `end`. The pointers
  // hold for as long as the hierarchy's version does.
  struct Entry {
    Node* node;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    Selectable* control = nullptr;
    bool clips = false;
    size_t end = 0;
  };

  Canvas* Outer() const;
  void Rebuild();
  void Collect(Node& node);
  void DrawRange(DrawList& list, size_t begin, size_t end, const Affine& view, float alpha) const;
  void DrawEntry(DrawList& list, size_t index, Affine view, float alpha) const;

  bool overrideSorting_ = false;
  std::vector<Entry> entries_;
  std::vector<const CanvasGroup*> outer_groups_;  // nearest first
  uint64_t built_version_ = ~uint64_t{0};
};

// Between the screen and a node's own space.
Vec2 ScreenToLocalPoint(const Node& node, Vec2 screen);
Rect ScreenRect(const Node& node);
bool ContainsScreenPoint(const Node& node, Vec2 screen);

}  // namespace purlwick
