// A text in the world. It is set in the node's rectangle, or around its position when that has no size.
#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace purlwick {

class WorldText : public Renderer {
 public:
  void Draw(DrawList& list) override;
  Rect LocalBounds() const override { return Layout().Bounds(); }

  // Replaces the term as well.
  void SetText(std::string value);
  // The term's text in the current language, or else `text`.
  std::string_view Text() const;
  const TextLayout& Layout() const;

  std::string text;
  std::string term;
  // Its font size is in local units here.
  TextStyle style{.fontSize = 0.5f, .minFontSize = 0.1f};

  static void Fields(auto&& field) {
    Renderer::Fields(field);
    field("text", &WorldText::text);
    field("term", &WorldText::term);
    field("style", &WorldText::style);
  }

 private:
  mutable TextLayout layout_;
};

}  // namespace purlwick
