// A text in its node's rectangle: literal, or a term that follows the language. It is also its own
// TextStyle (label.fontSize = 60), and by default shrinks to fit and lets the pointer through.
//
//   label.SetTerm("level_title", level);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/signal.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace purlwick {

class Label : public Graphic, public TextStyle, public LayoutSource {
 public:
  Label();

  // The letters' colour. Its alpha fades outline and shadow too.
  using Graphic::color;

  const std::string& Text() const;
  // Shows the text as it is, and forgets the term.
  void SetText(std::string_view text);
  void SetTerm(std::string_view key, const auto&... args) { SetTermWith(key, {FormatArg(args)...}); }

  // At the full font size: on one line, and wrapped to a width.
  float PreferredWidth() const { return PreferredSize(0).x; }
  float PreferredHeight() const { return PreferredSize(GetNode().Size().x).y; }
  Vec2 PreferredSize(float width) const;
  // The text as it is set now, in the node's space.
  const TextLayout& Layout();

  // The id of the <link=id> under a point of the screen.
  std::optional<std::string> LinkAt(Vec2 screen);
  // Makes the label a raycast target and reports taps on its links.
  void OnLinkClick(Owner owner, std::function<void(const std::string& id)> handler);

  void Draw(DrawList& list, Color tint) override;
  LayoutSize Measure(int axis) const override;

  static void Fields(auto&& field) {
    Graphic::Fields(field);
    TextStyle::Fields([&](std::string_view name, auto member) {
      if (name != "color") field(name, member);
    });
    field("text", &Label::text_);
    field("term", &Label::term_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override { language_changes_.Disconnect(); }

 private:
  void SetTermWith(std::string_view key, std::vector<FormatArg> args);
  // This style, never set or shrunk below a size that reads on the screen it is drawn on.
  TextStyle Readable() const;

  std::string term_;
  std::vector<FormatArg> term_args_;
  // With a term, the text is worked out when it is asked for.
  mutable std::string text_;
  mutable std::optional<unsigned> text_revision_;
  TextLayout layout_;
  Connection language_changes_;
};

}  // namespace purlwick
