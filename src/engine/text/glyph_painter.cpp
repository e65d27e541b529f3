#include "engine/text/glyph_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"

namespace purlwick {
namespace {

// Distances are in ems, outward from the edge of a letter.
struct Layer {
  Color color;
  float reach = 0;
  float softness = 0;
  Vec2 offset;
  std::optional<float> hole;  // nothing is drawn inside this distance
  bool is_face = false;
};

Color FaceColor(const std::optional<Color>& tagged, const TextStyle& style, Color tint) {
  return (tagged ? Color{tagged->r, tagged->g, tagged->b, tagged->a * style.color.a} : style.color) * tint;
}

DistanceRamp RampFor(const Layer& layer, float thickening, float ems_per_pixel) {
  const float width = std::max(ems_per_pixel, layer.softness);
  // The ramp must reach nothing before the field does, or the glyph's quad would show.
  const auto bias = [&](float reach) {
    return std::min(0.0f, (reach + thickening - kFieldOutside) / width + 0.5f);
  };
  DistanceRamp ramp{(kFieldOutside + kFieldInside) / width, bias(layer.reach)};
  if (layer.hole) ramp.inner = bias(*layer.hole);
  return ramp;
}

// In ems: glyphs whose ink comes closer than this are taken to touch. Latin letters keep further apart.
constexpr float kTouching = 0.005f;

// Glyphs that overlap, as the letters of a joined script do, each run made one glyph. Where they meet,
// a see-through layer would otherwise be drawn twice, and an outline without its face would cross.
std::span<const PlacedGlyph> JoinOverlapping(std::span<const PlacedGlyph> glyphs) {
  static std::vector<PlacedGlyph> joined;
  static std::vector<JoinedGlyph> run;
  joined.clear();
  const auto field = [](const PlacedGlyph& glyph) -> const GlyphField& {
    if (!glyph.field) glyph.field = &FieldOf(*glyph.face, glyph.id);
    return *glyph.field;
  };
  for (size_t begin = 0, end = 0; begin < glyphs.size(); begin = end) {
    const PlacedGlyph& first = glyphs[begin];
    Vec2 low = field(first).low, high = field(first).high;
    run.assign(1, {first.id});
    for (end = begin + 1; end < glyphs.size() && field(first).page; ++end) {
      const PlacedGlyph& next = glyphs[end];
      if (next.face != first.face || next.size != first.size || next.thickening != first.thickening ||
          next.color != first.color || !field(next).page) {
        break;
      }
      const Vec2 steps = (next.position - first.position) / first.size * JoinedGlyph::kSteps;
      const JoinedGlyph joined_glyph{next.id, static_cast<int>(std::lround(steps.x)),
                                     static_cast<int>(std::lround(steps.y))};
      const Vec2 next_low = field(next).low + joined_glyph.Offset();
      const Vec2 next_high = field(next).high + joined_glyph.Offset();
      if (next_low.x > high.x + kTouching || next_high.x < low.x - kTouching ||
          next_low.y > high.y + kTouching || next_high.y < low.y - kTouching) {
        break;
      }
      low = Min(low, next_low);
      high = Max(high, next_high);
      run.push_back(joined_glyph);
    }
    joined.push_back(first);
    if (run.size() > 1) joined.back().field = &FieldOf(*first.face, run);
  }
  return joined;
}

void PaintLayer(DrawList& list, std::span<const PlacedGlyph> glyphs, const Layer& layer,
                const TextStyle& style, Color tint, float pixels_per_unit) {
  static std::vector<Vertex> quads;
  const PlacedGlyph* first = nullptr;
  const auto flush = [&] {
    if (quads.empty()) return;
    list.SetPaint(
        {.texture = first->field->page, .blend = list.CurrentPaint().blend, .fill = Fill::DistanceField});
    list.AddGlyphs(quads, RampFor(layer, first->thickening, 1 / (first->size * pixels_per_unit)));
    quads.clear();
  };

  for (const PlacedGlyph& glyph : glyphs) {
    if (!glyph.field) glyph.field = &FieldOf(*glyph.face, glyph.id);
    const GlyphField& field = *glyph.field;
    if (!field.page) continue;
    if (!first || first->field->page != field.page || first->size != glyph.size ||
        first->thickening != glyph.thickening) {
      flush();
      first = &glyph;
    }
    const float fringe = std::max(1 / (glyph.size * pixels_per_unit), layer.softness) / 2;
    const float margin = std::clamp(layer.reach + glyph.thickening + fringe, 0.0f, kFieldOutside);
    const Vec2 low = field.low - Vec2{margin, margin};
    const Vec2 high = field.high + Vec2{margin, margin};
    const Color color = layer.is_face ? FaceColor(glyph.color, style, tint) : layer.color;
    for (const Vec2 corner : {low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}}) {
      quads.push_back({glyph.position + (corner + layer.offset) * glyph.size, field.UvAt(corner), color});
    }
  }
  flush();
}

}  // namespace

void PaintGlyphs(DrawList& list, std::span<const PlacedGlyph> glyphs, std::span<const Underline> underlines,
                 const TextStyle& style, Color tint) {
  const float pixels_per_unit = list.PixelsPerUnit();
  const float alpha = style.color.a * tint.a;
  if (glyphs.empty() || !(pixels_per_unit > 0) || alpha <= 0) return;
  const Paint paint = list.CurrentPaint();
  std::span<const PlacedGlyph> joined;
  const auto draw = [&](const Layer& layer) {
    // An opaque layer may overlap itself unseen.
    const bool see_through = layer.hole || (layer.is_face ? alpha : layer.color.a) < 1;
    if (see_through && joined.empty()) joined = JoinOverlapping(glyphs);
    PaintLayer(list, see_through ? joined : glyphs, layer, style, tint, pixels_per_unit);
  };
  const auto faded = [&](Color color, float by) { return color * Color{tint.r, tint.g, tint.b, by}; };
  const float edge = std::min(style.dilate + style.outlineWidth, TextStyle::kMaxReach);

  // A see-through face would show the layers beneath it. So the outline becomes a ring, and the
  // shadow, which cannot, fades ahead of the face.
  if (!(style.shadowOffset == Vec2{}) || style.shadowSoftness > 0) {
    draw({faded(style.shadowColor, alpha * alpha * alpha), edge, style.shadowSoftness, style.shadowOffset});
  }
  if (style.glowWidth > 0) {
    const float width = std::min(style.glowWidth, TextStyle::kMaxReach - edge);
    draw({faded(style.glowColor, alpha), edge + width / 2, width});
  }
  if (style.outlineWidth > 0) {
    Layer outline{faded(style.outlineColor, alpha), edge};
    if (style.hollow) {
      outline.hole = style.dilate;
    } else if (alpha < 1) {
      outline.hole = style.dilate - 0.5f / (glyphs[0].size * pixels_per_unit);
    }
    draw(outline);
  }
  if (!style.hollow) draw({.reach = style.dilate, .is_face = true});

  list.SetPaint({.blend = paint.blend});
  for (const Underline& line : underlines) list.AddRect(line.rect, FaceColor(line.color, style, tint));
  list.SetPaint(paint);
}

}  // namespace purlwick
