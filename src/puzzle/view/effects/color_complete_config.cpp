/*
 * Brings the celebration's tuning into usable ranges and answers questions about fades, palettes
 * and text keys. The Clamped methods work on copies and leave the authored values alone; nested
 * envelopes and glow shapes are clamped along with their owner. Values without a limit here pass
 * through unchanged.
 */
#include "puzzle/view/effects/color_complete_config.h"

#include "base/strings.h"

namespace purlwick {
namespace {

// Raises each value in place. `least` must have the same type as the values, hence 0 for counts
// and 0.f for lengths.
void AtLeast(auto least, auto&... values) { ((values = std::max(values, least)), ...); }

}  // namespace

// With the default times of 0.18, 0.34 and 0.34, the strength is a half at 0.09, full from 0.18 to
// 0.52 and a half again at 0.69. A fade-in of 0 is never divided by, as no elapsed time from 0 up
// is below it; a fade-out of 0 drops straight to 0.
float FadeEnvelope::StrengthAt(float elapsed) const {
  if (elapsed < fadeIn) return SmoothStep(0, 1, elapsed / fadeIn);
  if (elapsed < fadeIn + hold) return 1;
  return fadeOut > 0 ? SmoothStep(1, 0, (elapsed - fadeIn - hold) / fadeOut) : 0;
}

GlowShape GlowShape::Clamped() const {
  return {std::clamp(offset, -1.f, 1.f), Clamp01(inner), Clamp01(outer), std::clamp(power, 0.05f, 1.f)};
}

GlowBandTuning GlowBandTuning::Clamped() const {
  GlowBandTuning band = *this;
  band.width = std::clamp(width, 0.01f, 0.49f);
  band.blurStrength = Clamp01(blurStrength);
  band.edgeFadeRatio = std::clamp(edgeFadeRatio, 0.f, 0.5f);
  band.cornerRadius = std::clamp(cornerRadius, 0.f, 0.5f);
  band.cornerSegments = std::clamp(cornerSegments, 1, 8);
  band.pulseMinIntensity = Clamp01(pulseMinIntensity);
  AtLeast(0.1f, band.pulseFrequency);
  AtLeast(0.f, band.outerOffset, band.intensity);
  // An absent shape stays absent, which leaves the material's own values in force.
  if (glow) band.glow = glow->Clamped();
  return band;
}

SparkTuning SparkTuning::Clamped() const {
  SparkTuning s = *this;
  AtLeast(0.f, s.densityPerCell, s.minOut, s.spreadTangentRandom, s.sideJitter, s.drift, s.driftSpeed,
          s.spreadStaggerSeconds, s.twinkleSpeed, s.intensity);
  AtLeast(0.01f, s.glowSizeScale, s.coreSizeScale, s.spreadSeconds);
  AtLeast(0.001f, s.minSize);
  AtLeast(0, s.minCountPerEdge);
  // The upper bounds come after the lower ones have been raised. A minOut of -1 with a maxOut of
  // -2 ends as 0 and 0, so no range is upside down.
  AtLeast(s.minCountPerEdge, s.maxCountPerEdge);
  AtLeast(s.minOut, s.maxOut);
  AtLeast(s.minSize, s.maxSize);
  s.twinkleMin = Clamp01(twinkleMin);
  s.envelope = envelope.Clamped();
  return s;
}

CompleteTextTuning CompleteTextTuning::Clamped() const {
  CompleteTextTuning t = *this;
  AtLeast(0.f, t.scaleFrom, t.scaleTo, t.topExtraCells, t.rectMinWidth, t.rectWidthPadding, t.rectMinHeight);
  AtLeast(0.1f, t.fontSizeMin, t.fontSize);
  AtLeast(t.fontSizeMin, t.fontSizeMax);
  t.rectHeightRatio = std::clamp(rectHeightRatio, 0.05f, 1.f);
  t.outlineWidth = Clamp01(outlineWidth);
  t.envelope = envelope.Clamped();
  t.glow = glow.Clamped();
  // Blank text falls back to the struct's default wording.
  if (IsBlank(text)) t.text = CompleteTextTuning().text;
  return t;
}

std::vector<ColorCompleteColorPalette> ColorCompleteConfig::CreateDefaultPalettes() {
  using enum ElementColor;
  // The five codes fill the colour fields in the order of their declaration, so reordering those
  // fields would mix up the palettes. CompleteText stays empty, and a code that does not parse
  // becomes white.
  const auto palette = [](ElementColor color, auto... hex) {
    return ColorCompleteColorPalette{color, Color::Parse(hex).value_or(Color::White())...};
  };
  return {palette(Blue_08, "#f2f7ff", "#0015FF", "#1500E7", "#bdefff", "#006cff"),
          palette(LightBlue_05, "#f0feff", "#00c0ff", "#2671f9", "#b1fffe", "#009dde"),
          palette(Purple_03, "#f8f0ff", "#7208FF", "#6000FF", "#e6cbff", "#993ffe"),
          palette(Pink_06, "#fff0fb", "#FD1256", "#F80830", "#ffcdf6", "#e837bc"),
          palette(Red_01, "#fff0fb", "#FD1256", "#F80830", "#ffcdf6", "#e837bc"),
          palette(Orange_04, "#fff6f0", "#F80C00", "#F82C08", "#ffe6d5", "#f56f25"),
          palette(DarkGreen_07, "#f0fff0", "#00FF12", "#01A628", "#e2ffd5", "#0cbb08"),
          palette(Brown_09, "#f7f1ea", "#871816", "#5B1211", "#ede5d8", "#9a6b48"),
          palette(White_01, "#ffffff", "#baa2c2", "#877a93", "#ffffff", "#ae95b7"),
          palette(Yellow_02, "#fffde8", "#FFE508", "#9F8407", "#fffdd3", "#e5c514")};
}

std::string ColorCompleteConfig::ResolveCompleteTextKey(const ColorCompleteColorPalette& palette) {
  // Indexed by the enum's numeric value, so the order here must follow ElementColor.
  static constexpr const char* kKeys[kElementColorCount] = {
      "color_white",      "color_red",  "color_yellow", "color_purple",    "color_orange",
      "color_light_blue", "color_pink", "color_green",  "color_dark_blue", "color_brown"};
  const std::string own(Trim(palette.CompleteText));
  const auto index = static_cast<size_t>(palette.TargetColor);
  // The palette's own key wins, trimmed. A colour outside the table, including a negative one that
  // the cast made huge, gets the first key.
  return own.empty() ? kKeys[index < std::size(kKeys) ? index : 0] : own;
}

// The pointer leads into `palettes` and does not survive a change that moves the vector's
// elements.
const ColorCompleteColorPalette* ColorCompleteConfig::TryGetPalette(ElementColor color) const {
  const auto found = std::ranges::find(palettes, color, &ColorCompleteColorPalette::TargetColor);
  return found == palettes.end() ? nullptr : &*found;
}

}  // namespace purlwick
