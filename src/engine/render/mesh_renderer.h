// Draws triangles that code fills in, and may refill every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace purlwick {

// In the node's space. Holds at most 65,536 vertices.
struct Mesh {
  // Keeps the buffers.
  void Clear();
  void AddTriangle(int a, int b, int c);
  // The corners go in order around the edge.
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;
};

class MeshRenderer : public Renderer {
 public:
  void Draw(DrawList& list) override;
  Rect LocalBounds() const override;

  Mesh mesh;
  // None: the material's.
  std::shared_ptr<Texture> texture;

  static void Fields(auto&& field) {
    Renderer::Fields(field);
    field("texture", &MeshRenderer::texture);
  }
};

}  // namespace purlwick
