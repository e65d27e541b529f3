/*
 * Places children in a line or a grid, one axis at a time. Measuring and placing share the same
 * member list and the same helpers, so a node sized to its group has room for exactly what is
 * placed. Offsets run from the left or top edge until Place turns them into anchored positions.
 * The y pass relies on a settled width, which decides a grid's rows.
 */
#include "engine/ui/layout_group.h"

namespace purlwick {
namespace {

// 0 at the left or top, 1 at the right or bottom.
float AlignedShare(Alignment alignment, int axis) {
  // Alignments count row by row, three to a row, and the enum must keep that order: 5 is column 2
  // of row 1, so 1 along x and 0.5 along y.
  const int place = static_cast<int>(alignment);
  return static_cast<float>(axis ? place / 3 : place % 3) / 2;
}

}  // namespace

// In a group that is itself doomed, doomed children still count and keep their places.
std::vector<Node*> LayoutGroup::Members() const {
  std::vector<Node*> members;
  for (Node& child : GetNode().Children()) {
    const LayoutElement* element = child.GetComponent<LayoutElement>();
    const bool ignored = element && element->Enabled() && element->ignoreLayout;
    // A doomed child gives up its place at once, so that a refilled list measures right.
    if (child.ActiveSelf() && !ignored && (!child.IsDoomed() || IsDoomed())) members.push_back(&child);
  }
  return members;
}

float LayoutGroup::AlignedStart(int axis, float length) const {
  // The length excludes padding. In a size of 100 with 10 on both sides, a centred length of 40
  // starts at 30. Content longer than the room gives a negative remainder and, unless aligned to
  // the start, begins before the padding.
  return padding[axis] + (GetNode().Size()[axis] - Padding(axis) - length) * AlignedShare(alignment, axis);
}

void LayoutGroup::Place(Node& child, int axis, float start, std::optional<float> length) {
  // Read before the anchors change, which would alter a stretched child's size. The other axis
  // keeps this size.
  Vec2 size = child.Size(), position = child.AnchoredPosition();
  if (length) size[axis] = *length;
  // y points up from the top anchor, so the start is negated and the pivot's distance from the top
  // added: start 10, height 40 and pivot 0.5 give -30.
  position[axis] = axis ? -start - size.y * (1 - child.Pivot().y) : start + size.x * child.Pivot().x;
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  child.SetAnchoredPosition(position);
}

LayoutSize LineLayoutGroup::MeasureChild(const Node& child, int axis) const {
  const float own = child.Size()[axis];
  // A child whose size is not controlled has its own size as minimum and preference, so only the
  // cell around it can grow.
  LayoutSize size = Controls(axis) ? UiLayout::Measure(child, axis) : LayoutSize{own, own, 0};
  if (axis ? expandHeight : expandWidth) size.flexible = std::max(size.flexible, 1.f);
  return size;
}

LayoutSize LineLayoutGroup::Measure(int axis) const {
  LayoutSize total;
  // Zero for the first child, so spacing falls only between children: three of 50 with spacing 10
  // make 170.
  float gap = 0;
  for (const Node* child : Members()) {
    const LayoutSize size = MeasureChild(*child, axis);
    if (axis == axis_) {
      total = {total.min + gap + size.min, total.preferred + gap + size.preferred,
               total.flexible + size.flexible};
      gap = spacing;
    } else {
      total = {std::max(total.min, size.min), std::max(total.preferred, size.preferred),
               std::max(total.flexible, size.flexible)};
    }
  }
  return {total.min + Padding(axis), total.preferred + Padding(axis), total.flexible};
}

void LineLayoutGroup::Apply(int axis) { axis == axis_ ? ApplyAlong() : ApplyAcross(); }

void LineLayoutGroup::ApplyAlong() {
  const LayoutSize total = Measure(axis_);
  const float room = GetNode().Size()[axis_];
  // Children get their minimum first, then grow together to what they prefer, then share the rest.
  const float growth = InverseLerp(total.min, total.preferred, room);
  // Room left for one unit of flexibility: 30 spare units between children of 1 and 2 make 10, so
  // they gain 10 and 20.
  const float share = total.flexible > 0 ? std::max(room - total.preferred, 0.f) / total.flexible : 0;
  const float used = Lerp(total.min, total.preferred, growth) + share * total.flexible;

  std::vector<Node*> members = Members();
  if (reverse) std::ranges::reverse(members);
  // Both totals include the padding, which AlignedStart adds by itself, so it is taken off here.
  float start = AlignedStart(axis_, used - Padding(axis_));
  for (Node* child : members) {
    const LayoutSize size = MeasureChild(*child, axis_);
    const float cell = Lerp(size.min, size.preferred, growth) + size.flexible * share;
    if (Controls(axis_)) {
      Place(*child, axis_, start, cell);
    } else {
      // The child keeps its size and is aligned within its cell: 50 centred in a cell of 80 moves
      // by 15.
      Place(*child, axis_, start + (cell - size.preferred) * AlignedShare(alignment, axis_), std::nullopt);
    }
    start += cell + spacing;
  }
}

void LineLayoutGroup::ApplyAcross() {
  const int axis = 1 - axis_;
  const float room = GetNode().Size()[axis] - Padding(axis);
  for (Node* child : Members()) {
    const LayoutSize size = MeasureChild(*child, axis);
    const float wanted = size.flexible > 0 && Controls(axis) ? room : std::min(room, size.preferred);
    // The minimum wins even over the room, so a child may overflow. An uncontrolled child's
    // minimum is its own size, which therefore stays unchanged.
    const float length = std::max(size.min, wanted);
    Place(*child, axis, AlignedStart(axis, length), length);
  }
}

Int2 GridLayoutGroup::Shape(int count) const {
  // A row has one gap fewer than cells, so one spacing is added before dividing: 320 wide with
  // cells of 100 and gaps of 10 holds 3. The small extra absorbs rounding.
  const float room = GetNode().Size().x - Padding(0) + spacing.x + 0.001f;
  const int limit = columns > 0 ? columns : FloorToInt(room / (cellSize.x + spacing.x));
  // At least one column, even when empty or too narrow, which also keeps the division below valid.
  // Rows round up: 7 children in 3 columns take 3.
  const int across = std::max(1, std::min(limit, count));
  return {across, (count + across - 1) / across};
}

float GridLayoutGroup::Span(int axis, Int2 shape) const {
  // Without children there are 0 rows, and the lone subtracted gap would make the height negative.
  return std::max(0.f, ToVec2(shape)[axis] * (cellSize[axis] + spacing[axis]) - spacing[axis]);
}

LayoutSize GridLayoutGroup::Measure(int axis) const {
  const float length = Span(axis, Shape(static_cast<int>(Members().size()))) + Padding(axis);
  return {length, length, 0};
}

void GridLayoutGroup::Apply(int axis) {
  const std::vector<Node*> members = Members();
  const Int2 shape = Shape(static_cast<int>(members.size()));
  const float start = AlignedStart(axis, Span(axis, shape));
  for (int i = 0; Node * child : members) {
    // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1.
    const Vec2 cell = ToVec2({i % shape.x, i / shape.x});
    Place(*child, axis, start + cell[axis] * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    ++i;
  }
}

}  // namespace purlwick
