// The line round a cat that is selected, or else pointed out by a hint.
#pragma once

#include <optional>

#include "engine/render/outline_renderer.h"

namespace purlwick {

class CatOutline : public OutlineRenderer {
 public:
  static constexpr Color LightHintOutlineColor = Color::FromBytes(255, 235, 4);
  static constexpr float FadeInDurationSeconds = 0.8f;

  // A selection fades in; a hint is there at once. With neither, or without a body, it is hidden.
  void Show(Renderer* body, std::optional<Color> selection, bool light_hint);
  void LateUpdate() override;

 private:
  std::optional<Color> selection_;
  std::optional<double> shown_since_;
};

}  // namespace purlwick
