// Groups that place their active children in a row, a column or a grid.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/layout.h"

namespace purlwick {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class LayoutGroup : public LayoutController, public LayoutSource {
 public:
  bool PlacesChildren() const override { return true; }

  // Left, top, right, bottom.
  std::array<float, 4> padding{};
  Alignment alignment = Alignment::Center;
  PURLWICK_FIELDS(LayoutGroup, padding, alignment)

 protected:
  void OnChildrenChanged() override { UiLayout::MarkDirty(GetNode()); }

  std::vector<Node*> Members() const;
  float Padding(int axis) const { return padding[axis] + padding[axis + 2]; }
  // Where something of this length starts, from the left or the top, once padded and aligned.
  float AlignedStart(int axis, float length) const;
  static void Place(Node& child, int axis, float start, std::optional<float> length);
};

class LineLayoutGroup : public LayoutGroup {
 public:
  LayoutSize Measure(int axis) const override;
  void Apply(int axis) override;

  float spacing = 0;
  // Whether the group sizes its children to what they ask for; otherwise they keep their size.
  bool controlWidth = false;
  bool controlHeight = false;
  // Whether every child takes a share of the room that is left over.
  bool expandWidth = false;
  bool expandHeight = false;
  bool reverse = false;

  static void Fields(auto&& field) {
    LayoutGroup::Fields(field);
    field("spacing", &LineLayoutGroup::spacing);
    field("controlWidth", &LineLayoutGroup::controlWidth);
    field("controlHeight", &LineLayoutGroup::controlHeight);
    field("expandWidth", &LineLayoutGroup::expandWidth);
    field("expandHeight", &LineLayoutGroup::expandHeight);
    field("reverse", &LineLayoutGroup::reverse);
  }

 protected:
  explicit LineLayoutGroup(int axis) : axis_(axis) {}

 private:
  bool Controls(int axis) const { return axis ? controlHeight : controlWidth; }
  LayoutSize MeasureChild(const Node& child, int axis) const;
  void ApplyAlong();
  void ApplyAcross();

  int axis_;
};

class HorizontalLayoutGroup : public LineLayoutGroup {
 public:
  HorizontalLayoutGroup() : LineLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LineLayoutGroup {
 public:
  VerticalLayoutGroup() : LineLayoutGroup(1) {}
};

// Fills rows from the left, top row first.
class GridLayoutGroup : public LayoutGroup {
 public:
  LayoutSize Measure(int axis) const override;
  void Apply(int axis) override;

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  // 0 is as many as fit.
  int columns = 0;

  static void Fields(auto&& field) {
    LayoutGroup::Fields(field);
    field("cellSize", &GridLayoutGroup::cellSize);
    field("spacing", &GridLayoutGroup::spacing);
    field("columns", &GridLayoutGroup::columns);
  }

 private:
  // Columns and rows in use.
  Int2 Shape(int count) const;
  float Span(int axis, Int2 shape) const;
};

}  // namespace purlwick
