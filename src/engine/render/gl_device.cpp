#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <span>

#include "base/time.h"
#include "engine/render/gl_programs.h"
#include "engine/render/gl_textures.h"

namespace purlwick {
namespace {

using DeviceVertex = DrawList::DeviceVertex;
using StencilWrite = DrawList::StencilWrite;

// How long a frame may take to be drawn before the next one goes ahead regardless.
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;
// Without a loader: the pixels of pictures uploaded in a frame ahead of need (in software about 1 ms, and
// 10 to 20 ms more where the driver sets up a page's storage), and in a frame held back for them, where
// showing the picture soon matters more: the splash, at launch, goes at once.
constexpr size_t kAheadPixels = 1 << 20;
constexpr size_t kNeededPixels = 3 << 20;
// A frame draws again at most this many parts of the screen, each in a scissor of its own, and the whole
// screen at once where they would cover more than this share of it.
constexpr size_t kMostParts = 8;
constexpr double kMostPartsShare = 0.7;
// A change joins a part where that covers at most this share more than the two apart.
constexpr double kLeastGrowth = 0.05;
// A frame held back for its pictures has the driver make its code for the states it will draw in for about
// this long, a state at a time.
constexpr double kReadyingSeconds = 0.004;
// A draw that took longer made the driver's code for its state.
constexpr double kMadeCodeSeconds = 0.001;
// Frames in a row that could have drawn parts, or kept still layers, before the device draws into a picture
// of its own: about half a second, so that a launch's first frames, which change everywhere, draw as before.
constexpr int kSteadyFramesToKeep = 30;

void DescribeAttribute(GLuint location, int size, GLenum type, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(DeviceVertex),
                        reinterpret_cast<const void*>(offset));
}

void ApplyStencil(const DrawList::State& state) {
  const bool writes = state.stencil_write != StencilWrite::None;
  glColorMask(!writes, !writes, !writes, !writes);
  if (!writes && state.stencil == 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, state.stencil, 0xff);
  const GLenum change = state.stencil_write == StencilWrite::Increment ? GL_INCR : GL_DECR;
  glStencilOp(GL_KEEP, GL_KEEP, writes ? change : GL_KEEP);
}

void ApplyClip(const DrawList::Box& clip) {
  glScissor(static_cast<int>(clip.left), static_cast<int>(clip.bottom),
            static_cast<int>(clip.right - clip.left), static_cast<int>(clip.top - clip.bottom));
}

GlDevice::Redrawing last_redrawing;
std::atomic<int> states_first_drawn_in_frames{0};
GlTextures::Memory last_texture_memory;

using Box = DrawList::Box;
constexpr Box kNothing{0, 0, 0, 0};

bool IsEmpty(const Box& box) { return box.left >= box.right || box.bottom >= box.top; }

Box Union(const Box& a, const Box& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
          std::max(a.top, b.top)};
}

Box Intersection(const Box& a, const Box& b) {
  const Box both{std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
                 std::min(a.top, b.top)};
  return IsEmpty(both) ? kNothing : both;
}

// Whole pixels, with one more on each side for what the rasteriser's rounding may touch.
Box WholePixels(const Box& box, int width, int height) {
  if (IsEmpty(box)) return kNothing;
  return Intersection({std::floor(box.left) - 1, std::floor(box.bottom) - 1, std::ceil(box.right) + 1,
                       std::ceil(box.top) + 1},
                      {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

bool SameVertex(const DeviceVertex& a, const DeviceVertex& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color && a.ramp.scale == b.ramp.scale &&
         a.ramp.outer == b.ramp.outer && a.ramp.inner == b.ramp.inner;
}

bool SamePaint(const DrawList::State& a, const DrawList::State& b) {
  return a.texture == b.texture && a.material == b.material && a.values == b.values && a.region == b.region &&
         a.clip == b.clip && a.fill == b.fill && a.multiply == b.multiply && a.stencil == b.stencil &&
         a.stencil_write == b.stencil_write;
}

}  // namespace

GlDevice::GlDevice(std::unique_ptr<GlLoader> loader)
    : textures_(std::make_unique<GlTextures>(std::move(loader))),
      programs_(std::make_unique<GlPrograms>(textures_->Loader())) {
  glGenVertexArrays(1, &vertex_array_);
  glGenBuffers(2, buffers_);
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  DescribeAttribute(0, 2, GL_FLOAT, offsetof(DeviceVertex, position));
  DescribeAttribute(1, 2, GL_FLOAT, offsetof(DeviceVertex, uv));
  DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(DeviceVertex, color));
  DescribeAttribute(3, 3, GL_FLOAT, offsetof(DeviceVertex, ramp));
  glEnable(GL_BLEND);
  glDisable(GL_DITHER);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

GlDevice::~GlDevice() {
  if (frame_in_flight_) glDeleteSync(static_cast<GLsync>(frame_in_flight_));
  if (framebuffer_ != 0) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, renderbuffers_);
  }
  if (kept_framebuffer_ != 0) {
    glDeleteFramebuffers(1, &kept_framebuffer_);
    glDeleteRenderbuffers(1, &kept_renderbuffer_);
  }
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(1, &vertex_array_);
}

