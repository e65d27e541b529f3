/*
 * Draws one glowing band along the outline of the board. Configure bakes the fall-off into a
 * texture one pixel wide, Rebuild lays a mesh of ribs along each contour and maps their width onto
 * that texture, and ApplyPresentation sets colour and pulse. Configure has to come before Rebuild,
 * because the mesh takes its sizes from the stored tuning.
 */
#include "puzzle/view/effects/color_complete_fx.h"

namespace purlwick {
namespace {

constexpr int kProfileSize = 256;

// To the right of travel, which on a contour is away from the board.
Vec2 Outward(Vec2 direction) { return -direction.Perpendicular(); }

}  // namespace

void ColorCompleteFx::Configure(const GlowBandTuning& tuning, FadeEnvelope envelope,
                                std::shared_ptr<Material> material) {
  // Stored first, since ResolveGlowAlpha reads it for the profile below.
  tuning_ = tuning.Clamped();
  std::array<Rgba8, kProfileSize> profile;
  for (int row = 0; row < kProfileSize; ++row) {
    profile[row] =
        Rgba8::From(Color().WithAlpha(ResolveGlowAlpha(static_cast<float>(row) / (kProfileSize - 1))));
  }
  MeshRenderer& band = Band();
  band.texture = Texture::FromPixels(1, kProfileSize, profile);
  band.material = std::move(material);
  band.sortingOrder = tuning_.sortingOrder;
  // Otherwise a tuning without a glow shape would keep the shape values of the one before.
  band.values.Clear();
  if (const std::optional<GlowShape>& glow = tuning_.glow) {
    band.values.Set("_GlowOffset", glow->offset);
    band.values.Set("_GlowInner", glow->inner);
    band.values.Set("_GlowOuter", glow->outer);
    band.values.Set("_GlowPower", glow->power);
    band.values.Set("_EdgeFade", tuning_.edgeFadeRatio);
    band.values.Set("_BlurStrength", tuning_.blurStrength);
  }
  SetTiming(envelope, tuning_.enabled);
}

void ColorCompleteFx::SetGlowColor(Color color) {
  glow_color_ = color;
  Redraw();
}

float ColorCompleteFx::ResolveGlowAlpha(float normalized_distance) const {
  const float boost = std::sqrt(std::max(tuning_.intensity, 1.f));
  if (normalized_distance <= GlowCenter) return std::min(0.85f * boost, 1.f);
  const float t = InverseLerp(GlowCenter, 1, normalized_distance);
  const float smoother = t * t * t * (t * (6 * t - 15) + 10);
  const float falloff = std::pow(Clamp01(1 - smoother), 3 - 2.35f * tuning_.blurStrength);
  // A ratio of 0 switches this factor off instead of blacking out the band.
  const float edge = tuning_.edgeFadeRatio > 0 ? tuning_.edgeFadeRatio * SmoothStep(1, 0, t) : 1;
  return Clamp01(boost * falloff * edge * 0.7f);
}

std::vector<ColorCompleteFx::Rib> ColorCompleteFx::BuildRibs(std::span<const Vec2> contour, float cell_size,
                                                             float inner, float outer) const {
  const size_t count = contour.size();
  const float offset = tuning_.outerOffset;
  const auto leaving = [&](size_t i) { return (contour[(i + 1) % count] - contour[i % count]).Normalized(); };
  // Adding count - 1 steps back one point without the unsigned index going below 0.
  const auto arriving = [&](size_t i) { return leaving(i + count - 1); };
  // Moves a point one unit away from both of its sides, which are in line or at right angles.
  const auto mitre = [&](size_t i) {
    // Travelling along (1, 0) and then (0, 1), the outward sides are (0, -1) and (1, 0), and the
    // result is (1, -1). On a straight run the divisor is 2, which leaves plain unit length.
    return (Outward(arriving(i)) + Outward(leaving(i))) / (1 + Dot(arriving(i), leaving(i)));
  };
  const auto center = [&](size_t i) { return contour[i % count] + mitre(i) * offset; };

  std::vector<Rib> ribs;
  const auto add = [&](Vec2 at, Vec2 across, float inward) {
    // A rib on top of the one before would give triangles without area.
    if (!ribs.empty() && Distance(ribs.back().center, at) <= 1e-3f) return;
    ribs.push_back({at - across * inward, at, at + across * outer});
  };
  for (size_t i = 0; i < count; ++i) {
    const Vec2 in = arriving(i), out = leaving(i);
    const float turn = Cross(in, out);
    // At most 0.45 of either neighbouring stretch, so two arcs that share a stretch cannot
    // overlap. A single cell of size 1 with an offset of 0.2 has stretches of 1.4, which allow
    // 0.63, so the default radius of 0.18 stands.
    const float radius =
        std::min({tuning_.cornerRadius * cell_size, 0.45f * Distance(center(i), center(i + count - 1)),
                  0.45f * Distance(center(i), center(i + 1))});
    // The contour turns back into the board here. Each side gets its own square-cut rib up to the
    // corner in place of a mitre.
    if (turn < -0.5f) {
      for (const Vec2 side : {in, out}) add(contour[i] + Outward(side) * offset, Outward(side), inner);
    } else if (turn < 0.5f || radius <= 0) {
      add(center(i), mitre(i), inner);
    } else {
      // The pivot lies one radius back from both sides. The spokes sweep from the outward side of
      // `in` to that of `out`, so four segments give five ribs.
      const Vec2 pivot = center(i) + (out - in) * radius;
      for (int step = 0; step <= tuning_.cornerSegments; ++step) {
        const float angle = kPi / 2 * static_cast<float>(step) / static_cast<float>(tuning_.cornerSegments);
        const Vec2 spoke = in * std::sin(angle) - out * std::cos(angle);
        // Kept short of the pivot, or the inner ends of the arc's ribs would cross.
        add(pivot + spoke * radius, spoke, std::min(inner, 0.98f * radius));
      }
    }
  }
  return ribs;
}

void ColorCompleteFx::Rebuild(const ColorCompleteOutline& outline) {
  const float width = tuning_.width * outline.CellSize;
  // At least the offset, so that on straight runs the band reaches back to the cells. With a cell
  // size of 1 and the defaults, inner is 0.2, outer about 0.197 and center_v about 0.59.
  const float inner = std::max(tuning_.outerOffset, GlowCenter * width), outer = (1 - GlowCenter) * width;
  const float center_v = Lerp(GlowCenter, 1, inner / std::max(inner + outer, 1e-4f));
  const Affine to_local = GetNode().WorldToLocal();

  Mesh& mesh = Band().mesh;
  mesh.Clear();
  for (const std::vector<Vec2>& contour : outline.Contours) {
    const std::vector<Rib> ribs = BuildRibs(contour, outline.CellSize, inner, outer);
    const int first = static_cast<int>(mesh.vertices.size()), count = static_cast<int>(ribs.size());
    for (int i = 0; i < count; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(count);
      mesh.vertices.push_back({to_local.Apply(ribs[i].inner), {u, GlowCenter}});
      mesh.vertices.push_back({to_local.Apply(ribs[i].center), {u, center_v}});
      mesh.vertices.push_back({to_local.Apply(ribs[i].outer), {u, 1}});
      for (const int lane : {0, 1}) {
        // Three vertices to a rib, and the last rib joins the first to close the ring. For rib 0
        // of the first contour, lane 0 gives the triangles 0, 3, 1 and 1, 3, 4.
        const int here = first + 3 * i + lane, next = first + 3 * ((i + 1) % count) + lane;
        mesh.AddTriangle(here, next, here + 1);
        mesh.AddTriangle(here + 1, next, next + 1);
      }
    }
  }
}

void ColorCompleteFx::ApplyPresentation(float strength) {
  static const ShaderProperty kGlowColor("_GlowColor");
  // Starts midway: a minimum of 0.55 gives 0.775 at time 0, and a frequency of 2 brings the first
  // peak after 0.125 seconds.
  const float wave = 0.5f + 0.5f * std::sin(2 * kPi * Elapsed() * tuning_.pulseFrequency);
  const float pulse = tuning_.pulseEnabled ? Lerp(tuning_.pulseMinIntensity, 1, wave) : 1;
  const Color color = glow_color_.value_or(PlayingColor() * tuning_.tint);
  // Intensity brightens the colour channels only; alpha is set afresh from the unscaled colour,
  // the envelope and the pulse.
  Band().values.Set(kGlowColor, (color * tuning_.intensity).WithAlpha(color.a * strength * pulse));
  Band().SetEnabled(strength > 0);
}

}  // namespace purlwick
