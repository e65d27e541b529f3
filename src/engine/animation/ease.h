// The standard easing curves, shared by tweens and by the keys of every animation format.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace purlwick {

// After the first two they come in threes (in, out, in-out), which EaseValue relies on.
// clang-format off
enum class Ease : std::uint8_t {
  Linear, Step,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Frame times never add up exactly; this close to a moment is that moment.
inline constexpr double kTimeSlack = 1e-5;

// With this overshoot the Back curves pass their goal by a tenth.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The curve at `t`: exactly 0 up to t = 0 and exactly 1 from t = 1.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The ease spelt as its enumerator is.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace purlwick
