/*
 * Scatters sparks along the border's edges and draws them as pairs of quads, a wide glow under a
 * small core. Rebuild rolls each spark's start, flight and rhythm once; ApplyPresentation then
 * works out its place from the elapsed time alone, so nothing is moved step by step. Colours and
 * strength take effect at the next redraw, but a change in number or spread needs a new Rebuild.
 */
#include "puzzle/view/effects/color_complete_spark_fx.h"

#include "base/time.h"

namespace purlwick {

void ColorCompleteSparkFx::Configure(const SparkTuning& tuning, std::shared_ptr<Material> material) {
  tuning_ = tuning.Clamped();
  MeshRenderer& field = Field();
  field.material = std::move(material);
  field.sortingOrder = tuning_.sortingOrder;
  field.values.Set("_Intensity", tuning_.intensity);
  // Last, because it redraws with the tuning stored above.
  SetTiming(tuning_.envelope, tuning_.enabled);
}

void ColorCompleteSparkFx::SetColors(Color core, Color glow) {
  core_ = core;
  glow_ = glow;
  Redraw();
}

void ColorCompleteSparkFx::Rebuild(const ColorCompleteOutline& outline) {
  // Every edge is one cell long.
  const int count =
      std::clamp(RoundToInt(tuning_.densityPerCell), tuning_.minCountPerEdge, tuning_.maxCountPerEdge);
  // With a density of 2.4, a minimum of 3 and a maximum of 6, the density rounds to 2 and is
  // raised to 3 sparks per edge.
  sparks_.clear();
  for (const ColorCompleteOutlineEdge& edge : outline.Edges) {
    for (int i = 0; i < count; ++i) sparks_.push_back(MakeSpark(edge, outline.CellSize));
  }
  Redraw();
}

ColorCompleteSparkFx::Spark ColorCompleteSparkFx::MakeSpark(const ColorCompleteOutlineEdge& edge,
                                                            float cell_size) {
  const Vec2 out = edge.OutDir, along = out.Perpendicular();
  // The side moves just the starting point: sparks that start inside still fly outward, across the
  // border.
  const Vec2 side = tuning_.spawnSide == E_SparkSpawnSide::Inside ? -out : out;
  const Vec2 on_edge = Lerp(edge.Start, edge.End, random_.Value());
  const float off_edge = random_.Range(0.f, 0.35f * tuning_.minOut);
  const float distance = random_.Range(tuning_.minOut, tuning_.maxOut);
  const float jitter = random_.Range(-tuning_.sideJitter, tuning_.sideJitter);
  const float tilt = random_.Range(-tuning_.spreadTangentRandom, tuning_.spreadTangentRandom);
  // Tuned lengths are in cells, so each is multiplied by the cell size. Normalizing first lets the
  // tilt turn the flight without making it longer.
  return {.start = on_edge + (along * jitter + side * off_edge) * cell_size,
          .flight = (out + along * tilt).Normalized() * distance * cell_size,
          .out = out,
          .size = random_.Range(tuning_.minSize, tuning_.maxSize) * cell_size,
          .alpha = random_.Range(0.45f, 1.f),
          .phase = random_.Range(0.f, 2 * kPi),
          .drift = random_.Range(0.25f, 1.f) * tuning_.drift * cell_size,
          .stagger = random_.Range(0.f, tuning_.spreadStaggerSeconds)};
}

void ColorCompleteSparkFx::ApplyPresentation(float strength) {
  Mesh& mesh = Field().mesh;
  // Cleared before the test, so that at strength 0 the mesh stays empty and the sparks are hidden.
  mesh.Clear();
  if (strength <= 0) return;

  const Affine to_local = GetNode().WorldToLocal();
  for (const Spark& spark : sparks_) {
    const auto wave = [&](float speed) {
      return static_cast<float>(std::sin(spark.phase + Time::UnscaledNow() * speed));
    };
    // With a stagger of 0.2 and a spread of 0.5 seconds, a spark waits at its start until 0.2 and
    // is halfway at 0.45. A static preview shows the flight finished.
    const float flown =
        IsPlaying() ? SmoothStep(0, 1, (Elapsed() - spark.stagger) / tuning_.spreadSeconds) : 1;
    const float twinkle = strength * Lerp(tuning_.twinkleMin, 1, 0.5f + 0.5f * wave(tuning_.twinkleSpeed));
    const Vec2 center =
        spark.start + spark.flight * flown + spark.out * spark.drift * wave(tuning_.driftSpeed);

    const auto add_quad = [&](float scale, Color color, float alpha) {
      // The corners lie this far to either side of the centre, so a size of 0.1 at scale 1.5 gives
      // a quad 0.3 wide.
      const Vec2 out = spark.out * spark.size * scale, along = out.Perpendicular();
      color.a *= alpha * twinkle;
      mesh.AddQuad({to_local.Apply(center - along - out), {0, 0}, color},
                   {to_local.Apply(center - along + out), {0, 1}, color},
                   {to_local.Apply(center + along + out), {1, 1}, color},
                   {to_local.Apply(center + along - out), {1, 0}, color});
    };
    add_quad(tuning_.glowSizeScale, glow_, spark.alpha);
    // Added after the glow to lie over it. The core is stronger too: alpha 0.6 becomes 0.75, and
    // from 0.8 upward it is full.
    add_quad(tuning_.coreSizeScale, core_, std::min(1.25f * spark.alpha, 1.f));
  }
}

}  // namespace purlwick
