#include "base/math.h"

#include <charconv>
#include <limits>

#include "base/format.h"

namespace purlwick {

double RoundHalfEven(double value, int places) {
  const double scale = places == 0 ? 1 : std::pow(10.0, places);
  return std::nearbyint(value * scale) / scale;
}

int TruncateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

std::string Int2::ToString() const { return Format("({0}, {1})", x, y); }

std::string Vec2::ToString() const { return Format("({0:F2}, {1:F2})", x, y); }

std::string Rect::ToString() const {
  return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height);
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  std::string hex(text.substr(1));
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() == 6) hex += "FF";
  uint32_t bits = 0;
  const char* end = hex.data() + hex.size();
  if (hex.size() != 8 || std::from_chars(hex.data(), end, bits, 16).ptr != end) return std::nullopt;
  return FromBytes(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

std::string Color::ToString() const {
  const auto byte = [](float value) { return RoundToInt(Clamp01(value) * 255); };
  return Format("#{0:X2}{1:X2}{2:X2}{3:X2}", byte(r), byte(g), byte(b), byte(a));
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 corner = Apply(rect.Min());
  const Vec2 across = xAxis * rect.width, up = yAxis * rect.height;
  return Rect::FromMinMax(corner + Min(across, {}) + Min(up, {}), corner + Max(across, {}) + Max(up, {}));
}

Affine Affine::Inverse() const {
  const float determinant = Cross(xAxis, yAxis);
  if (determinant == 0) return {{}, {}, {}};
  Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
  inverse.origin = -inverse.ApplyToVector(origin);
  return inverse;
}

}  // namespace purlwick