GlDevice::Redrawing GlDevice::LastRedrawing() { return last_redrawing; }

GlTextures::Memory GlDevice::LastTextureMemory() { return last_texture_memory; }

void GlDevice::SendDecoded() { textures_->UploadAhead(0); }

bool GlDevice::Draw(const DrawList& list, Color background, float time, bool wait) {
  textures_->DropUnused();
  if (!textures_->Ready(list, kAheadPixels, kNeededPixels) && !wait) {
    ReadyTheDriver(list);
    return false;
  }
  width_ = static_cast<int>(list.ScreenSize().x);
  height_ = static_cast<int>(list.ScreenSize().y);
  last_texture_memory = textures_->Measure();
  FindChanges(list, background);
  Remember(list, background);
  const auto shown = list.ShownBatches();
  // The bottom layers that did not change, up to the first mask: no stencil is left behind them.
  size_t still = first_changed_;
  for (size_t i = 0; i < still; ++i) {
    if (shown[i].state.stencil_write != StencilWrite::None) still = i;
  }
  const Box whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  const bool would_keep = (!changes_.empty() && !(changes_.size() == 1 && changes_[0] == whole)) ||
                          (still > 0 && still == last_still_);
  steady_frames_ = would_keep ? steady_frames_ + 1 : std::max(0, steady_frames_ - 2);
  // Until drawing parts would pay for some time, frames are drawn whole into the window, as the driver
  // sets up its code for a picture of the device's own the first time it draws into one.
  if (!into_framebuffer_ && steady_frames_ >= kSteadyFramesToKeep) {
    into_framebuffer_ = true;
    remembered_parts_ = false;
  }
  if (into_framebuffer_) MakeFramebuffer();
  // Parts are drawn only over a whole frame drawn into the device's picture; a frame that draws nothing
  // leaves that as it was.
  if (!changes_.empty()) {
    if (!into_framebuffer_ || !remembered_parts_) changes_.assign(1, whole);
    remembered_parts_ = into_framebuffer_;
  }
  draw_calls_ = 0;
  drew_nothing_ = changes_.empty();
  redrawn_ = kNothing;
  double pixels = 0;
  for (const Box& box : changes_) {
    redrawn_ = Union(redrawn_, box);
    pixels += static_cast<double>(box.right - box.left) * (box.top - box.bottom);
  }
  last_redrawing = {0, pixels};
  if (drew_nothing_) return true;
  programs_->BeginFrame(list.ScreenSize(), list.WorldToScreen().Inverse(), time);

  glBindFramebuffer(GL_FRAMEBUFFER, into_framebuffer_ ? framebuffer_ : 0);
  glViewport(0, 0, width_, height_);
  glEnable(GL_SCISSOR_TEST);
  readying_buffers_ = false;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes()), list.Vertices().data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size_bytes()),
               list.Indices().data(), GL_STREAM_DRAW);

  if (kept_layers_ > still || !into_framebuffer_) kept_layers_ = 0;
  const DrawList::State* last = nullptr;
  Box last_clip = kNothing;
  // Layers still for two frames in a row are drawn once into a picture of their own, which the parts that
  // change then start from.
  if (into_framebuffer_ && kept_layers_ == 0 && still > 0 && still == last_still_) {
    MakeKeptLayers();
    glBindFramebuffer(GL_FRAMEBUFFER, kept_framebuffer_);
    ApplyClip(whole);
    ApplyStencil({});
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (size_t i = 0; i < still; ++i) {
      const DrawList::State& state = shown[i].state;
      if (!last || last->texture != state.texture) textures_->Bind(*state.texture);
      if (!last || last->clip != state.clip) ApplyClip(state.clip);
      if (!last || last->multiply != state.multiply) {
        glBlendFunc(state.multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      programs_->Use(state);
      NoteDrawn(state);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shown[i].index_count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(shown[i].first_index * sizeof(std::uint32_t)));
      ++draw_calls_;
      last = &state;
    }
    kept_layers_ = still;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  }
  last_still_ = still;

  // Each part that changed is drawn again as a whole frame would draw it, inside its own scissor.
  for (const Box& part : changes_) {
    ApplyClip(part);
    ApplyStencil({});
    last = nullptr;
    if (kept_layers_ > 0) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_framebuffer_);
      const auto left = static_cast<GLint>(part.left), bottom = static_cast<GLint>(part.bottom);
      const auto right = static_cast<GLint>(part.right), top = static_cast<GLint>(part.top);
      glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
      glClearColor(background.r, background.g, background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (const DrawList::Batch& batch : shown.subspan(kept_layers_)) {
      const DrawList::State& state = batch.state;
      const Box clip = Intersection(state.clip, part);
      if (IsEmpty(Intersection(batch.bounds, clip))) continue;
      if (!last || last->texture != state.texture) textures_->Bind(*state.texture);
      if (!last || last_clip != clip) ApplyClip(clip);
      if (!last || last->stencil != state.stencil || last->stencil_write != state.stencil_write)
        ApplyStencil(state);
      if (!last || last->multiply != state.multiply) {
        glBlendFunc(state.multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      programs_->Use(state);
      NoteDrawn(state);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.index_count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(batch.first_index * sizeof(std::uint32_t)));
      ++draw_calls_;
      last = &state;
      last_clip = clip;
    }
  }
  last_redrawing.draw_calls = draw_calls_;
  if (!into_framebuffer_) return true;
  // The window's own buffer holds nothing of the frames before once swapped, so it takes the whole picture.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// The software driver makes its code for a program in each blend, stencil and kind of texture the first
// time it draws with them, 5 to 15 ms each, in the calling thread. A frame held back leaves the frame's time
// unused, so it draws a triangle of no size in each state of its list that has not been drawn before, which
// changes no pixel, and the frame that shows the list need not make that code.
void GlDevice::ReadyTheDriver(const DrawList& list) {
  const double start = SteadySeconds();
  programs_->TakeLinked();
  for (const DrawList::Batch& batch : list.ShownBatches()) {
    const DrawList::State& state = batch.state;
    const DrawnState drawn = StateOf(state);
    if (readied_.contains(drawn) || !programs_->IsReady(state)) continue;
    if (!std::exchange(readying_buffers_, true)) {
      const DeviceVertex corner{};
      const std::uint32_t none[3] = {};
      glBindVertexArray(vertex_array_);
      glBufferData(GL_ARRAY_BUFFER, sizeof corner, &corner, GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof none, none, GL_STREAM_DRAW);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, into_framebuffer_ ? framebuffer_ : 0);
    textures_->BindAlike(*state.texture);
    ApplyStencil(state);
    glBlendFunc(state.multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    programs_->Use(state);
    const double before = SteadySeconds();
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    readied_.insert(drawn);
    // One state whose code had to be made is enough for a frame.
    const double now = SteadySeconds();
    if (now - before > kMadeCodeSeconds || now - start > kReadyingSeconds) break;
  }
}

GlDevice::DrawnState GlDevice::StateOf(const DrawList::State& state) const {
  const bool mask = state.stencil_write != StencilWrite::None;
  return {state.material ? state.material->shader.get() : nullptr,
          mask ? -1 : static_cast<int>(state.fill),
          state.multiply,
          mask || state.stencil != 0,
          static_cast<int>(state.stencil_write),
          GlTextures::KindOf(*state.texture),
          into_framebuffer_};
}

void GlDevice::NoteDrawn(const DrawList::State& state) {
  if (readied_.insert(StateOf(state)).second)
    states_first_drawn_in_frames.fetch_add(1, std::memory_order_relaxed);
}

int GlDevice::StatesFirstDrawnInFrames() {
  return states_first_drawn_in_frames.load(std::memory_order_relaxed);
}

void GlDevice::MakeKeptLayers() {
  if (kept_framebuffer_ != 0 && kept_width_ == width_ && kept_height_ == height_) return;
  if (kept_framebuffer_ == 0) {
    glGenFramebuffers(1, &kept_framebuffer_);
    glGenRenderbuffers(1, &kept_renderbuffer_);
  }
  kept_width_ = width_;
  kept_height_ = height_;
  glBindRenderbuffer(GL_RENDERBUFFER, kept_renderbuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, kept_framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, kept_renderbuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::MakeFramebuffer() {
  if (framebuffer_ != 0 && framebuffer_width_ == width_ && framebuffer_height_ == height_) return;
  if (framebuffer_ == 0) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, renderbuffers_);
  }
  framebuffer_width_ = width_;
  framebuffer_height_ = height_;
  remembered_parts_ = false;
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::FindChanges(const DrawList& list, Color background) {
  changes_.clear();
  first_changed_ = 0;
  const Box whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  // What an opaque sheet over the whole screen hides is not drawn, and does not count: the shown batches
  // are compared by what they draw, wherever the hidden ones put them in the list.
  const auto batches = list.ShownBatches();
  if (!remembered_ || !(background == last_background_) || batches.size() != last_batches_.size()) {
    changes_.push_back(whole);
    return;
  }
  const auto corner = [&](const DrawList::Batch& batch, std::uint32_t at,
                          bool before) -> const DeviceVertex& {
    return before ? last_vertices_[last_indices_[batch.first_index + at]]
                  : vertices[indices[batch.first_index + at]];
  };
  first_changed_ = batches.size();
  for (size_t i = 0; i < batches.size(); ++i) {
    const DrawList::Batch& now = batches[i];
    const DrawList::Batch& before = last_batches_[i];
    if (now.index_count != before.index_count) {
      changes_.assign(1, whole);
      first_changed_ = 0;
      return;
    }
    const size_t changes = changes_.size();
    if (!SamePaint(now.state, before.state)) {
      AddChange(now.bounds);
      AddChange(before.bounds);
    } else if (now.state.material || now.state.values || !textures_->IsUnchanged(*now.state.texture)) {
      // A material may read the time or values that change where they are; a texture may be new here, or
      // filled again.
      AddChange(now.bounds);
    } else {
      for (std::uint32_t at = 0; at + 2 < now.index_count; at += 3) {
        bool same = true;
        for (std::uint32_t k = 0; k < 3 && same; ++k) {
          same = SameVertex(corner(now, at + k, false), corner(before, at + k, true));
        }
        if (same) continue;
        // Where the triangle was and where it is.
        const Vec2 first = corner(now, at, false).position;
        Box both{first.x, first.y, first.x, first.y};
        for (std::uint32_t k = 0; k < 6; ++k) {
          const Vec2 at_corner = corner(k < 3 ? now : before, at + k % 3, k >= 3).position;
          both = {std::min(both.left, at_corner.x), std::min(both.bottom, at_corner.y),
                  std::max(both.right, at_corner.x), std::max(both.top, at_corner.y)};
        }
        AddChange(both);
        first_changed_ = std::min(first_changed_, i);
      }
    }
    if (changes_.size() != changes) first_changed_ = std::min(first_changed_, i);
  }
  double area = 0;
  for (const Box& box : changes_) area += static_cast<double>(box.right - box.left) * (box.top - box.bottom);
  if (area > kMostPartsShare * whole.right * whole.top) changes_.assign(1, whole);
}

// A box joins the part that would grow by little for it, or else is a part of its own; beyond the most
// parts, it joins the part that grows least by it. Parts may overlap: each is drawn whole, so what lies in
// two is drawn twice, and the same both times.
void GlDevice::AddChange(const Box& changed) {
  const Box box = WholePixels(changed, width_, height_);
  if (IsEmpty(box)) return;
  const auto area = [](const Box& b) { return static_cast<double>(b.right - b.left) * (b.top - b.bottom); };
  size_t best = changes_.size();
  double least = 0;
  for (size_t i = 0; i < changes_.size(); ++i) {
    const double apart = area(changes_[i]) + area(box);
    const double growth = area(Union(changes_[i], box)) - apart;
    if (growth <= kLeastGrowth * apart) {
      changes_[i] = Union(changes_[i], box);
      return;
    }
    if (best == changes_.size() || growth < least) {
      best = i;
      least = growth;
    }
  }
  if (changes_.size() < kMostParts) {
    changes_.push_back(box);
  } else {
    changes_[best] = Union(changes_[best], box);
  }
}

void GlDevice::Remember(const DrawList& list, Color background) {
  remembered_ = true;
  last_background_ = background;
  last_vertices_.assign(list.Vertices().begin(), list.Vertices().end());
  last_indices_.assign(list.Indices().begin(), list.Indices().end());
  last_batches_.assign(list.ShownBatches().begin(), list.ShownBatches().end());
}

// A display's swap holds the game back once frames queue up. A software driver drawing to a surface that
// no display shows has no such swap: it would queue every frame, and keep the memory of each, while
// the game runs ahead of it.
void GlDevice::EndFrame() {
  const auto drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (frame_in_flight_) {
    const auto previous = static_cast<GLsync>(frame_in_flight_);
    glClientWaitSync(previous, 0, kFrameWaitNanoseconds);
    glDeleteSync(previous);
  }
  frame_in_flight_ = drawn;
}

void GlDevice::Finish() const { glFinish(); }

Bitmap GlDevice::ReadPixels() const {
  Bitmap bitmap{width_, height_, std::vector<Rgba8>(static_cast<size_t>(width_) * height_)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, into_framebuffer_ ? framebuffer_ : 0);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const auto row = [&](int y) { return bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_; };
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height_ - 1 - y));
  for (Rgba8& pixel : bitmap.pixels) pixel.a = 255;
  return bitmap;
}

}  // namespace purlwick
