/*
 * Turns a list of points into one triangle strip of cross-sections, each with a solid core and a
 * clear rim on both sides. AddStroke drops points that nearly coincide, then walks the path from
 * the start cap through the corners to the end cap, and the Ribbon joins each rib to the one
 * before. Ribs must therefore arrive in order along the line, and Begin must come before the first
 * of them.
 */
#include "engine/render/stroke.h"

#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"

namespace purlwick {
namespace {

constexpr float kArcStep = kPi / 12;
constexpr int kCapSteps = 6;  // in a quarter turn
constexpr size_t kVerticesPerRib = 4;
// Checked before a rib is added, so the highest index is 59999, which fits the 16-bit indices.
constexpr size_t kMaxVertices = 60000;

Vec2 Turned(Vec2 direction, float radians) {
  return direction * std::cos(radians) + direction.Perpendicular() * std::sin(radians);
}

// Joins cross-sections ("ribs") into one strip, so that a see-through line never overlaps itself.
class Ribbon {
 public:
  void Begin(DrawList& list, const Rect& uv) {
    list_ = &list;
    uv_ = uv;
    // Half a pixel in the list's units, so the fade from solid to clear is one pixel wide and
    // centred on the true edge.
    fringe_ = 0.5f / list.PixelsPerUnit();
    vertices_.clear();
    indices_.clear();
  }

  // `left` and `right` lead from the point to the edges, in half widths.
  void AddRib(const StrokePoint& point, float along, Vec2 left, Vec2 right) {
    if (vertices_.size() >= kMaxVertices) Flush();
    const float inner = std::max(0.0f, point.width / 2 - fringe_);
    const float outer = point.width / 2 + fringe_;
    // A line thinner than a pixel is drawn fainter instead.
    const Color solid = point.color.WithAlpha(point.color.a * Clamp01(point.width / (2 * fringe_)));
    const Color clear = point.color.WithAlpha(0);
    const Vec2 left_uv{uv_.x + uv_.width * along, uv_.y};
    const Vec2 right_uv{left_uv.x, uv_.y + uv_.height};
    const size_t rib = vertices_.size();
    vertices_.insert(vertices_.end(), {{point.position + left * outer, left_uv, clear},
                                       {point.position + left * inner, left_uv, solid},
                                       {point.position + right * inner, right_uv, solid},
                                       {point.position + right * outer, right_uv, clear}});
    // Three quads, of two triangles each, join this rib to the previous one. For the second rib,
    // lane 0 gives 0, 1, 5 and 0, 5, 4. The first rib of a stroke has nothing to join.
    for (size_t lane = 0; rib > 0 && lane + 1 < kVerticesPerRib; ++lane) {
      const size_t now = rib + lane;
      const size_t before = now - kVerticesPerRib;
      for (const size_t index : {before, before + 1, now + 1, before, now + 1, now}) {
        indices_.push_back(static_cast<std::uint16_t>(index));
      }
    }
  }

  // Keeps the last rib, for the strip to go on from.
  void Flush() {
    list_->AddTriangles(vertices_, indices_);
    // The kept vertices become 0 to 3, so the next rib starts at 4 and joins them as usual. At
    // least one rib must have been added.
    vertices_.erase(vertices_.begin(), vertices_.end() - kVerticesPerRib);
    indices_.clear();
  }

 private:
  DrawList* list_ = nullptr;
  Rect uv_;
  float fringe_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<std::uint16_t> indices_;
};

// The rib `step` steps from the full width towards the tip, which lies in the direction `outward`.
void AddCapRib(Ribbon& ribbon, const StrokePoint& point, float along, Vec2 side, Vec2 outward, int step) {
  // Step 0 is the full width across the point. At the last step the angle is a quarter turn, so
  // both sides meet at the tip, half a width outward.
  const float angle = kPi / 2 * static_cast<float>(step) / kCapSteps;
  const Vec2 reach = outward * std::sin(angle);
  ribbon.AddRib(point, along, reach + side * std::cos(angle), reach - side * std::cos(angle));
}

// The outer edge sweeps an arc while the inner one waits where its two sides meet.
void AddCorner(Ribbon& ribbon, const StrokePoint& point, float along, Vec2 before, Vec2 after) {
  const Vec2 side = before.Normalized().Perpendicular();
  // Signed: positive turns towards `side`, which makes the left edge the inner one.
  const float turn = std::atan2(Cross(before, after), Dot(before, after));
  const float room = std::min(before.Length(), after.Length()) / std::max(point.width / 2, 1e-6f);
  // The inner edges meet at 1 / cos(turn / 2) half widths, 1.41 for a right angle. In a sharp turn
  // that would run past the shorter leg, so its length sets the limit: with legs of 10 half
  // widths, at most 10.05.
  const float mitre = std::min(1 / std::max(std::cos(turn / 2), 1e-3f), std::hypot(1.0f, room));
  const Vec2 inner = Turned(side, turn / 2) * mitre;
  // A right angle takes 6 steps and so 7 ribs; below 7.5 degrees there are none, and a single
  // mitred rib does.
  const int steps = static_cast<int>(std::round(std::abs(turn) / kArcStep));
  if (steps == 0) return ribbon.AddRib(point, along, inner, -inner);
  for (int step = 0; step <= steps; ++step) {
    const Vec2 outer = Turned(side, turn * static_cast<float>(step) / static_cast<float>(steps));
    turn > 0 ? ribbon.AddRib(point, along, inner, -outer) : ribbon.AddRib(point, along, outer, -inner);
  }
}

}  // namespace

void AddStroke(DrawList& list, std::span<const StrokePoint> points, bool round_caps, const Rect& uv) {
  // Both are kept between calls to reuse their memory, so two calls must not overlap.
  static Ribbon ribbon;
  static std::vector<StrokePoint> path;
  path.clear();
  float length = 0;
  for (const StrokePoint& point : points) {
    const float step = path.empty() ? 0 : Distance(path.back().position, point.position);
    // Every leg left has a length, so directions can be normalized and `length` is above zero once
    // there are two points. The distance is taken from the last kept point, so small steps add up
    // until one counts.
    if (!path.empty() && step < 1e-4f) continue;
    length += step;
    path.push_back(point);
  }
  // Written as a negation so that NaN is turned away as well as zero.
  if (path.size() < 2 || !(list.PixelsPerUnit() > 0)) return;

  const auto leg = [&](size_t i) { return path[i + 1].position - path[i].position; };
  const int cap_steps = round_caps ? kCapSteps : 0;
  ribbon.Begin(list, uv);
  const Vec2 first = leg(0).Normalized();
  // Runs from the tip back to the full width, so the strip begins at the far end of the cap.
  // Without round caps only step 0 is left, a flat end.
  for (int step = cap_steps; step >= 0; --step)
    AddCapRib(ribbon, path.front(), 0, first.Perpendicular(), -first, step);
  float travelled = 0;
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    travelled += leg(i - 1).Length();
    // With legs of 3 and 1 the corner lies at 3 / 4 = 0.75 along the texture.
    AddCorner(ribbon, path[i], travelled / length, leg(i - 1), leg(i));
  }
  const Vec2 last = leg(path.size() - 2).Normalized();
  for (int step = 0; step <= cap_steps; ++step)
    AddCapRib(ribbon, path.back(), 1, last.Perpendicular(), last, step);
  ribbon.Flush();
}

}  // namespace purlwick
