/*
 * Turns a rope into a tree of sprites, one child node for each strand left. BuildRope orders the
 * cells once as a RopePath and gives it to a StrandBuilder per layer. The builder shifts the cell
 * centres sideways onto its own strand's line, then lays a tiled line along each segment, a pillar
 * and a curve at each corner, and an anchor at both ends of an open rope.
 */
#include "puzzle/view/binder/rope_builder.h"

#include "base/format.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle/view/binder/board_context.h"
#include "puzzle/view/binder/rope_path.h"
#include "puzzle/view/elements/rope_visual_settings.h"
#include "puzzle/view/elements/template_parts.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {
namespace {

// In cells.
constexpr float kStrandSpacing = 0.3f;
constexpr float kCornerTrim = 0.28f;
// Where the two ports of each corner sprite meet, from its pivot.
constexpr Vec2 kCurvePorts{0.091f, 0.115f};
constexpr Vec2 kUpPillarPorts{0.14f, 0.145f};
constexpr Vec2 kDownPillarPorts{0.135f, -0.09f};

// Within a strand, from the bottom.
enum Height { kPillar, kCurve, kLine, kAnchor, kHeightsPerStrand };

std::string PalettePath(ElementColor color) {
  constexpr std::array<const char*, kElementColorCount> kNames{"White", "Red",  "Yellow", "Purple", "Orange",
                                                               "Sky",   "Pink", "Green",  "Blue",   "Brown"};
  // The colour's value is the index, so the names must keep the order of ElementColor. A value
  // past the end falls back to White.
  const auto index = static_cast<size_t>(color);
  return Format("Colors/{0}", kNames[index < kNames.size() ? index : 0]);
}

class StrandBuilder {
 public:
  // With three strands at first, the offsets are -0.3, 0 and 0.3 of a cell. After one cut, layers
  // 0 and 1 are still built at -0.3 and 0.
  StrandBuilder(const BoardContext& board, const RopeModel& rope, const RopePath& path, Node& root, int layer)
      : art_(board.templates.RopeVisualTemplate->Root()),
        palette_(RequireNode(art_, PalettePath(rope.Color()))),
        settings_(art_.GetComponent<MvpRopeVisualSettings>()),
        path_(path),
        node_(root.CreateChild(Format("Layer_{0}", layer))),
        layer_(layer),
        cell_size_(board.cell_size) {
    // Centred as the rope was at first, so that a cut never moves the strands that are left.
    const float offset =
        (layer - (std::max(rope.InitialCount(), 1) - 1) * 0.5f) * kStrandSpacing * cell_size_;
    for (int i = 0; i < path.Size(); ++i) {
      points_.push_back(board.WorldOf(path.Cells()[i]) + path.MiteredOffset(i, offset));
    }
  }

  void Build() {
    for (int i = 0; i < path_.SegmentCount(); ++i) AddLine(i);
    for (int i = 0; i < path_.Size(); ++i) {
      if (path_.IsCorner(i)) AddCorner(i);
    }
    // A loop has no ends to anchor, and its last segment runs back to the first cell.
    if (path_.IsLoop()) return;
    AddAnchor("Start", 0, 1);
    AddAnchor("End", path_.Size() - 1, path_.Size() - 2);
  }

 private:
  // Wraps one step past either end: the closing segment of a loop asks for Point(Size()) and gets
  // the first.
  Vec2 Point(int index) const { return points_[(index + path_.Size()) % path_.Size()]; }

  SpriteRenderer& Add(const Node& source, std::string name, Height height, Vec2 world, float degrees,
                      float scale) {
    Node& node = Instantiate(source, &node_);
    node.SetName(std::move(name));
    node.SetActive(true);
    node.SetPosition(world);
    node.SetLocalRotation(degrees);
    node.SetLocalScale(scale);
    auto& sprite = RequirePart<SpriteRenderer>(node);
    // Each strand takes a block of four orders, so layer 1 starts at 4, above the anchor of layer
    // 0 at 3.
    sprite.sortingOrder = MvpSortingOrder::BoardMechanic + kHeightsPerStrand * layer_ + height;
    return sprite;
  }

