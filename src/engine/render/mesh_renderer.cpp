/*
 * Gathers triangles as 16-bit indices into a vertex list, then hands both to the draw list under
 * the current paint with its texture replaced. AddTriangle checks only that an index fits 16 bits;
 * whether its vertex exists is checked in Draw, so indices may be added before their vertices.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <stdexcept>

namespace purlwick {

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

void Mesh::AddTriangle(int a, int b, int c) {
  if (std::min({a, b, c}) < 0 || std::max({a, b, c}) > UINT16_MAX)
    throw std::out_of_range("mesh index out of range");
  for (const int index : {a, b, c}) indices.push_back(static_cast<std::uint16_t>(index));
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

void MeshRenderer::Draw(DrawList& list) {
  // The maximum below needs a non-empty range.
  if (mesh.indices.empty()) return;
  if (std::ranges::max(mesh.indices) >= mesh.vertices.size())
    throw std::out_of_range("mesh index out of range");
  Paint paint = list.CurrentPaint();
  paint.texture = texture.get();
  list.SetPaint(paint);
  list.AddTriangles(mesh.vertices, mesh.indices);
}

Rect MeshRenderer::LocalBounds() const {
  if (mesh.vertices.empty()) return {};
  // Seeded from a vertex, so the result never rests on how Union treats a default Rect.
  Rect bounds = Rect::FromCenter(mesh.vertices[0].position, {});
  for (const Vertex& vertex : mesh.vertices) bounds = bounds.Union(Rect::FromCenter(vertex.position, {}));
  return bounds;
}

}  // namespace purlwick
