/*
 * Show chooses what is outlined, and LateUpdate recomputes the colour from the time since it
 * appeared.
 */
#include "puzzle/view/elements/cat_outline.h"

#include "base/time.h"

namespace purlwick {

void CatOutline::Show(Renderer* body, std::optional<Color> selection, bool light_hint) {
  const bool shown = body && (selection || light_hint);
  source = body;
  selection_ = selection;
  // Kept while shown, so showing it again does not restart the fade: 0.4 s in, a selection has
  // half its alpha.
  shown_since_ = shown ? std::optional(shown_since_.value_or(Time::Now())) : std::nullopt;
  GetNode().SetActive(shown);
  LateUpdate();
}

void CatOutline::LateUpdate() {
  if (!shown_since_) return;
  const float faded_in = Clamp01(static_cast<float>(Time::Now() - *shown_since_) / FadeInDurationSeconds);
  color = selection_ ? selection_->WithAlpha(selection_->a * faded_in) : LightHintOutlineColor;
}

}  // namespace purlwick
