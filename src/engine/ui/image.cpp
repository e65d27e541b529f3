/*
 * Draws a sprite, or a plain rectangle without one, in the way the image's type asks for. Draw
 * first settles the rectangle and drops what can't be seen, then picks a path: partial fills are
 * built here, and whole images are left to the draw list. The sprite's size and borders also yield
 * the preferred size that Measure reports, which a sliced bar in turn uses as its shortest uncut
 * length.
 */
#include "engine/ui/image.h"

#include <array>

#include "engine/render/draw_list.h"

namespace purlwick {
namespace {

// `share` runs from 0 to 1 across the rectangle and the sprite alike.
Vertex VertexAt(const Sprite* sprite, const Rect& rect, Vec2 share, Color tint) {
  return {rect.Min() + rect.Size() * share, sprite ? sprite->UvAt(share) : Vec2{}, tint};
}

// Where a ray from the centre of the unit square leaves it.
Vec2 EdgePoint(float degrees) {
  const Vec2 ray{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  // Scales the ray until its larger part is 0.5. At 0 degrees that gives (1, 0.5), and at 45
  // degrees the corner (1, 1).
  return Vec2{0.5f, 0.5f} + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Left: return 180;
    case FillOrigin::Bottom: return 270;
    default: return 90;
  }
}

}  // namespace

void Image::Awake() {
  const Node& node = GetNode();
  // A zero delta between separate anchors can be a node stretched over its parent, which has to
  // keep its anchors.
  if (node.SizeDelta() == Vec2{} && node.AnchorMin() == node.AnchorMax()) SetNativeSize();
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
  if (sprite == value) return;
  sprite = std::move(value);
  UiLayout::MarkDirty(GetNode());
}

void Image::SetNativeSize() {
  if (!sprite) return;
  Node& node = GetNode();
  const Vec2 anchor = (node.AnchorMin() + node.AnchorMax()) / 2;
  node.SetAnchors(anchor, anchor);
  node.SetSizeDelta(sprite->size);
}

LayoutSize Image::Measure(int axis) const {
  if (!sprite) return {};
  const SpriteBorder& border = sprite->border;
  const Vec2 borders = Vec2{border.left + border.right, border.top + border.bottom} * borderScale;
  // A sliced image asks only for its borders, as its middle can stretch: borders of 20 and 30 at
  // scale 1 make 50.
  return {.preferred = (IsSliced() ? borders : sprite->size)[axis]};
}

bool Image::IsSliced() const { return sprite && type != ImageType::Simple && !sprite->border.IsEmpty(); }

Rect Image::DrawnRect() const {
  const Rect rect = GetNode().LocalRect();
  if (!preserveAspect || !sprite || IsSliced() || type == ImageType::Tiled) return rect;
  const Vec2 ratio = rect.Size() / sprite->size;
  // The smaller ratio fits both sides. A sprite of 100 by 50 in 200 by 200 has ratios 2 and 4, so
  // it is drawn at 200 by 100, and the pivot shares out the spare 100.
  const Vec2 size = sprite->size * std::min(ratio.x, ratio.y);
  const Vec2 min = rect.Min() + (rect.Size() - size) * GetNode().Pivot();
  return Rect::FromMinMax(min, min + size);
}

void Image::Draw(DrawList& list, Color tint) {
  const Rect rect = DrawnRect();
  if (rect.Empty() || !list.IsVisible(rect)) {
    if (sprite) list.NoteUnseen(sprite->texture.get());
    return;
  }
  // A full image goes on to the branches below, where one with borders is drawn sliced, since
  // IsSliced rules out only the simple type.
  if (type == ImageType::Filled && fillAmount < 1) {
    if (fillAmount <= 0) return;
    if (sprite) list.UseSprite(*sprite);
    fillMethod == FillMethod::Radial ? DrawRadialFill(list, rect, tint) : DrawStraightFill(list, rect, tint);
  } else if (!sprite) {
    list.AddRect(rect, tint);
  } else if (type == ImageType::Tiled) {
    list.AddTiledSprite(*sprite, rect, borderScale, tint);
  } else if (IsSliced()) {
    list.AddSlicedSprite(*sprite, rect, borderScale, tint, fillCenter);
  } else {
    list.AddSprite(*sprite, rect, tint);
  }
}

void Image::DrawStraightFill(DrawList& list, const Rect& rect, Color tint) const {
  const int axis = fillMethod == FillMethod::Vertical;
  Vec2 min{0, 0}, max{1, 1};
  // Only the far side is compared, so any other origin fills from the left or the bottom. An
  // amount of 0.3 from the right covers 0.7 to 1.
  if (fillOrigin == (axis ? FillOrigin::Top : FillOrigin::Right)) {
    min[axis] = 1 - fillAmount;
  } else {
    max[axis] = fillAmount;
  }

  if (IsSliced()) {
    // A bar keeps both its rounded ends, and until there is room for them is cut off instead.
    const Rect shown = Rect::FromMinMax(rect.Min() + rect.Size() * min, rect.Min() + rect.Size() * max);
    Vec2 size = shown.Size();
    // With borders that need 50, a bar 200 long at 0.1 is laid out 50 long and clipped to 20; at
    // 0.5 it is 100 long and needs no clip.
    size[axis] = std::min(std::max(size[axis], Measure(axis).preferred), rect.Size()[axis]);
    // `min` is above 0 only when filling from the far side, so the bar then stays attached to that
    // end.
    const Vec2 corner = min[axis] > 0 ? rect.Max() - size : rect.Min();
    const bool cut = size != shown.Size();
    if (cut) list.PushClip(list.Transform().Bounds(shown));
    list.AddSlicedSprite(*sprite, Rect::FromMinMax(corner, corner + size), borderScale, tint, fillCenter);
    if (cut) list.PopClip();
    return;
  }
  const auto at = [&](Vec2 share) { return VertexAt(sprite.get(), rect, share, tint); };
  list.AddQuads(std::array{at(min), at({max.x, min.y}), at(max), at({min.x, max.y})});
}

// A fan of up to eight slices, each of which ends on a corner or the middle of a side.
void Image::DrawRadialFill(DrawList& list, const Rect& rect, Color tint) const {
  constexpr std::array<std::uint16_t, 24> kFan{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5,
                                               0, 5, 6, 0, 6, 7, 0, 7, 8, 0, 8, 9};
  const float sweep = 360 * fillAmount;
  // An amount of 0.3 sweeps 108 degrees in 3 slices, with edge points at 0, 45, 90 and 108: 5
  // vertices with the centre, and 9 indices. The cap of 8 matches the size of both arrays.
  const size_t slices = std::min(CeilToInt(sweep / 45), 8);
  std::array<Vertex, 10> vertices{VertexAt(sprite.get(), rect, {0.5f, 0.5f}, tint)};
  for (size_t i = 0; i <= slices; ++i) {
    // The start angles are multiples of 90, so steps of 45 land on the corners. Without a point
    // there, a slice would cut its corner off.
    const float turn = std::min(45.f * i, sweep) * (fillClockwise ? -1 : 1);
    vertices[i + 1] = VertexAt(sprite.get(), rect, EdgePoint(StartAngle(fillOrigin) + turn), tint);
  }
  list.AddTriangles(std::span(vertices).first(slices + 2), std::span(kFan).first(slices * 3));
}

}  // namespace purlwick
