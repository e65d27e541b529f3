/*
 * Collects a frame's geometry as screen-space vertices and sorts it into batches of equal state.
 * The Add functions end in Add, which transforms and shades vertices, drops what cannot show, and
 * lets BatchFor choose a batch; End then lays each batch's indices side by side. Paint, transform,
 * clip, echo, grey and mask level are shared state that applies to whatever is added next. Masks
 * are drawn as ordinary geometry that writes the stencil, so they pass through the same path.
 * Begin must come first, since it puts the screen at the bottom of the clip stack.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace purlwick {
namespace {

using Box = DrawList::Box;

// How many batches back a triangle may move to find its own kind.
constexpr size_t kBatchLookBack = 32;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The inverted infinities make this the neutral start for Union: joined with any box it gives that
// box. It overlaps nothing.
constexpr Box kEmptyBox{kInfinity, kInfinity, -kInfinity, -kInfinity};

bool Overlap(const Box& a, const Box& b) {
  // Strict comparisons, so boxes that merely share an edge do not overlap and neighbouring tiles
  // can still be batched together.
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
          std::max(a.top, b.top)};
}

Box Intersection(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
          std::min(a.top, b.top)};
}

Box PointBox(Vec2 point) { return {point.x, point.y, point.x, point.y}; }

// Compares contents when the pointers differ, so separate but equal sets of values can share a
// batch.
bool SameValues(const ShaderValues* a, const ShaderValues* b) { return a == b || (a && b && *a == *b); }

bool SameState(const DrawList::State& a, const DrawList::State& b) {
  // Region and values matter only to a material's shader, so without a material they must not
  // split a batch.
  return a.texture == b.texture && a.fill == b.fill && a.material == b.material && a.multiply == b.multiply &&
         a.stencil == b.stencil && a.stencil_write == b.stencil_write && a.clip == b.clip &&
         (!a.material || (a.region == b.region && SameValues(a.values, b.values)));
}

Blend BlendOf(const Paint& paint) {
  return paint.material && paint.material->blend != Blend::Alpha ? paint.material->blend : paint.blend;
}

// The grey of a colour's brightness, as Fill::Grey gives a texture's.
Color Greyed(Color color) {
  const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  return {light, light, light, color.a};
}

Rgba8 Premultiplied(Color color, bool additive) {
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  const auto byte = [](float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
  };
  // The clamp comes after the multiplication, so a red of 2 at alpha 0.5 still gives 255. The
  // colour (1, 0.5, 0) at alpha 0.5 becomes (128, 64, 0) with alpha 128, or alpha 0 when additive.
  return {byte(color.r * alpha), byte(color.g * alpha), byte(color.b * alpha), byte(additive ? 0 : alpha)};
}

}  // namespace

void DrawList::Begin(Vec2 screen_size, const Affine& world_to_screen) {
  screen_size_ = screen_size;
  world_to_screen_ = transform_ = world_to_screen;
  SetPaint({});
  echo_.reset();
  grey_ = false;
  clips_.assign(1, {0, 0, screen_size.x, screen_size.y});
  masks_.clear();
  stencil_ = 0;
  stencil_write_ = StencilWrite::None;
  vertices_.clear();
  pending_indices_.clear();
  runs_.clear();
  batches_.clear();
  first_shown_ = 0;
  unseen_.clear();
  first_shown_unseen_ = 0;
}

// A counting sort in two passes. The first turns the counts into start positions and zeroes them;
// the second uses each count as a write cursor until it is whole again. With runs of 6 indices for
// batch 0, 6 for batch 1 and 6 for batch 0, the batches start at 0 and 12, and the third run lands
// at 6. Within a batch the order of adding is kept.
void DrawList::End() {
  std::uint32_t next = 0;
  for (Batch& batch : batches_) {
    batch.first_index = next;
    next += std::exchange(batch.index_count, 0);
  }
  indices_.resize(next);
  for (const Run& run : runs_) {
    Batch& batch = batches_[run.batch];
    std::copy_n(&pending_indices_[run.first], run.count, &indices_[batch.first_index + batch.index_count]);
    batch.index_count += run.count;
  }
}

float DrawList::PixelsPerUnit() const {
  // The square root of the area scale: axes stretched by 2 and 8 give 4. The absolute value lets
  // mirrored transforms through.
  return std::sqrt(std::abs(Cross(transform_.xAxis, transform_.yAxis)));
}

void DrawList::SetPaint(const Paint& paint) {
  static const ShaderProperty kColor("_Color");
  paint_ = paint;
  // Resets the region, so UseSprite has to come after SetPaint.
  region_ = {0, 0, 1, 1};
  tint_ = {1, 1, 1, 1};
  if (paint.material) tint_ = paint.material->values.GetColor(kColor, tint_);
  if (paint.values) tint_ = paint.values->GetColor(kColor, tint_);
}

void DrawList::UseSprite(const Sprite& sprite) {
  paint_.texture = sprite.texture.get();
  const Vec2 low = sprite.UvAt({0, 1});
  const Vec2 high = sprite.UvAt({1, 0});
  region_ = {low.x, low.y, high.x, high.y};
}

void DrawList::AddQuads(std::span<const Vertex> vertices) { Add(vertices, {}, {}); }

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices) {
  // Add takes missing indices to mean quads, so an empty list must not reach it.
  if (!indices.empty()) Add(vertices, indices, {});
}

void DrawList::AddGlyphs(std::span<const Vertex> quads, DistanceRamp ramp) { Add(quads, {}, ramp); }

void DrawList::AddRect(const Rect& rect, Color color) {
  const float right = rect.x + rect.width;
  const float top = rect.y + rect.height;
  const Vertex quad[] = {{{rect.x, rect.y}, {0, 1}, color},
                         {{right, rect.y}, {1, 1}, color},
                         {{right, top}, {1, 0}, color},
                         {{rect.x, top}, {0, 0}, color}};
  AddQuads(quad);
}

// Without indices, the vertices are quads.
void DrawList::Add(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                   DistanceRamp ramp) {
  // discarding_ is set during the shape of a mask begun inside another's shape.
  if (vertices.empty() || discarding_) return;
  const bool is_mask = stencil_write_ != StencilWrite::None;
  const bool additive = BlendOf(paint_) == Blend::Additive && !echo_;
  const Vec2 offset = echo_ ? echo_->offset : Vec2{};
  const auto shade = [&](Color color) {
    if (!echo_) return Premultiplied(grey_ ? Greyed(color * tint_) : color * tint_, additive);
    // The echo takes only alpha from the vertex, without the tint: 0.75 gives half the echo's own
    // alpha, and 0.5 or less gives none.
    return Premultiplied(echo_->color.WithAlpha(echo_->color.a * Clamp01(color.a * 2 - 1)), false);
  };

  // Marks where this call's vertices start: indices are shifted by it, and rejected geometry is
  // cut back to it.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  Box bounds = kEmptyBox;
  Color last_color = vertices[0].color;
  Rgba8 packed = shade(last_color);
  // A mask's shape counts whatever its colour. Additive colours pack with alpha 0, so all four
  // bytes are compared, not alpha alone.
  bool shows = is_mask || packed != Rgba8{0, 0, 0, 0};
  for (const Vertex& vertex : vertices) {
    if (!(vertex.color == last_color)) {
      packed = shade(last_color = vertex.color);
      shows = shows || packed != Rgba8{0, 0, 0, 0};
    }
    const Vec2 position = transform_.Apply(vertex.position) + offset;
    bounds = Union(bounds, PointBox(position));
    vertices_.push_back({position, vertex.uv, packed, ramp});
  }
  if (!shows || !Overlap(bounds, clips_.back())) {
    vertices_.resize(base);
    if (!is_mask) NoteUnseen(CurrentState().texture);
    return;
  }
  // Covers compares vertices with the edges of this box. Clipping would move the edges of a quad
  // larger than the screen away from its corners.
  const Box unclipped = bounds;
  bounds = Intersection(bounds, clips_.back());
  // Gathers the area the shape touches, so that PopMask need only undo the stencil there.
  if (is_mask) masks_.back().bounds = Union(masks_.back().bounds, bounds);

  const auto first = static_cast<std::uint32_t>(pending_indices_.size());
  for (const std::uint16_t index : indices) pending_indices_.push_back(base + index);
  if (indices.empty()) {
    // Vertices 4 to 7 become triangles 4, 5, 6 and 4, 6, 7. Leftover vertices short of a quad get
    // no indices.
    for (std::uint32_t quad = base; quad + 4 <= vertices_.size(); quad += 4) {
      pending_indices_.insert(pending_indices_.end(), {quad, quad + 1, quad + 2, quad, quad + 2, quad + 3});
    }
  }
  const auto count = static_cast<std::uint32_t>(pending_indices_.size()) - first;
  const State state = CurrentState();
  const std::uint32_t batch = BatchFor(state, bounds);
  if (indices.empty() && vertices.size() == 4 && !echo_ &&
      Covers(std::span(vertices_).subspan(base), unclipped, state)) {
    first_shown_ = batch;
    first_shown_unseen_ = unseen_.size();
  }
  batches_[batch].index_count += count;
  // Nothing is appended to pending_indices_ between two accepted additions, so consecutive ones in
  // the same batch are contiguous and can extend one run.
  if (!runs_.empty() && runs_.back().batch == batch) {
    runs_.back().count += count;
  } else {
    runs_.push_back({batch, first, count});
  }
}

// A rectangle over the whole screen, unclipped and unmasked, of opaque pixels drawn as they are. Nothing
// added later moves into a batch before it, as it overlaps everything.
bool DrawList::Covers(std::span<const DeviceVertex> quad, const Box& bounds, const State& state) const {
  // On a screen 800 wide the outer pixel centres lie at 0.5 and 799.5, so edges at 0.25 and
  // 799.75, the most the slack below allows, still draw both.
  const Box screen{0, 0, screen_size_.x, screen_size_.y};
  if (state.stencil != 0 || state.stencil_write != StencilWrite::None || state.material || state.multiply ||
      state.fill != Fill::Textured || !(clips_.back() == screen)) {
    return false;
  }
  // Every pixel's centre, which is what decides whether a pixel is drawn.
  if (bounds.left > 0.25f || bounds.bottom > 0.25f || bounds.right < screen.right - 0.25f ||
      bounds.top < screen.top - 0.25f) {
    return false;
  }
  Vec2 low = quad[0].uv, high = quad[0].uv;
  for (const DeviceVertex& vertex : quad) {
    // Every vertex must sit on a corner of the bounds, which rules out a rotated quad whose box
    // fills the screen while its corners do not. Additive quads fail on their alpha of 0.
    if (vertex.color.a != 255 || (vertex.position.x != bounds.left && vertex.position.x != bounds.right) ||
        (vertex.position.y != bounds.bottom && vertex.position.y != bounds.top)) {
      return false;
    }
    low = Min(low, vertex.uv);
    high = Max(high, vertex.uv);
  }
  return state.texture->IsOpaqueWithin(low, high);
}

DrawList::State DrawList::CurrentState() const {
  State state{.texture = paint_.texture,
              .clip = clips_.back(),
              .fill = paint_.fill,
              .stencil = stencil_,
              .stencil_write = stencil_write_};
  const Material* material = paint_.material;
  if (!state.texture)
    state.texture = (material && material->texture ? material->texture : Texture::White()).get();
  // Mask shapes and glyphs leave here, so they never carry a material, a multiply blend, or the
  // grey and echo fills. Glyphs still get their grey or echo colour from Add.
  if (stencil_write_ != StencilWrite::None || state.fill == Fill::DistanceField) return state;
  if (grey_ && state.fill == Fill::Textured) state.fill = Fill::Grey;
  if (echo_) {
    state.fill = Fill::Echo;
    return state;
  }
  state.multiply = BlendOf(paint_) == Blend::Multiply;
  // A material without a shader has already given its texture, blend and tint; leaving it out of
  // the state keeps it from splitting batches.
  if (material && material->shader) {
    state.material = material;
    state.values = paint_.values;
    state.region = region_;
  }
  return state;
}

// Triangles may join an earlier batch as long as they touch nothing that is drawn in between.
std::uint32_t DrawList::BatchFor(const State& state, const Box& bounds) {
  // Taking the smaller number keeps the unsigned subtraction from wrapping. With 40 batches the
  // search runs from 39 down to 8; with 10 it goes down to 0.
  const size_t oldest = batches_.size() - std::min(batches_.size(), kBatchLookBack);
  for (size_t i = batches_.size(); i-- > oldest;) {
    Batch& batch = batches_[i];
    // Tested before the overlap, because joining a batch it overlaps is harmless: the new
    // triangles are drawn after those already there. Passing over a different batch that it
    // overlaps would put it underneath.
    if (SameState(batch.state, state)) {
      batch.bounds = Union(batch.bounds, bounds);
      return static_cast<std::uint32_t>(i);
    }
    if (Overlap(batch.bounds, bounds)) break;
  }
  batches_.push_back({state, bounds});
  return static_cast<std::uint32_t>(batches_.size() - 1);
}

void DrawList::PushClip(const Rect& rect) {
  const Box box{std::round(rect.x), std::round(rect.y), std::round(rect.x + rect.width),
                std::round(rect.y + rect.height)};
  const Box clip = Intersection(clips_.back(), box);
  // An empty result is still pushed, so that each PushClip keeps its PopClip, and it is stored as
  // kEmptyBox so that nothing overlaps it.
  clips_.push_back(clip.left < clip.right && clip.bottom < clip.top ? clip : kEmptyBox);
}

void DrawList::PopClip() {
  // The screen's own box stays, so clips_.back() is valid however many pops follow.
  if (clips_.size() > 1) clips_.pop_back();
}

void DrawList::NoteUnseen(const Texture* texture) {
  // Skips repeats of the latest texture only. The first one after a covering quad is stored even
  // if it repeats, because ShownUnseen starts there; the same test guards back() on an empty list.
  if (texture && (unseen_.size() == first_shown_unseen_ || unseen_.back() != texture)) {
    unseen_.push_back(texture);
  }
}

bool DrawList::IsVisible(const Rect& rect) const {
  // All four corners are transformed because the transform may rotate. The result is a bounding
  // box, so a rotated rectangle near the clip can count as visible without showing.
  Box box = kEmptyBox;
  for (const float x : {rect.x, rect.x + rect.width}) {
    for (const float y : {rect.y, rect.y + rect.height}) box = Union(box, PointBox(transform_.Apply({x, y})));
  }
  return Overlap(box, clips_.back());
}

// The stencil buffer counts the masks that a pixel is inside of.
void DrawList::BeginMask(bool inverted) {
  if (stencil_write_ != StencilWrite::None) {
    ++ignored_masks_;
    discarding_ = true;
    return;
  }
  masks_.push_back({inverted, kEmptyBox});
  // At level 0 an inverted mask first raises the whole clip to 1, then its shape lowers pixels
  // back to 0, so drawing at level 1 shows outside the shape. This first write also makes the
  // mask's bounds the whole clip.
  if (inverted) {
    WriteStencil(clips_.back(), StencilWrite::Increment);
    ++stencil_;
  }
  stencil_write_ = inverted ? StencilWrite::Decrement : StencilWrite::Increment;
}

void DrawList::EndMask() {
  if (ignored_masks_ > 0) {
    discarding_ = false;
    return;
  }
  stencil_write_ = StencilWrite::None;
  // An inverted mask raised the level in BeginMask already.
  if (!masks_.back().inverted) ++stencil_;
}

void DrawList::PopMask() {
  if (ignored_masks_ > 0) {
    --ignored_masks_;
    return;
  }
  if (masks_.empty()) return;
  // The mask is removed only after this write, as Add updates masks_.back() while drawing it. The
  // level drops last, since the write must match pixels that still hold the mask's level.
  WriteStencil(masks_.back().bounds, StencilWrite::Decrement);
  masks_.pop_back();
  --stencil_;
}

void DrawList::ResetState() {
  echo_.reset();
  grey_ = false;
  // Clips go before masks: a narrow clip left in place would cut off the stencil writes below and
  // leave pixels at a raised level.
  clips_.resize(1);
  // Cleared before EndMask, which would otherwise take its branch for ignored masks and leave the
  // outer shape open.
  ignored_masks_ = 0;
  discarding_ = false;
  if (stencil_write_ != StencilWrite::None) EndMask();
  while (!masks_.empty()) PopMask();
}

void DrawList::WriteStencil(Box box, StencilWrite write) {
  if (box.left >= box.right || box.bottom >= box.top) return;
  // The box is already in screen pixels, and the caller's paint and echo must not shape or shift
  // it, so all three are set aside and restored afterwards.
  const Affine transform = std::exchange(transform_, Affine{});
  const Paint paint = std::exchange(paint_, Paint{});
  const std::optional<Echo> echo = std::exchange(echo_, std::nullopt);
  stencil_write_ = write;
  // The extra pixel on each side takes in partly covered edge pixels. It does no harm beyond the
  // shape, since only pixels holding the current level are changed.
  AddRect({box.left - 1, box.bottom - 1, box.right - box.left + 2, box.top - box.bottom + 2}, {1, 1, 1, 1});
  stencil_write_ = StencilWrite::None;
  transform_ = transform;
  paint_ = paint;
  echo_ = echo;
}

}  // namespace purlwick
