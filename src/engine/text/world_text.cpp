/*
 * Draws a text through a layout that is refreshed on every request, so that drawing and bounds
 * both follow the current term, style and node rectangle.
 */
#include "engine/text/world_text.h"

#include "engine/scene/node.h"
#include "engine/text/localization.h"

namespace purlwick {

void WorldText::Draw(DrawList& list) { Layout().Draw(list, style); }

void WorldText::SetText(std::string value) {
  text = std::move(value);
  // A term left in place would win over the new text in Text().
  term.clear();
}

std::string_view WorldText::Text() const {
  if (term.empty()) return text;
  if (const std::string* translated = Localization::Find(term)) return *translated;
  Localization::TermMissing().Emit(term);
  return term;
}

const TextLayout& WorldText::Layout() const {
  layout_.Update(Text(), style, GetNode().LocalRect());
  return layout_;
}

}  // namespace purlwick
