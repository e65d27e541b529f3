// One frame's triangles, in screen pixels (origin bottom left), grouped into as few batches as
// their overlaps allow. The engine owns it and refills it every frame; it knows nothing of GL and
// keeps its buffers, so a steady frame allocates nothing.
//
//   list.SetTransform(list.WorldToScreen() * node.LocalToWorld());
//   list.SetPaint({.blend = Blend::Additive});
//   list.AddSprite(sprite, rect, color);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace purlwick {

struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color color{1, 1, 1, 1};
};

enum class Fill : std::uint8_t {
  Textured,       // texture times colour
  Silhouette,     // the colour alone, in the shape of the texture
  Grey,           // the texture without its hue, times colour
  DistanceField,  // glyphs
  Echo,           // a silhouette of the parts that are at least half opaque
};

// How the triangles that follow are shaded. What it points to must last until the frame is drawn.
struct Paint {
  const Texture* texture = nullptr;  // none: the material's, or else plain white. Sprites bring their own.
  Blend blend = Blend::Alpha;        // a material's own blend wins, unless that is Alpha
  Fill fill = Fill::Textured;
  const Material* material = nullptr;
  const ShaderValues* values = nullptr;  // laid over the material's
};

// Turns a distance-field sample d into clamp(d * scale + outer) - clamp(d * scale + inner).
struct DistanceRamp {
  float scale = 0, outer = 0, inner = -1e4f;
};

class DrawList {
 public:
  void Begin(Vec2 screen_size, const Affine& world_to_screen);
  // Groups the triangles by batch. Nothing can be added afterwards.
  void End();

  Vec2 ScreenSize() const { return screen_size_; }
  const Affine& WorldToScreen() const { return world_to_screen_; }

  // From the coordinates of what follows to screen pixels.
  void SetTransform(const Affine& local_to_screen) { transform_ = local_to_screen; }
  const Affine& Transform() const { return transform_; }
  // How many screen pixels one local unit covers.
  float PixelsPerUnit() const;
  void SetPaint(const Paint& paint);
  const Paint& CurrentPaint() const { return paint_; }

  // Geometry in the paint's texture. Quads are four vertices each, in order around the edge.
  void AddQuads(std::span<const Vertex> vertices);
  void AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices);
  void AddRect(const Rect& rect, Color color);
  void AddGlyphs(std::span<const Vertex> quads, DistanceRamp ramp);

  // These make the sprite's page the paint's texture. A rectangle of negative size flips the sprite.
  void UseSprite(const Sprite& sprite);
  void AddSprite(const Sprite& sprite, const Rect& rect, Color color);
  // `units_per_pixel` is the local size of one sprite pixel. Borders shrink when the rectangle is too small.
  void AddSlicedSprite(const Sprite& sprite, const Rect& rect, float units_per_pixel, Color color,
                       bool fill_center = true);
  // As sliced, but the parts between the borders repeat from the bottom left instead of stretching.
  void AddTiledSprite(const Sprite& sprite, const Rect& rect, float units_per_pixel, Color color);

  // Clips to a rectangle of the screen, within the current one. Cheaper than a mask.
  void PushClip(const Rect& screen_rect);
  void PopClip();
  // Whether any of a local rectangle could show through the current clip.
  bool IsVisible(const Rect& local_rect) const;
  // Of something not drawn this frame only for where it is or how clear (outside the clip, or wholly
  // transparent): its texture, which a device keeps ready for when it shows.
  void NoteUnseen(const Texture* texture);
  std::span<const Texture* const> Unseen() const { return unseen_; }
  // Those of them noted above the batches that ShownBatches leaves out.
  std::span<const Texture* const> ShownUnseen() const {
    return std::span(unseen_).subspan(first_shown_unseen_);
  }

  // Stencil masks, which nest. What is added between BeginMask and EndMask is not shown: it is the
  // shape, wherever its texture is at least half opaque. Until PopMask, drawing shows only inside
  // the shape, or only outside it when `inverted`.
  void BeginMask(bool inverted = false);
  void EndMask();
  void PopMask();

  // While set, everything is drawn with Fill::Echo in this colour, moved by `offset` screen pixels.
  struct Echo {
    Color color;
    Vec2 offset;
  };
  void SetEcho(std::optional<Echo> echo) { echo_ = echo; }
  // While set, everything is drawn without its hue: textured fills as Fill::Grey, and every colour as the
  // grey of its brightness.
  void SetGrey(bool grey) { grey_ = grey; }
  bool IsGrey() const { return grey_; }

  // Ends every clip, mask, echo and grey, after a renderer that failed halfway.
  void ResetState();

  // What the device reads.
  struct DeviceVertex {
    Vec2 position;
    Vec2 uv;
    Rgba8 color;  // premultiplied; additive drawing has alpha 0, so it shares batches with the rest
    DistanceRamp ramp;
  };
  struct Box {
    float left, bottom, right, top;
    bool operator==(const Box&) const = default;
  };
  enum class StencilWrite : std::uint8_t { None, Increment, Decrement };
  struct State {
    const Texture* texture = nullptr;
    const Material* material = nullptr;  // only one that has a shader
    const ShaderValues* values = nullptr;
    Box region{0, 0, 1, 1};
    Box clip{};
    Fill fill = Fill::Textured;
    bool multiply = false;
    std::uint8_t stencil = 0;  // draws only where the stencil buffer holds this; 0 outside all masks
    StencilWrite stencil_write = StencilWrite::None;
  };
  struct Batch {
    State state;
    Box bounds;
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
  };
  std::span<const DeviceVertex> Vertices() const { return vertices_; }
  std::span<const std::uint32_t> Indices() const { return indices_; }
  std::span<const Batch> Batches() const { return batches_; }
  // The batches from the last that has an opaque quad over the whole screen, which hides those before it.
  std::span<const Batch> ShownBatches() const { return std::span(batches_).subspan(first_shown_); }

 private:
  // A run of `pending_indices_` and the batch it joined.
  struct Run {
    std::uint32_t batch, first, count;
  };
  struct Mask {
    bool inverted;
    Box bounds;
  };

  void Add(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, DistanceRamp ramp);
  // Whether the quad just added, unclipped within `bounds`, hides everything before it.
  bool Covers(std::span<const DeviceVertex> quad, const Box& bounds, const State& state) const;
  State CurrentState() const;
  std::uint32_t BatchFor(const State& state, const Box& bounds);
  void WriteStencil(Box box, StencilWrite write);

  Vec2 screen_size_;
  Affine world_to_screen_;
  Affine transform_;
  Paint paint_;
  Color tint_{1, 1, 1, 1};
  Box region_{0, 0, 1, 1};
  std::optional<Echo> echo_;
  bool grey_ = false;
  std::vector<Box> clips_;
  std::vector<Mask> masks_;
  std::uint8_t stencil_ = 0;
  StencilWrite stencil_write_ = StencilWrite::None;
  // Masks begun within another mask's shape have no effect, and their own shapes are discarded.
  int ignored_masks_ = 0;
  bool discarding_ = false;

  std::vector<DeviceVertex> vertices_;
  std::vector<std::uint32_t> pending_indices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Run> runs_;
  std::vector<Batch> batches_;
  std::uint32_t first_shown_ = 0;
  std::vector<const Texture*> unseen_;
  size_t first_shown_unseen_ = 0;
};

}  // namespace purlwick
