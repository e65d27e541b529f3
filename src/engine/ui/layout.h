// Automatic layout. Sources say what size a node would like; controllers size their own node or place
// its children. Widths are settled before heights, and nothing runs until something changes.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace purlwick {

// Along one axis: 0 is x and 1 is y.
struct LayoutSize {
  float min = 0;
  float preferred = 0;
  // The node's share of whatever room is left over.
  float flexible = 0;
};

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual LayoutSize Measure(int axis) const = 0;
};

// Fields changed from code take effect after UiLayout::MarkDirty or Rebuild.
class LayoutController : public Component {
 public:
  virtual void Apply(int axis) = 0;
  // Those that size their own node run before those that place its children.
  virtual bool PlacesChildren() const { return false; }

 protected:
  void OnEnable() override;
  void OnRectChanged() override;
};

class UiLayout {
 public:
  // The layout that the node takes part in is redone before the next frame is drawn.
  static void MarkDirty(Node& node);
  // Lays out the node and everything active below it now.
  static void Rebuild(Node& node);
  // Fits the canvases and redoes all that is marked. The loop calls it before drawing.
  static void Flush();
  static LayoutSize Measure(const Node& node, int axis);
};

// Overrides what the node's other sources ask for. A negative value leaves theirs.
class LayoutElement : public Component {
 public:
  Vec2 minSize{-1, -1};
  Vec2 preferredSize{-1, -1};
  Vec2 flexibleSize{-1, -1};
  // The parent's group leaves the node alone.
  bool ignoreLayout = false;
  PURLWICK_FIELDS(LayoutElement, minSize, preferredSize, flexibleSize, ignoreLayout)

 protected:
  void OnEnable() override { UiLayout::MarkDirty(GetNode()); }
  void OnDisable() override { UiLayout::MarkDirty(GetNode()); }
};

enum class FitMode { Unconstrained, Min, Preferred };

// Sizes its node to its text, image or group.
class ContentSizeFitter : public LayoutController {
 public:
  void Apply(int axis) override;

  FitMode horizontal = FitMode::Unconstrained;
  FitMode vertical = FitMode::Unconstrained;
  PURLWICK_FIELDS(ContentSizeFitter, horizontal, vertical)
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter : public LayoutController {
 public:
  void Apply(int axis) override;

  AspectMode mode = AspectMode::FitInParent;
  // Width over height.
  float aspectRatio = 1;
  PURLWICK_FIELDS(AspectRatioFitter, mode, aspectRatio)
};

}  // namespace purlwick
