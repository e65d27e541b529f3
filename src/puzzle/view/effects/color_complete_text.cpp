/*
 * Shows the title as two texts in the same place: a hollow one behind for rim and glow, and the
 * letters in front. Configure, ApplyPalette and Rebuild just store what they are given and ask for
 * a redraw; ApplyPresentation then writes the whole style to both texts, so nothing lingers from
 * an earlier play. Forced values are looked at first wherever text, colour, hollowness or position
 * is resolved.
 */
#include "puzzle/view/effects/color_complete_text.h"

#include "engine/scene/camera.h"
#include "engine/scene/screen.h"
#include "engine/text/localization.h"

namespace purlwick {
namespace {

constexpr int kGlowSortingOrder = 355;
constexpr int kTextSortingOrder = 356;
constexpr float kUnitsPerPoint = 0.1f;
constexpr float kRimShade = 0.45f;
constexpr float kRimWidth = 0.05f;  // of the em

// Joined letters would run together under a glow.
bool IsArabic() {
  const std::string& language = Localization::CurrentLanguage();
  // The hyphen admits regional forms without taking in other codes that begin with the same
  // letters.
  return language == "ar" || language.starts_with("ar-");
}

}  // namespace

void ColorCompleteText::Configure(const CompleteTextTuning& tuning, Forced forced) {
  tuning_ = tuning.Clamped();
  forced_ = std::move(forced);
  // Redraws, so the tuning and forced values must be in place. The position and size still follow
  // the former tuning until the next Rebuild.
  SetTiming(tuning_.envelope, tuning_.enabled);
}

void ColorCompleteText::ApplyPalette(const ColorCompleteColorPalette& palette) {
  color_key_ = ColorCompleteConfig::ResolveCompleteTextKey(palette);
  glow_color_ = palette.TextGlow;
  SetTextOutlineColor(palette.TextOutline);
}

void ColorCompleteText::SetTextOutlineColor(Color color) {
  outline_color_ = color;
  Redraw();
}

void ColorCompleteText::Rebuild(const ColorCompleteOutline& outline) {
  // A floor without cells has no bounds, and the title keeps its last place.
  if (!outline.WorldBounds) return;
  const Rect board = GetNode().WorldToLocal().Bounds(*outline.WorldBounds);
  const float cell = outline.CellSize;
  // The bounds end at the cells' centres, so half a cell leads to the top edge. With cells of 1, a
  // top centre at 4 and 0.3 extra cells, the title sits at 4.8 before the offset.
  position_ =
      Vec2{board.Center().x, board.Max().y + cell * (0.5f + tuning_.topExtraCells)} + tuning_.positionOffset;
  // Five columns of size 1 span 4 between centres; a padding of 1 makes 5, and a minimum width of
  // 6 then wins.
  size_ = Max(Vec2{tuning_.rectMinWidth, tuning_.rectMinHeight} * cell,
              {board.width + tuning_.rectWidthPadding * cell, board.height * tuning_.rectHeightRatio});
  Redraw();
}

// Falls back step by step: without a colour key the tuned text, without a translation the key
// itself, and without a usable phrase the bare name.
std::string ColorCompleteText::ResolveCompleteTextValue() const {
  if (forced_.text) return *forced_.text;
  if (color_key_.empty()) return tuning_.text;
  const std::string* translated = Localization::Find(color_key_);
  const std::string& name = translated && !translated->empty() ? *translated : color_key_;
  const std::string* phrase = Localization::Find("color_clear");
  if (!phrase || phrase->empty()) return name;
  bool well_formed = false;
  const std::string text = FormatList(*phrase, std::array{FormatArg(name)}, &well_formed);
  return well_formed ? text : name;
}

WorldText& ColorCompleteText::Part(const char* name, int sorting_order) const {
  // Looked up by name and created once, so each redraw reuses the same child.
  Node* node = GetNode().Find(name);
  WorldText& text = (node ? *node : GetNode().CreateChild(name)).GetOrAddComponent<WorldText>();
  text.sortingOrder = sorting_order;
  return text;
}

Vec2 ColorCompleteText::ResolveTextLocalPosition() const {
  if (forced_.local_position) return *forced_.local_position;
  if (tuning_.customPosition) return *tuning_.customPosition;
  if (!Camera::Main()) return position_;
  const Vec2 highest{0, Screen::SafeArea().Max().y - tuning_.headerClearance * Screen::Size().y};
  // Keeps the title below the header on a tall board. On a screen 2000 high whose safe area ends
  // at 1900, a clearance of 0.1 puts the limit at 1700. A forced or custom position has returned
  // above and is not limited.
  return {position_.x, std::min(position_.y, GetNode().InverseTransformPoint(ScreenToWorldPoint(highest)).y)};
}

TextStyle ColorCompleteText::BaseStyle() const {
  const bool hollow = forced_.hollow.value_or(tuning_.hollow);
  // One line, made smaller when it must: a second line would hang over the board's top row.
  return {.fontSize = (tuning_.autoSize ? tuning_.fontSizeMax : tuning_.fontSize) * kUnitsPerPoint,
          .bold = tuning_.bold,
          .wrap = false,
          .bestFit = tuning_.autoSize,
          .minFontSize = tuning_.fontSizeMin * kUnitsPerPoint,
          .lineSpacing = 1 + tuning_.lineSpacing / 100,
          .letterSpacing = tuning_.characterSpacing / 100,
          .color = hollow ? Color::White() : forced_.color.value_or(PlayingColor()),
          .hollow = hollow};
}

void ColorCompleteText::ApplyPresentation(float strength) {
  WorldText& glow = Part("ColorCompleteTextGlow", kGlowSortingOrder);
  WorldText& text = Part("ColorCompleteText", kTextSortingOrder);
  const bool glowing = tuning_.glowEnabled && !IsArabic();
  glow.SetEnabled(strength > 0 && glowing);
  text.SetEnabled(strength > 0);
  if (strength <= 0) return;

  for (WorldText* part : {&glow, &text}) {
    part->SetText(ResolveCompleteTextValue());
    part->style = BaseStyle();
    part->style.color.a *= strength;
    Node& node = part->GetNode();
    node.SetSize(size_);
    node.SetLocalPosition(ResolveTextLocalPosition());
    // The scale follows the strength, so from 0.8 to 1 it is 0.9 at half strength, and it goes
    // back as the title fades.
    node.SetLocalScale(SmoothStep(tuning_.scaleFrom, tuning_.scaleTo, strength));
  }
  // A hollow face is filled by the glow behind it; without one it would be a pale outline alone.
  if (text.style.hollow && !glowing) {
    text.style.hollow = false;
    // Takes over the alpha already multiplied by the strength, so the filled letters fade alike.
    text.style.color = glow_color_.WithAlpha(text.style.color.a);
  }
  text.style.outlineColor = outline_color_;
  text.style.outlineWidth = tuning_.outlineWidth * TextStyle::kMaxReach;

  // The offset moves the glow's solid core outward, and it fades over what is left of the reach.
  const float core = 0.5f * tuning_.glow.offset * TextStyle::kMaxReach;
  glow.style.hollow = true;
  glow.style.dilate = core;
  glow.style.glowColor = glow_color_;
  // A rim in the colour's own deep shade, round the pale outline, sets the title off from a glow and a
  // backdrop of its colour.
  glow.style.outlineColor = (glow_color_ * kRimShade).WithAlpha(1);
  // Dilation has already moved the glow's edge out by core, so that much is taken off. With an
  // outline of 0.1 and a core of 0.04 the rim is 0.11 wide and ends at 0.15, which is 0.05 beyond
  // the letters' outline.
  glow.style.outlineWidth = text.style.outlineWidth + kRimWidth - core;
  // An offset of 0.4 makes the core 0.2 of the reach and leaves 0.8, of which an outer value of
  // 0.5 uses half. A negative core counts as 0 here.
  glow.style.glowWidth = tuning_.glow.outer * (TextStyle::kMaxReach - std::max(core, 0.f));
}

}  // namespace purlwick