  void AddLine(int segment) {
    Vec2 from = Point(segment);
    Vec2 to = Point(segment + 1);
    const bool trim_from = path_.IsCorner(segment);
    const bool trim_to = path_.IsCorner(segment + 1);
    if (trim_from || trim_to) {
      // The trimmed ends share what the segment can spare, keeping 0.02 of a cell. At cell size 1,
      // a length of 1 loses the full 0.28 at both ends. An inner strand's 0.4 between two corners
      // can spare only 0.19 at each, leaving 0.02.
      const float spare = std::max(Distance(from, to) - 0.02f * cell_size_, 0.f) / (trim_from + trim_to);
      const Vec2 trim = (to - from).Normalized() * std::min(kCornerTrim * cell_size_, spare);
      if (trim_from) from += trim;
      if (trim_to) to -= trim;
    }
    const Vec2 span{std::abs(to.x - from.x), std::abs(to.y - from.y)};
    const bool horizontal = span.x >= span.y;
    SpriteRenderer& line = Add(RequireNode(palette_, horizontal ? "LineHorizontal" : "LineVertical"),
                               Format("Line_{0}", segment), kLine, (from + to) / 2, 0, 1);
    // The twist follows the nearest corner's.
    const Vec2 exit = path_.RunExit(segment);
    // Without a corner the exit is zero, which leaves a horizontal line unflipped and flips a
    // vertical one.
    line.flipY = horizontal && exit.y > 0;
    line.flipX = !horizontal && exit.x >= 0;
    // The line is left at scale 1 and sized through `size`, so that its picture repeats instead of
    // stretching. The thickness must therefore carry the cell size that the other sprites take
    // from their scale.
    const Vec2 thickness = (line.sprite ? line.sprite->WorldSize() : Vec2{1, 1}) * cell_size_;
    line.drawMode = SpriteDrawMode::Tiled;
    line.size = horizontal ? Vec2{span.x, thickness.y} : Vec2{thickness.x, span.y};
  }

  void AddCorner(int index) {
    const std::vector<Cell>& cells = path_.Cells();
    const int count = path_.Size();
    // Adds the steps to both neighbours. For cell (2,2) between (1,2) and (2,3) this is (-1,1),
    // meaning left and down, as cell rows grow downwards.
    const Cell arms = cells[(index + count - 1) % count] + cells[(index + 1) % count] - cells[index] * 2;
    const bool right = arms.x > 0;
    const bool down = arms.y > 0;

    const char* pillar = down ? "CornerUp" : "CornerDown";
    Vec2 nudge = -(down ? kUpPillarPorts : kDownPillarPorts);
    if (settings_) nudge += down ? settings_->CornerUpLocalOffset : settings_->CornerDownLocalOffset;
    // flipX mirrors the picture about its pivot, so the offset is mirrored too, or the ports would
    // miss the strand's point.
    if (right) nudge.x = -nudge.x;
    Add(RequireNode(art_, Format("Special/{0}", pillar)), Format("{0}_{1}", pillar, index), kPillar,
        Point(index) + nudge * cell_size_, 0, cell_size_)
        .flipX = right;

    // The curve is drawn joining left and down.
    const float degrees = down ? (right ? 90 : 0) : (right ? 180 : 270);
    // This offset is in the curve's own frame, so it is turned with the sprite before being added
    // to the point.
    const Vec2 offset = (settings_ ? settings_->CornerLocalOffset : Vec2{}) - kCurvePorts;
    Add(RequireNode(palette_, "Corner"), Format("Corner_{0}", index), kCurve,
        Affine::Trs(Point(index), degrees).Apply(offset * cell_size_), degrees, cell_size_);
  }

  void AddAnchor(std::string name, int index, int inner) {
    const Vec2 way = Point(inner) - Point(index);
    // The added 90 means that the sprite is drawn with its rope running down: a way of straight
    // down is -90 and gives no turn.
    Add(RequireNode(palette_, "Start"), std::move(name), kAnchor, Point(index),
        std::atan2(way.y, way.x) * kRadToDeg + 90, cell_size_);
  }

  // Members initialise in this order, and palette_ and settings_ are both read from art_, so it
  // must come first.
  const Node& art_;
  const Node& palette_;
  const MvpRopeVisualSettings* settings_;
  const RopePath& path_;
  Node& node_;
  int layer_;
  float cell_size_;
  std::vector<Vec2> points_;
};

}  // namespace

Node& BuildRope(const BoardContext& board, const RopeModel& rope) {
  const RopePath path(rope.Cells());
  Node& root = board.root->CreateChild(Format("Rope_{0}", rope.Id()));
  for (int layer = 0; layer < rope.RemainingCount(); ++layer)
    StrandBuilder(board, rope, path, root, layer).Build();
  return root;
}

}  // namespace purlwick
