#include "engine/ui/label.h"

#include "engine/render/draw_list.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"

namespace purlwick {
namespace {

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

Vec2 Label::PreferredSize(float width) const {
  // Rounded up, so that a box of this size never wraps or shrinks the text by a rounding error.
  const Vec2 size = TextLayout::Measure(Text(), *this, wrap ? width : 0);
  return {std::ceil(size.x * 1.001f), std::ceil(size.y * 1.001f)};
}

LayoutSize Label::Measure(int axis) const {
  return {.preferred = axis ? PreferredHeight() : PreferredWidth()};
}

const TextLayout& Label::Layout() {
  layout_.Update(Text(), *this, GetNode().LocalRect());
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
