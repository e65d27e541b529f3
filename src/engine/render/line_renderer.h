// Lines: one through given points, and one that follows its node.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/stroke.h"

namespace purlwick {

// Width and colour change evenly along the line. Widths are in world units, whatever the node's scale.
class StrokeRenderer : public Renderer {
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  bool roundCaps = true;
  // Stretched along the line. Without one the line is plain.
  std::shared_ptr<Sprite> sprite;

  static void Fields(auto&& field) {
    Renderer::Fields(field);
    field("startWidth", &StrokeRenderer::startWidth);
    field("endWidth", &StrokeRenderer::endWidth);
    field("startColor", &StrokeRenderer::startColor);
    field("endColor", &StrokeRenderer::endColor);
    field("roundCaps", &StrokeRenderer::roundCaps);
    field("sprite", &StrokeRenderer::sprite);
  }

 protected:
  // Draws through world positions, filling in their widths and colours.
  void DrawThrough(DrawList& list, std::span<StrokePoint> path) const;
};

class LineRenderer : public StrokeRenderer {
 public:
  void Draw(DrawList& list) override;
  Rect LocalBounds() const override;

  std::vector<Vec2> points;
  bool useWorldSpace = true;

  static void Fields(auto&& field) {
    StrokeRenderer::Fields(field);
    field("points", &LineRenderer::points);
    field("useWorldSpace", &LineRenderer::useWorldSpace);
  }
};

// Starts at the node and ends where the node was `time` seconds ago.
class TrailRenderer : public StrokeRenderer {
 public:
  void Draw(DrawList& list) override;
  void Clear() { marks_.clear(); }

  float time = 0.3f;
  float minVertexDistance = 0.05f;
  bool emitting = true;

  static void Fields(auto&& field) {
    StrokeRenderer::Fields(field);
    field("time", &TrailRenderer::time);
    field("minVertexDistance", &TrailRenderer::minVertexDistance);
    field("emitting", &TrailRenderer::emitting);
  }

  void LateUpdate() override;
  void OnDisable() override { Clear(); }

 private:
  struct Mark {
    Vec2 position;
    double time;
  };

  std::vector<Mark> marks_;  // oldest first
};

}  // namespace purlwick
