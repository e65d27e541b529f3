#include "engine/ui/label.h"

#include "engine/render/draw_list.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"

namespace purlwick {
namespace {

// The smallest em, in screen pixels, that is still read with ease in every shipped script (Thai's marks
// included). A window far wider than a phone shows the whole layout at its height, a unit of it covering
// barely a third of a pixel; a best fit that shrinks to a size in layout units alone then sets a text a
// few pixels high.
constexpr float kReadablePixels = 11;

// Apart from the label, since a press handler would keep taps from the button that a label sits on.
class LinkClicks : public Component, public PressHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override {
    Label* label = GetComponent<Label>();
    if (const auto link = label ? label->LinkAt(event.position) : std::nullopt) clicked.Emit(*link);
  }

  Signal<const std::string&> clicked;
};

}  // namespace

Label::Label() {
  raycastTarget = false;
  bestFit = true;
}

void Label::OnEnable() {
  language_changes_ = Localization::LanguageChanged().Connect([this] { UiLayout::MarkDirty(GetNode()); });
  UiLayout::MarkDirty(GetNode());
}

const std::string& Label::Text() const {
  if (!term_.empty() && text_revision_ != Localization::Revision()) {
    text_revision_ = Localization::Revision();
    text_ = Localization::Get(term_);
    if (!term_args_.empty()) text_ = FormatList(text_, term_args_);
  }
  return text_;
}

void Label::SetText(std::string_view text) {
  if (term_.empty() && text_ == text) return;
  text_ = text;
  term_.clear();
  UiLayout::MarkDirty(GetNode());
}

void Label::SetTermWith(std::string_view key, std::vector<FormatArg> args) {
  term_ = key;
  term_args_ = std::move(args);
  text_.clear();
  text_revision_.reset();
  // At once, so that a missing term is reported where it was asked for.
  Text();
  UiLayout::MarkDirty(GetNode());
}

TextStyle Label::Readable() const {
  TextStyle style = *this;
  const Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
  const float pixels_per_unit = canvas ? const_cast<Canvas*>(canvas)->ScaleFactor() : 0;
  if (!(pixels_per_unit > 0)) return style;
  const float smallest = kReadablePixels / pixels_per_unit;
  style.fontSize = std::max(style.fontSize, smallest);
  style.minFontSize = std::max(style.minFontSize, smallest);
  return style;
}

Vec2 Label::PreferredSize(float width) const {
  // Rounded up, so that a box of this size never wraps or shrinks the text by a rounding error.
  const Vec2 size = TextLayout::Measure(Text(), Readable(), wrap ? width : 0);
  return {std::ceil(size.x * 1.001f), std::ceil(size.y * 1.001f)};
}

LayoutSize Label::Measure(int axis) const {
  return {.preferred = axis ? PreferredHeight() : PreferredWidth()};
}

const TextLayout& Label::Layout() {
  layout_.Update(Text(), Readable(), GetNode().LocalRect());
  return layout_;
}

std::optional<std::string> Label::LinkAt(Vec2 screen) {
  return Layout().LinkAt(ScreenToLocalPoint(GetNode(), screen));
}

void Label::OnLinkClick(Owner owner, std::function<void(const std::string&)> handler) {
  raycastTarget = true;
  GetNode().GetOrAddComponent<LinkClicks>().clicked.Connect(owner, std::move(handler));
}

void Label::Draw(DrawList& list, Color tint) {
  if (Text().empty()) return;
  TextStyle style = static_cast<const TextStyle&>(*this);
  style.color = tint.WithAlpha(1);
  Layout().Draw(list, style, Color::White().WithAlpha(tint.a));
}

}  // namespace purlwick
