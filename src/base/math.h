// The plain values of a flat world: points, cells, rectangles, colours and transforms.
#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace purlwick {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

constexpr float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

template <class T>
constexpr T LerpUnclamped(T a, T b, float t) {
  return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float InverseLerp(float a, float b, float value) {
  return a == b ? 0 : Clamp01((value - a) / (b - a));
}
constexpr float SmoothStep(float a, float b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t * t * (3 - 2 * t);
}
// Wraps into [0, length).
inline float Repeat(float value, float length) { return value - std::floor(value / length) * length; }
inline bool Approximately(float a, float b) {
  return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-30f);
}

// To a number of decimal places.
double RoundHalfEven(double value, int places = 0);
// These saturate, and give 0 for NaN.
int TruncateToInt(double value);
inline int RoundToInt(double value) { return TruncateToInt(RoundHalfEven(value)); }
inline int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

struct Int2 {
  int x = 0;
  int y = 0;

  constexpr auto operator<=>(const Int2&) const = default;
  constexpr Int2 operator-() const { return {-x, -y}; }
  constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
  constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
  constexpr Int2 operator*(int k) const { return {x * k, y * k}; }
  constexpr Int2& operator+=(Int2 o) { return *this = *this + o; }
  constexpr Int2& operator-=(Int2 o) { return *this = *this - o; }
  // "(3, 4)"
  std::string ToString() const;
};

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr bool operator==(const Vec2&) const = default;
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
  constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
  friend constexpr Vec2 operator*(float k, Vec2 v) { return v * k; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr Vec2& operator*=(float k) { return *this = *this * k; }
  // Axis 0 is x and axis 1 is y.
  constexpr float& operator[](int axis) { return axis ? y : x; }
  constexpr float operator[](int axis) const { return axis ? y : x; }

  constexpr float SquaredLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SquaredLength()); }
  // Zero for a vector too short to have a direction.
  Vec2 Normalized() const { return Length() > 1e-5f ? *this / Length() : Vec2{}; }
  // A quarter turn anticlockwise.
  constexpr Vec2 Perpendicular() const { return {-y, x}; }
  // "(3.00, 4.00)"
  std::string ToString() const;
};

constexpr Vec2 ToVec2(Int2 cell) { return {static_cast<float>(cell.x), static_cast<float>(cell.y)}; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
constexpr Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
constexpr Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr Vec2 QuadraticBezier(Vec2 from, Vec2 control, Vec2 to, float t) {
  return LerpUnclamped(LerpUnclamped(from, control, t), LerpUnclamped(control, to, t), t);
}

// (x, y) is the corner with the smallest coordinates.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  }

  constexpr bool operator==(const Rect&) const = default;
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr Rect Union(const Rect& o) const {
    return FromMinMax(purlwick::Min(Min(), o.Min()), purlwick::Max(Max(), o.Max()));
  }
  constexpr Rect Intersection(const Rect& o) const {
    const Vec2 min = purlwick::Max(Min(), o.Min());
    return FromMinMax(min, purlwick::Max(min, purlwick::Min(Max(), o.Max())));
  }
  std::string ToString() const;
};

// Straight (not premultiplied) components from 0 to 1; white by default.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {}; }
  static constexpr Color Black() { return {0, 0, 0}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  // "#RGB", "#RRGGBB" or "#RRGGBBAA".
  static std::optional<Color> Parse(std::string_view text);

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // "#RRGGBBAA"
  std::string ToString() const;
};

constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Maps a point p to xAxis * p.x + yAxis * p.y + origin.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin;

  // Scales, turns anticlockwise, then moves.
  static Affine Trs(Vec2 position, float degrees = 0, Vec2 scale = {1, 1}) {
    const Vec2 turn =
        degrees == 0 ? Vec2{1, 0} : Vec2{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
    return {turn * scale.x, turn.Perpendicular() * scale.y, position};
  }

  constexpr bool operator==(const Affine&) const = default;
  constexpr Vec2 ApplyToVector(Vec2 v) const {
    return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y};
  }
  constexpr Vec2 Apply(Vec2 p) const {
    return {xAxis.x * p.x + yAxis.x * p.y + origin.x, xAxis.y * p.x + yAxis.y * p.y + origin.y};
  }
  // The smallest upright rectangle around the mapped one.
  Rect Bounds(const Rect& rect) const;
  // First `inner`, then this.
  constexpr Affine operator*(const Affine& inner) const {
    return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
  }
  // A transform that collapses the plane has no inverse; this then maps everything to zero.
  Affine Inverse() const;
};

}  // namespace purlwick

template <>
struct std::hash<purlwick::Int2> {
  size_t operator()(purlwick::Int2 cell) const {
    return static_cast<size_t>(static_cast<uint32_t>(cell.x)) * 0x9E3779B1u ^ static_cast<uint32_t>(cell.y);
  }
};
