// The tuning of the celebration for a finished colour. It sits on the effect's template, which may
// overrule any of these values. Lengths are in cells unless they say otherwise.
#pragma once

#include <string>
#include <vector>

#include "base/signal.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

struct FadeEnvelope {
  // From 0 up to 1 and back.
  float StrengthAt(float elapsed) const;
  float Length() const { return fadeIn + hold + fadeOut; }
  FadeEnvelope Clamped() const {
    return {std::max(fadeIn, 0.f), std::max(hold, 0.f), std::max(fadeOut, 0.f)};
  }

  float fadeIn = 0.18f;
  float hold = 0.34f;
  float fadeOut = 0.34f;
  PURLWICK_FIELDS(FadeEnvelope, fadeIn, hold, fadeOut)
};

struct GlowShape {
  GlowShape Clamped() const;

  float offset = 0.4f;
  float inner = 0;
  float outer = 1;
  float power = 0.22f;
  PURLWICK_FIELDS(GlowShape, offset, inner, outer, power)
};

struct GlowBandTuning {
  GlowBandTuning Clamped() const;

  bool enabled = true;
  float width = 0.24f;
  float blurStrength = 0.35f;
  float edgeFadeRatio = 0.3f;
  float outerOffset = 0.2f;  // of its centre line from the cells, in world units
  float cornerRadius = 0.18f;
  int cornerSegments = 4;
  int sortingOrder = 1;
  bool pulseEnabled = true;
  float pulseFrequency = 2;
  float pulseMinIntensity = 0.55f;
  // Multiplies the element's colour, where no palette has fixed the band's.
  Color tint = Color::White();
  float intensity = 1;
  std::optional<GlowShape> glow;  // none: the material's
  PURLWICK_FIELDS(GlowBandTuning, enabled, width, blurStrength, edgeFadeRatio, outerOffset, cornerRadius,
                  cornerSegments, sortingOrder, pulseEnabled, pulseFrequency, pulseMinIntensity, tint,
                  intensity, glow)
};

// Where sparks start. They fly outward from either.
enum class E_SparkSpawnSide { Outside, Inside };

struct SparkTuning {
  SparkTuning Clamped() const;

  bool enabled = true;
  float densityPerCell = 1.35f;
  int minCountPerEdge = 1;
  int maxCountPerEdge = 12;
  float minOut = 0.12f;
  float maxOut = 0.55f;
  E_SparkSpawnSide spawnSide = E_SparkSpawnSide::Outside;
  float spreadTangentRandom = 0.55f;
  float sideJitter = 0.08f;
  float minSize = 0.035f;  // from the middle to the edge
  float maxSize = 0.085f;
  float glowSizeScale = 2.3f;
  float coreSizeScale = 0.72f;
  float drift = 0.08f;
  float driftSpeed = 0.8f;
  float spreadSeconds = 0.46f;
  float spreadStaggerSeconds = 0.18f;
  float twinkleSpeed = 2.4f;
  float twinkleMin = 0.35f;
  float intensity = 1.6f;
  int sortingOrder = 353;
  FadeEnvelope envelope{.fadeIn = 0.06f};
  PURLWICK_FIELDS(SparkTuning, enabled, densityPerCell, minCountPerEdge, maxCountPerEdge, minOut, maxOut,
                  spawnSide, spreadTangentRandom, sideJitter, minSize, maxSize, glowSizeScale, coreSizeScale,
                  drift, driftSpeed, spreadSeconds, spreadStaggerSeconds, twinkleSpeed, twinkleMin, intensity,
                  sortingOrder, envelope)
};

struct CompleteTextTuning {
  CompleteTextTuning Clamped() const;

  bool enabled = true;
  FadeEnvelope envelope;
  float scaleFrom = 0.82f;
  float scaleTo = 1;
  bool hollow = true;
  std::string text = "COLOR COMPLETE!";  // until a palette names its colour
  std::optional<Vec2> customPosition;
  float topExtraCells = 2;
  Vec2 positionOffset;
  // It comes down as far as it must to stay this share of the screen below the top, clear of the header.
  float headerClearance = 0.145f;
  bool bold = true;
  bool autoSize = true;
  // In tenths of a world unit.
  float fontSizeMin = 1;
  float fontSizeMax = 8;
  float fontSize = 8;
  // In hundredths of an em.
  float characterSpacing = 0;
  float lineSpacing = 0;
  float rectMinWidth = 3;
  float rectWidthPadding = 1;
  float rectMinHeight = 1;
  float rectHeightRatio = 0.28f;
  float outlineWidth = 0.2f;  // as a share of the furthest that an effect can reach
  bool glowEnabled = true;
  GlowShape glow;
  PURLWICK_FIELDS(CompleteTextTuning, enabled, envelope, scaleFrom, scaleTo, hollow, text, customPosition,
                  topExtraCells, positionOffset, headerClearance, bold, autoSize, fontSizeMin, fontSizeMax,
                  fontSize, characterSpacing, lineSpacing, rectMinWidth, rectWidthPadding, rectMinHeight,
                  rectHeightRatio, outlineWidth, glowEnabled, glow)
};

struct ColorCompleteColorPalette {
  ElementColor TargetColor{};
  Color FirstRing;   // also the sparks' cores
  Color SecondRing;  // also their glow
  Color ThirdRing;
  Color TextOutline;
  Color TextGlow;
  std::string CompleteText;  // the key of the colour's name; blank for the usual one
  PURLWICK_FIELDS(ColorCompleteColorPalette, TargetColor, FirstRing, SecondRing, ThirdRing, TextOutline,
                  TextGlow, CompleteText)
};

class ColorCompleteConfig : public Component {
 public:
  static std::vector<ColorCompleteColorPalette> CreateDefaultPalettes();
  static std::string ResolveCompleteTextKey(const ColorCompleteColorPalette& palette);
  // The first for that colour, or null.
  const ColorCompleteColorPalette* TryGetPalette(ElementColor color) const;

  GlowBandTuning primary{.intensity = 10, .glow = GlowShape{}};
  GlowBandTuning secondary{.width = 0.4f,
                           .blurStrength = 0.8f,
                           .edgeFadeRatio = 0.4f,
                           .outerOffset = 0.35f,
                           .cornerSegments = 8,
                           .sortingOrder = 0,
                           .pulseFrequency = 1.2f,
                           .pulseMinIntensity = 0.4f};
  GlowBandTuning tertiary{.width = 0.49f,
                          .blurStrength = 1,
                          .edgeFadeRatio = 0.45f,
                          .outerOffset = 0.35f,
                          .cornerSegments = 8,
                          .sortingOrder = -1,
                          .pulseFrequency = 1,
                          .pulseMinIntensity = 0.3f,
                          .intensity = 0.65f};
  FadeEnvelope bandEnvelope;
  SparkTuning sparks;
  CompleteTextTuning text;
  std::shared_ptr<Material> glowMaterial, sparkMaterial;
  ElementColor previewColor = ElementColor::White_01;
  std::vector<ColorCompleteColorPalette> palettes = CreateDefaultPalettes();
  PURLWICK_FIELDS(ColorCompleteConfig, primary, secondary, tertiary, bandEnvelope, sparks, text, glowMaterial,
                  sparkMaterial, previewColor, palettes)

  // For whoever edits it on a running board to raise.
  Signal<> Changed;
};

}  // namespace purlwick
