/*
 * Turns progress through a tween or key into eased progress, and names into curves. Only the In
 * shape of each family is written out; EaseValue mirrors it for Out and joins two halves for
 * InOut. It finds family and direction by arithmetic on the enumerator, and ParseEase counts in
 * the same order, so Ease, Family and both name tables must change together.
 */
#include "engine/animation/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace purlwick {
namespace {

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
constexpr std::array<std::string_view, 10> kFamilyNames = {"Sine", "Quad", "Cubic", "Quart",   "Quint",
                                                           "Expo", "Circ", "Back",  "Elastic", "Bounce"};
constexpr std::array<std::string_view, 3> kDirectionNames = {"In", "Out", "InOut"};
constexpr int kFirstCurve = static_cast<int>(Ease::InSine);
constexpr float kHalfTurn = std::numbers::pi_v<float>;

// A dropped ball: four parabolas, each a quarter as high as the one before.
float Bounces(float t) {
  // Neighbouring arcs meet at height 1, where the ball touches the goal: at x = 1 the first and
  // the second both give 1.
  const float x = t * 2.75f;
  const auto arc = [x](float centre, float height) { return (x - centre) * (x - centre) + 1 - height; };
  if (x < 1) return arc(0, 1);
  if (x < 2) return arc(1.5f, 0.25f);
  if (x < 2.5f) return arc(2.25f, 0.0625f);
  return arc(2.625f, 0.015625f);
}

float EaseIn(Family family, float t, float overshoot) {
  switch (family) {
    case Family::Sine: return 1 - std::cos(t * kHalfTurn / 2);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return std::exp2(10 * (t - 1));
    case Family::Circ: return 1 - std::sqrt(1 - t * t);
    case Family::Back: return t * t * ((overshoot + 1) * t - overshoot);
    case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kHalfTurn / 0.3f);
    case Family::Bounce: return 1 - Bounces(1 - t);
  }
  return t;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  // Testing the end first lets Step reach 1. The test for 0 also hides that Expo's formula starts
  // at 2^-10 rather than 0.
  if (t >= 1) return 1;
  if (t <= 0 || ease == Ease::Step) return 0;
  if (ease == Ease::Linear) return t;

  // OutCubic is 9 and InSine is 2, so curve is 7: 7 / 3 picks Cubic and 7 % 3 picks Out.
  const int curve = static_cast<int>(ease) - kFirstCurve;
  const auto family = static_cast<Family>(curve / 3);
  if (curve % 3 == 0) return EaseIn(family, t, overshoot);
  if (curve % 3 == 1) return 1 - EaseIn(family, 1 - t, overshoot);
  // Each half is half as tall, so it needs more overshoot to pass the goal by as much.
  overshoot *= 1.525f;
  return t < 0.5f ? EaseIn(family, 2 * t, overshoot) / 2 : 1 - EaseIn(family, 2 - 2 * t, overshoot) / 2;
}

std::optional<Ease> ParseEase(std::string_view name) {
  if (name == "Linear") return Ease::Linear;
  if (name == "Step") return Ease::Step;
  int curve = kFirstCurve;
  for (std::string_view family : kFamilyNames) {
    for (std::string_view direction : kDirectionNames) {
      // "InOutSine" starts with "In" too, but "OutSine" is no family, so the search goes on to
      // InOut.
      if (name.starts_with(direction) && name.substr(direction.size()) == family) {
        return static_cast<Ease>(curve);
      }
      ++curve;
    }
  }
  return std::nullopt;
}

}  // namespace purlwick
