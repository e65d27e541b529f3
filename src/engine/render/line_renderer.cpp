/*
 * Turns points into strokes whose width and colour blend from end to end. A line takes its points
 * as given, while a trail gathers marks behind its node in LateUpdate and lets them expire. Both
 * fill one shared scratch path with world positions, which DrawThrough completes and adds to the
 * draw list.
 */
#include "engine/render/line_renderer.h"

#include "base/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace purlwick {
namespace {

// Each call empties the same vector, so a path must be drawn before the next is asked for.
std::vector<StrokePoint>& EmptyPath() {
  static std::vector<StrokePoint> path;
  path.clear();
  return path;
}

}  // namespace

void StrokeRenderer::DrawThrough(DrawList& list, std::span<StrokePoint> path) const {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1].position, path[i].position);
  // Empty, single-point and coincident paths stop here, before the division by length.
  if (length <= 0) return;
  float travelled = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) travelled += Distance(path[i - 1].position, path[i].position);
    // Goes by distance, not index: with points at x = 0, 1 and 4, the middle one is a quarter of
    // the way along.
    path[i].width = Lerp(startWidth, endWidth, travelled / length);
    path[i].color = Lerp(startColor, endColor, travelled / length);
  }
  list.SetTransform(list.WorldToScreen());
  if (sprite) list.UseSprite(*sprite);
  AddStroke(list, path, roundCaps, sprite ? sprite->UvRect() : Rect{0, 0, 1, 1});
}

void LineRenderer::Draw(DrawList& list) {
  std::vector<StrokePoint>& path = EmptyPath();
  const Affine to_world = useWorldSpace ? Affine{} : GetNode().LocalToWorld();
  for (const Vec2 point : points) path.push_back({to_world.Apply(point)});
  DrawThrough(list, path);
}

Rect LineRenderer::LocalBounds() const {
  if (points.empty()) return {};
  const Affine& to_world = GetNode().LocalToWorld();
  const Vec2 width = Vec2{1, 1} * std::max(startWidth, endWidth);
  const auto dot = [&](Vec2 point) {
    return Rect::FromCenter(useWorldSpace ? point : to_world.Apply(point), width);
  };
  Rect bounds = dot(points[0]);
  for (const Vec2 point : points) bounds = bounds.Union(dot(point));
  // Gathered in world space, where widths are measured, and only then taken back to the node's
  // space.
  return to_world.Inverse().Bounds(bounds);
}

void TrailRenderer::LateUpdate() {
  // The oldest mark is kept until the next has expired too, so that the tail can slide between them.
  const double horizon = Time::Now() - time;
  while (marks_.size() > 1 && marks_[1].time <= horizon) marks_.erase(marks_.begin());
  if (marks_.size() == 1 && marks_[0].time <= horizon) marks_.clear();

  const Vec2 position = GetNode().Position();
  if (emitting && (marks_.empty() || Distance(marks_.back().position, position) >= minVertexDistance)) {
    marks_.push_back({position, Time::Now()});
  }
}

void TrailRenderer::Draw(DrawList& list) {
  if (marks_.empty()) return;
  std::vector<StrokePoint>& path = EmptyPath();
  if (emitting) path.push_back({GetNode().Position()});
  for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) path.push_back({mark->position});
  if (marks_.size() > 1 && marks_[1].time > marks_[0].time) {
    // With time 0.3 at 1.0 seconds, marks from 0.6 and 0.8 give (0.7 - 0.6) / 0.2 = 0.5, so the
    // tail lies halfway between them.
    const double expired = (Time::Now() - time - marks_[0].time) / (marks_[1].time - marks_[0].time);
    path.back().position = Lerp(marks_[0].position, marks_[1].position, static_cast<float>(expired));
  }
  DrawThrough(list, path);
}

}  // namespace purlwick
