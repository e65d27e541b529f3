#include "engine/render/gl_device.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>

#include "base/freed_memory.h"
#include "base/time.h"
#include "engine/render/gl_programs.h"
#include "engine/render/gl_textures.h"

namespace purlwick {
namespace {

using DeviceVertex = DrawList::DeviceVertex;
using StencilWrite = DrawList::StencilWrite;

// How long a frame may take to be drawn before the next one goes ahead regardless.
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;
// The batches of work sent to the driver once textures have gone, each clearing the stencil: more than it
// has had on its way at once.
constexpr int kDriverBatches = 8;
// The frames in a row that send them again where the first may have been done before the last was sent.
constexpr int kMostReleases = 4;
// Without a loader: the pixels of pictures uploaded in a frame ahead of need (in software about 1 ms, and
// 10 to 20 ms more where the driver sets up a page's storage), and in a frame held back for them, where
// showing the picture soon matters more: the splash, at launch, goes at once.
constexpr size_t kAheadPixels = 1 << 20;
constexpr size_t kNeededPixels = 3 << 20;
// A frame draws again at most this many parts of the screen, each in a scissor of its own, and the whole
// screen at once where that costs no more: a draw call costs the driver about as much as this many pixels.
constexpr size_t kMostParts = 8;
constexpr double kDrawCallPixels = 1000;
// A piece of a part is cut further round still opaque pictures over it into at most this many pieces.
constexpr size_t kMostCoveredPieces = 48;
// The software driver keeps storage for each draw call of the frames it has not finished, and the heap keeps
// much of it after: the parts of a frame are joined until drawing them takes at most about this many draw
// calls, and a frame joined so cuts no piece round opaque pictures, which adds draw calls.
constexpr size_t kMostDrawCalls = 75;
// Before they are joined down to that, as they are found.
constexpr size_t kMostGathered = 96;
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
// Layers that have come to rest over the kept ones, as a screen does that stops moving beneath a sheet, are
// drawn into the kept picture with them once they have stayed so for this many frames in a row: the picture
// is drawn again whole, which would not pay for layers that rest a moment and move again.
constexpr int kRestingFramesToKeepDeeper = 30;
// An opaque rectangle narrower or lower than this many pixels is not cut out of the parts drawn again, and
// a change is cut into at most this many pieces.
constexpr float kLeastCover = 16;
constexpr size_t kMostPieces = 16;
// The height of the bands in which a tall changed triangle is found.
constexpr float kBand = 48;
// Opaque rectangles of one batch are joined only where there are at most this many.
constexpr size_t kMostJoined = 64;
// How far, in pixels, the rasteriser may move a corner in rounding it: it keeps 8 bits of a pixel.
constexpr float kEdgeDoubt = 1.0f / 64;
// Around a part that changes in place, the kept picture holds the still layers beneath it in a region this
// much larger than the part, as what sways there moves its part a little from frame to frame; a part stands
// in place where at least this share of it was in a part of the frame before. The screen is divided in
// square tiles of this side to note what changed where.
constexpr float kRegionMargin = 8;
constexpr double kInPlaceShare = 0.5;
constexpr size_t kMostRegions = 32;
constexpr int kTile = 16;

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
bool draw_straight = true;
bool keep_hidden_ready = true;
std::atomic<int> states_first_drawn_in_frames{0};
GlTextures::Memory last_texture_memory;
const GlDevice* last_device = nullptr;

using Box = DrawList::Box;
constexpr Box kNothing{0, 0, 0, 0};

bool IsEmpty(const Box& box) { return box.left >= box.right || box.bottom >= box.top; }

double Area(const Box& box) {
  return IsEmpty(box) ? 0 : static_cast<double>(box.right - box.left) * (box.top - box.bottom);
}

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

// Takes `cut` out of every piece it overlaps, leaving at most four rectangles of each in its place: below,
// above, then left and right of what is cut. Stops cutting once there are `most` pieces.
void CutOut(std::vector<Box>& pieces, const Box& cut, size_t most = SIZE_MAX) {
  for (size_t at = pieces.size(); at-- > 0 && pieces.size() < most;) {
    const Box piece = pieces[at];
    const Box hidden = Intersection(piece, cut);
    if (IsEmpty(hidden)) continue;
    pieces[at] = pieces.back();
    pieces.pop_back();
    for (const Box rest : {Box{piece.left, piece.bottom, piece.right, hidden.bottom},
                           Box{piece.left, hidden.top, piece.right, piece.top},
                           Box{piece.left, hidden.bottom, hidden.left, hidden.top},
                           Box{hidden.right, hidden.bottom, piece.right, hidden.top}}) {
      if (!IsEmpty(rest)) pieces.push_back(rest);
    }
  }
}

// Whether the six indices from `at` are a quad as the list adds it: two triangles round its four corners.
bool IsQuad(std::span<const std::uint32_t> indices, size_t at) {
  const std::uint32_t first = indices[at];
  return indices[at + 1] == first + 1 && indices[at + 2] == first + 2 && indices[at + 3] == first &&
         indices[at + 4] == first + 2 && indices[at + 5] == first + 3;
}

// How far, in pixels of a texture's level 0, a filter reads around a point of it drawn at this many of those
// pixels to one of the screen: about half a texel where it is magnified, and up to half a texel of its
// smallest level, made from squares of texels, where it is made smaller.
int FilterReach(float texels_per_pixel) {
  return std::clamp(static_cast<int>(std::ceil(6 * texels_per_pixel)), 2, 3 << (Texture::kMipmapLevels - 1));
}

// The sides of a regular polygon laid round a circle, and how much farther its corners lie than the circle.
constexpr int kRoundSides = 16;
const float kRoundCorner = 1 / std::cos(std::numbers::pi_v<float> / kRoundSides);

// Cuts a convex polygon to the side of a line where `inside` is not negative.
template <class Inside>
void CutPolygon(std::vector<Vec2>& polygon, std::vector<Vec2>& spare, Inside inside) {
  spare.clear();
  for (size_t k = 0; k < polygon.size(); ++k) {
    const Vec2 p = polygon[k], q = polygon[(k + 1) % polygon.size()];
    const float a = inside(p), b = inside(q);
    if (a >= 0) spare.push_back(p);
    if ((a < 0) != (b < 0)) spare.push_back(p + (q - p) * (a / (a - b)));
  }
  polygon.swap(spare);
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

// Whether the surface being drawn keeps what was drawn into it from frame to frame: a pixel buffer, which a
// swap leaves as it is, or a window whose swaps preserve it.
bool SurfaceKeepsItsPixels() {
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
  EGLint id = 0, found = 0, kinds = 0, behaviour = 0;
  if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &id)) return false;
  const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
  EGLConfig config = nullptr;
  if (!eglChooseConfig(display, wanted, &config, 1, &found) || found != 1 ||
      !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &kinds) ||
      !eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour)) {
    return false;
  }
  const bool pixel_buffer = (kinds & EGL_WINDOW_BIT) == 0 && (kinds & EGL_PBUFFER_BIT) != 0;
  return pixel_buffer || behaviour == EGL_BUFFER_PRESERVED;
}

// The size of the surface being drawn.
Int2 SurfaceSize() {
  EGLint width = 0, height = 0;
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  eglQuerySurface(display, surface, EGL_WIDTH, &width);
  eglQuerySurface(display, surface, EGL_HEIGHT, &height);
  return {width, height};
}

}  // namespace

GlDevice::GlDevice(std::unique_ptr<GlLoader> loader, const std::filesystem::path& programs)
    : textures_(std::make_unique<GlTextures>(std::move(loader))),
      programs_(std::make_unique<GlPrograms>(textures_->Loader(), programs)),
      surface_keeps_(draw_straight && SurfaceKeepsItsPixels()) {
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
  if (last_device == this) last_device = nullptr;
  if (frame_in_flight_) glDeleteSync(static_cast<GLsync>(frame_in_flight_));
  if (framebuffer_ != 0) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, renderbuffers_);
  }
  if (kept_framebuffer_ != 0) {
    glDeleteFramebuffers(1, &kept_framebuffer_);
    glDeleteTextures(1, &kept_texture_);
  }
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(1, &vertex_array_);
}

GlDevice::Redrawing GlDevice::LastRedrawing() { return last_redrawing; }

void GlDevice::DrawStraightWherePossible(bool on) { draw_straight = on; }

void GlDevice::KeepHiddenReady(bool on) { keep_hidden_ready = on; }

bool GlDevice::KeepsHiddenReady() { return keep_hidden_ready; }

GlTextures::Memory GlDevice::LastTextureMemory() { return last_texture_memory; }

std::vector<GlTextures::PageUse> GlDevice::LastPages() {
  return last_device ? last_device->textures_->Pages() : std::vector<GlTextures::PageUse>{};
}

void GlDevice::SendDecoded() { textures_->UploadAhead(0); }

void GlDevice::Prepare(const DrawList& list) {
  // What has been decoded since the window opened goes to the loader, to be set up while this thread has
  // the driver make its code for the frame's states; what is decoded by then goes too, and is waited for.
  // The programs that the first frame does not draw with are linked after them.
  textures_->UploadAhead(0);
  ReadyTheDriver(list, true);
  textures_->Ready(list, 0, kNeededPixels);
  programs_->LinkTheRest();
}

void GlDevice::ReadyAhead(std::span<const DrawList::State> states) {
  programs_->TakeLinked();
  for (const DrawList::State& state : states) {
    ReadyState(state, false);
    textures_->MakeStorageAhead(*state.texture);
  }
}

bool GlDevice::Draw(const DrawList& list, Color background, float time, bool wait) {
  textures_->DropUnused(list, Time::UnscaledNow(), keep_hidden_ready);
  const bool ready = textures_->Ready(list, kAheadPixels, kNeededPixels);
  // Only for what went for having been idle: as storage is made anew, in a burst of pictures, the decoding
  // threads have what the heap freed given back between frames, and what the driver holds goes the next
  // time.
  if (textures_->TakeIdleLetGo()) {
    releases_left_ = kMostReleases;
    returns_freed_ = true;
  }
  if (releases_left_ > 0) ReleaseDriverWork();
  // What the heap freed goes back once the driver has let go too, after this frame.
  if (returns_freed_ && releases_left_ == 0) {
    ReturnFreedMemoryBetweenFrames();
    returns_freed_ = false;
  }
  // Also while frames are held back, when pages on their way hold the most.
  last_texture_memory = textures_->Measure();
  if (!ready && !wait) {
    ReadyTheDriver(list);
    return false;
  }
  width_ = static_cast<int>(list.ScreenSize().x);
  height_ = static_cast<int>(list.ScreenSize().y);
  last_device = this;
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
  // A surface that keeps its pixels from frame to frame is drawn into straight, with nothing to copy.
  const bool straight = surface_keeps_ && SurfaceSize() == Int2{width_, height_};
  if (straight != straight_) remembered_parts_ = false;
  straight_ = straight;
  if (into_framebuffer_ && !straight_) MakeFramebuffer();
  const unsigned target = straight_ ? 0 : framebuffer_;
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

  glBindFramebuffer(GL_FRAMEBUFFER, into_framebuffer_ ? target : 0);
  glViewport(0, 0, width_, height_);
  glEnable(GL_SCISSOR_TEST);
  readying_buffers_ = false;
  // After the list's triangles, a quad over the whole screen that shows the kept layers pixel for pixel.
  const auto first_copied = static_cast<std::uint32_t>(list.Vertices().size());
  const std::uint8_t white = 255;
  const DeviceVertex copy[] = {{{0, 0}, {0, 0}, {white, white, white, white}, {}},
                               {{whole.right, 0}, {1, 0}, {white, white, white, white}, {}},
                               {{whole.right, whole.top}, {1, 1}, {white, white, white, white}, {}},
                               {{0, whole.top}, {0, 1}, {white, white, white, white}, {}}};
  const std::uint32_t copy_indices[] = {first_copied, first_copied + 1, first_copied + 2,
                                        first_copied, first_copied + 2, first_copied + 3};
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes() + sizeof copy), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.Vertices().size_bytes()),
                  list.Vertices().data());
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(list.Vertices().size_bytes()), sizeof copy, copy);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.Indices().size_bytes() + sizeof copy_indices), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.Indices().size_bytes()),
                  list.Indices().data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(list.Indices().size_bytes()),
                  sizeof copy_indices, copy_indices);

  resting_deeper_ =
      kept_layers_ > 0 && still > kept_layers_ && still == last_still_ ? resting_deeper_ + 1 : 0;
  if (kept_layers_ > still || !into_framebuffer_ || resting_deeper_ >= kRestingFramesToKeepDeeper) {
    kept_layers_ = 0;
    resting_deeper_ = 0;
    ForgetKeptRegions();
  }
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
    ForgetKeptRegions();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
  }
  last_still_ = still;
  // The kept picture holds no stencil, so no region of it goes past the first mask.
  size_t most = shown.size();
  for (size_t i = 0; i < most; ++i) {
    if (shown[i].state.stencil_write != StencilWrite::None) most = i;
  }
  if (kept_layers_ > 0) CheckKeptRegions(shown, most, background);

  // Each part that changed is drawn again as a whole frame would draw it, inside its own scissor. Nothing
  // reads the depth, and the stencil only where there are masks.
  const bool masks = std::ranges::any_of(shown, [](const DrawList::Batch& batch) {
    return batch.state.stencil != 0 || batch.state.stencil_write != StencilWrite::None;
  });
  // A frame drawn whole over nothing kept is cleared whole at once, before it is cut round its opaque
  // pictures, which then draw over the clear colour as they would over anything: the software driver clears
  // part of a picture quad by quad, with code of its own made the first time (4 to 7 ms), and the whole of
  // it at no cost.
  const bool cleared_whole = kept_layers_ == 0 && changes_.size() == 1 && changes_[0] == whole;
  if (cleared_whole) {
    ApplyClip(whole);
    ApplyStencil({});
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | (masks ? GL_STENCIL_BUFFER_BIT : 0));
  }
  for (const Box& whole_part : changes_) {
    SplitByKeptRegions(whole_part, shown, most);
    if (!calls_joined_) StartOnCovers(shown);
    for (const auto& [part, from, over_kept] : kept_pieces_) {
      ApplyClip(part);
      ApplyStencil({});
      last = nullptr;
      if (!over_kept) {
        if (masks && !cleared_whole) ClearPart(part, GL_STENCIL_BUFFER_BIT, ClearTarget());
      } else if (kept_layers_ > 0) {
        // Drawn rather than copied: a software driver finishes all it was given before each copy.
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, kept_texture_);
        programs_->Use({});
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(list.Indices().size_bytes()));
        ++draw_calls_;
        glEnable(GL_BLEND);
        if (masks) ClearPart(part, GL_STENCIL_BUFFER_BIT, ClearTarget());
      } else if (!cleared_whole) {
        glClearColor(background.r, background.g, background.b, 1);
        ClearPart(part, GL_COLOR_BUFFER_BIT | (masks ? GL_STENCIL_BUFFER_BIT : 0), ClearTarget());
      }
      for (const DrawList::Batch& batch : shown.subspan(from)) {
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
  }
  last_redrawing.draw_calls = draw_calls_;
  last_parts_.assign(changes_.begin(), changes_.end());
  if (!into_framebuffer_ || straight_) return true;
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
void GlDevice::ReadyTheDriver(const DrawList& list, bool all) {
  const double start = SteadySeconds();
  programs_->TakeLinked();
  for (const DrawList::Batch& batch : list.ShownBatches()) {
    const DrawList::State& state = batch.state;
    // Before the first frame, a built-in program still on its way is waited for.
    const double before = SteadySeconds();
    if (!ReadyState(state, all && !state.material)) continue;
    // One state whose code had to be made is enough for a frame.
    const double now = SteadySeconds();
    if (!all && (now - before > kMadeCodeSeconds || now - start > kReadyingSeconds)) break;
  }
}

bool GlDevice::ReadyState(const DrawList::State& state, bool wait) {
  const DrawnState drawn = StateOf(state);
  if (readied_.contains(drawn) || (!wait && !programs_->IsReady(state))) return false;
  if (!std::exchange(readying_buffers_, true)) {
    const DeviceVertex corner{};
    const std::uint32_t none[3] = {};
    glBindVertexArray(vertex_array_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corner, &corner, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof none, none, GL_STREAM_DRAW);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, into_framebuffer_ && !straight_ ? framebuffer_ : 0);
  textures_->BindAlike(*state.texture);
  ApplyStencil(state);
  glBlendFunc(state.multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  programs_->Use(state);
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  readied_.insert(drawn);
  return true;
}

// The software driver keeps each batch of work that it has been sent, with a hold on every texture that
// the batch drew from, until it takes that batch for new work; and it takes the first of its batches that
// is done. Batches made while several others were on their way, as in a launch's busy frames, are then
// seldom taken again, and keep the storage of textures deleted long since: on a board at rest, the 22 MB
// of the loading page's pages. So once textures have gone, batches that clear the stencil, which nothing
// reads before clearing it again, are sent one after another, each while those before it are still
// queued, and the driver takes each batch it has in turn and lets go of what it held.
void GlDevice::ReleaseDriverWork() {
  glBindFramebuffer(GL_FRAMEBUFFER, into_framebuffer_ && !straight_ ? framebuffer_ : 0);
  glDisable(GL_SCISSOR_TEST);
  GLsync first = nullptr;
  for (int batch = 0; batch < kDriverBatches; ++batch) {
    glClear(GL_STENCIL_BUFFER_BIT);
    glFlush();
    if (batch == 0) first = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }
  // The driver does its batches in the order sent: with the first still on its way, each took one of its
  // own. Otherwise a later frame, with its own frame before still on its way, sends them again.
  const bool each_its_own = glClientWaitSync(first, 0, 0) == GL_TIMEOUT_EXPIRED;
  glDeleteSync(first);
  releases_left_ = each_its_own ? 0 : releases_left_ - 1;
}

GlDevice::DrawnState GlDevice::StateOf(const DrawList::State& state) const {
  const bool mask = state.stencil_write != StencilWrite::None;
  return {state.material ? state.material->shader.get() : nullptr,
          mask ? -1 : static_cast<int>(state.fill),
          state.multiply,
          mask || state.stencil != 0,
          static_cast<int>(state.stencil_write),
          GlTextures::KindOf(*state.texture),
          into_framebuffer_ && !straight_};
}

GlDevice::Cleared GlDevice::ClearTarget() const {
  return into_framebuffer_ && !straight_ ? Cleared::Picture : Cleared::Window;
}

void GlDevice::ClearPart(const Box& part, unsigned buffers, Cleared target) {
  glClear(buffers);
  if (part == Box{0, 0, static_cast<float>(width_), static_cast<float>(height_)}) return;
  if (cleared_.insert({buffers, target}).second)
    states_first_drawn_in_frames.fetch_add(1, std::memory_order_relaxed);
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
    glGenTextures(1, &kept_texture_);
  }
  kept_width_ = width_;
  kept_height_ = height_;
  glBindTexture(GL_TEXTURE_2D, kept_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, kept_framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept_texture_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::ForgetKeptRegions() {
  kept_regions_.clear();
  tile_columns_ = (width_ + kTile - 1) / kTile;
  tile_rows_ = (height_ + kTile - 1) / kTile;
  lowest_changed_.assign(static_cast<size_t>(tile_columns_) * tile_rows_, SIZE_MAX);
}

void GlDevice::CheckKeptRegions(std::span<const DrawList::Batch> shown, size_t most, Color background) {
  if (tile_columns_ != (width_ + kTile - 1) / kTile || tile_rows_ != (height_ + kTile - 1) / kTile) {
    ForgetKeptRegions();
  }
  for (const Changed& change : found_) {
    const int right = std::min(tile_columns_, static_cast<int>(std::ceil(change.box.right / kTile)));
    const int top = std::min(tile_rows_, static_cast<int>(std::ceil(change.box.top / kTile)));
    for (int row = static_cast<int>(change.box.bottom) / kTile; row < top; ++row) {
      for (int column = static_cast<int>(change.box.left) / kTile; column < right; ++column) {
        size_t& lowest = lowest_changed_[static_cast<size_t>(row) * tile_columns_ + column];
        lowest = std::min(lowest, change.batch);
      }
    }
  }
  for (size_t at = kept_regions_.size(); at-- > 0;) {
    const KeptRegion& region = kept_regions_[at];
    const bool stale = region.depth > most || std::ranges::any_of(found_, [&](const Changed& change) {
                         return change.batch < region.depth && !IsEmpty(Intersection(change.box, region.box));
                       });
    if (!stale) continue;
    DrawIntoKept(shown, 0, kept_layers_, region.box, true, background);
    kept_regions_.erase(kept_regions_.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void GlDevice::SplitByKeptRegions(const Box& part, std::span<const DrawList::Batch> shown, size_t most) {
  kept_pieces_.clear();
  if (kept_layers_ == 0) {
    kept_pieces_.push_back({part, 0, true});
    return;
  }
  // Within each region the part overlaps it starts from the region's depth, and from the bottom layers
  // elsewhere.
  pieces_.assign(1, part);
  for (const KeptRegion& region : kept_regions_) {
    const Box inside = Intersection(region.box, part);
    if (IsEmpty(inside)) continue;
    kept_pieces_.push_back({inside, region.depth, true});
    CutOut(pieces_, region.box);
  }
  // What lies in no region, of a part that stands where one stood in the frame before, has a region made
  // around it as deep as what changed there allows.
  const bool in_place = std::ranges::any_of(last_parts_, [&](const Box& last) {
    return Area(Intersection(last, part)) >= kInPlaceShare * Area(part);
  });
  for (size_t at = 0; at < pieces_.size(); ++at) {
    const Box rest = pieces_[at];
    const bool large = rest.right - rest.left >= kLeastCover && rest.top - rest.bottom >= kLeastCover;
    kept_pieces_.push_back({rest, in_place && large ? MakeKeptRegion(at, shown, most) : kept_layers_, true});
  }
  // Pieces drawn from the same layer that meet along a whole side are drawn as one.
  for (bool joining = true; joining;) {
    joining = false;
    for (KeptPiece& a : kept_pieces_) {
      for (KeptPiece& b : kept_pieces_) {
        if (&a == &b || a.from != b.from || IsEmpty(a.box) || IsEmpty(b.box)) continue;
        if (a.box.bottom == b.box.bottom && a.box.top == b.box.top && a.box.right == b.box.left) {
          a.box.right = b.box.right;
        } else if (a.box.left == b.box.left && a.box.right == b.box.right && a.box.top == b.box.bottom) {
          a.box.top = b.box.top;
        } else {
          continue;
        }
        b.box = kNothing;
        joining = true;
      }
    }
  }
  std::erase_if(kept_pieces_, [](const KeptPiece& piece) { return IsEmpty(piece.box); });
}

void GlDevice::StartOnCovers(std::span<const DrawList::Batch> shown) {
  for (size_t at = 0; at < kept_pieces_.size() && kept_pieces_.size() < kMostCoveredPieces; ++at) {
    const KeptPiece piece = kept_pieces_[at];
    double least = DrawingCost(shown, piece.box, piece.from, piece.over_kept);
    const Cover* best = nullptr;
    for (const Cover& cover : covers_) {
      const Box inside = Intersection(cover.box, piece.box);
      if (cover.batch < piece.from || IsEmpty(inside)) continue;
      // A mask left out beneath it would leave what it masks above without its stencil.
      const auto skipped = shown.subspan(piece.from, cover.batch - piece.from);
      if (std::ranges::any_of(skipped, [](const DrawList::Batch& batch) {
            return batch.state.stencil_write != StencilWrite::None;
          })) {
        continue;
      }
      pieces_.assign(1, piece.box);
      CutOut(pieces_, cover.box);
      double apart = DrawingCost(shown, inside, cover.batch, false);
      for (const Box& rest : pieces_) apart += DrawingCost(shown, rest, piece.from, piece.over_kept);
      if (apart < least) {
        least = apart;
        best = &cover;
      }
    }
    if (!best) continue;
    pieces_.assign(1, piece.box);
    CutOut(pieces_, best->box);
    kept_pieces_[at] = {Intersection(best->box, piece.box), best->batch, false};
    for (const Box& rest : pieces_) kept_pieces_.push_back({rest, piece.from, piece.over_kept});
  }
}

size_t GlDevice::MakeKeptRegion(size_t piece, std::span<const DrawList::Batch> shown, size_t most) {
  size_t depth = kept_layers_;
  const Box part = pieces_[piece];
  if (kept_regions_.size() < kMostRegions) {
    // A little beyond the piece, short of the other regions and of the part's other pieces, which are drawn
    // from what the picture holds there now.
    Box box = Intersection({part.left - kRegionMargin, part.bottom - kRegionMargin,
                            part.right + kRegionMargin, part.top + kRegionMargin},
                           {0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    const auto keep_off = [&](const Box& other) {
      if (IsEmpty(Intersection(other, box))) return;
      if (other.left >= part.right) {
        box.right = std::min(box.right, other.left);
      } else if (other.right <= part.left) {
        box.left = std::max(box.left, other.right);
      } else if (other.bottom >= part.top) {
        box.top = std::min(box.top, other.bottom);
      } else if (other.top <= part.bottom) {
        box.bottom = std::max(box.bottom, other.top);
      } else {
        box = kNothing;
      }
    };
    for (const KeptRegion& region : kept_regions_) keep_off(region.box);
    for (size_t other = 0; other < pieces_.size(); ++other) {
      if (other != piece) keep_off(pieces_[other]);
    }
    for (const KeptPiece& drawn : kept_pieces_) keep_off(drawn.box);
    depth = most;
    const int right = std::min(tile_columns_, static_cast<int>(std::ceil(box.right / kTile)));
    const int top = std::min(tile_rows_, static_cast<int>(std::ceil(box.top / kTile)));
    for (int row = static_cast<int>(box.bottom) / kTile; row < top; ++row) {
      for (int column = static_cast<int>(box.left) / kTile; column < right; ++column) {
        depth = std::min(depth, lowest_changed_[static_cast<size_t>(row) * tile_columns_ + column]);
      }
    }
    if (depth > kept_layers_ && Intersection(box, part) == part) {
      DrawIntoKept(shown, kept_layers_, depth, box, false, {});
      kept_regions_.push_back({box, depth});
    } else {
      depth = kept_layers_;
    }
  }
  return depth;
}

void GlDevice::DrawIntoKept(std::span<const DrawList::Batch> shown, size_t from, size_t to, const Box& box,
                            bool clear, Color background) {
  glBindFramebuffer(GL_FRAMEBUFFER, kept_framebuffer_);
  ApplyStencil({});
  if (clear) {
    ApplyClip(box);
    glClearColor(background.r, background.g, background.b, 1);
    ClearPart(box, GL_COLOR_BUFFER_BIT, Cleared::Kept);
  }
  const DrawList::State* last = nullptr;
  for (const DrawList::Batch& batch : shown.subspan(from, to - from)) {
    const DrawList::State& state = batch.state;
    const Box clip = Intersection(state.clip, box);
    if (IsEmpty(Intersection(batch.bounds, clip))) continue;
    if (!last || last->texture != state.texture) textures_->Bind(*state.texture);
    ApplyClip(clip);
    if (!last || last->multiply != state.multiply) {
      glBlendFunc(state.multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    programs_->Use(state);
    NoteDrawn(state);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.first_index * sizeof(std::uint32_t)));
    ++draw_calls_;
    last = &state;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, straight_ ? 0 : framebuffer_);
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
  found_.clear();
  covers_.clear();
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
    const size_t changes = found_.size();
    // A batch that gained or lost triangles, as a particle is born or dies, changed within where it lay and
    // where it lies.
    if (!SamePaint(now.state, before.state) || now.index_count != before.index_count) {
      Found(now.bounds, i);
      Found(before.bounds, i);
    } else if (now.state.material || now.state.values || !textures_->IsUnchanged(*now.state.texture)) {
      // A material may read the time or values that change where they are; a texture may be new here, or
      // filled again.
      Found(now.bounds, i);
    } else {
      // Where a triangle that changed was and where it is.
      const auto triangle = [&](std::uint32_t at) {
        bool same = true;
        for (std::uint32_t k = 0; k < 3 && same; ++k) {
          same = SameVertex(corner(now, at + k, false), corner(before, at + k, true));
        }
        if (same) return;
        const Vec2 was[] = {corner(before, at, true).position, corner(before, at + 1, true).position,
                            corner(before, at + 2, true).position};
        const Vec2 is[] = {corner(now, at, false).position, corner(now, at + 1, false).position,
                           corner(now, at + 2, false).position};
        FoundPolygons(was, is, i);
        first_changed_ = std::min(first_changed_, i);
      };
      // A textured quad changes only where its picture shows, as it was and as it is.
      const bool pictured = now.state.fill == Fill::Textured;
      for (std::uint32_t at = 0; at + 2 < now.index_count;) {
        if (!pictured || at + 6 > now.index_count || !IsQuad(indices, now.first_index + at) ||
            !IsQuad(last_indices_, before.first_index + at)) {
          triangle(at);
          at += 3;
          continue;
        }
        const std::uint32_t first = indices[now.first_index + at];
        const std::uint32_t last_first = last_indices_[before.first_index + at];
        const std::span<const DeviceVertex, 4> is(&vertices[first], 4);
        const std::span<const DeviceVertex, 4> was(&last_vertices_[last_first], 4);
        if (!std::ranges::equal(is, was, SameVertex) && !FoundVisibleQuads(was, is, *now.state.texture, i)) {
          triangle(at);
          triangle(at + 3);
        }
        at += 6;
      }
    }
    if (found_.size() != changes) first_changed_ = std::min(first_changed_, i);
  }
  if (!found_.empty()) FindCovers(batches, vertices, indices, first_changed_ + 1);
  // What a still opaque rectangle above a change hides there did not change: only the rest is drawn again.
  for (const Changed& change : found_) {
    pieces_.assign(1, change.box);
    for (const Cover& cover : covers_) {
      if (cover.batch <= change.batch) continue;
      CutOut(pieces_, cover.box, kMostPieces);
    }
    for (const Box& piece : pieces_) AddChange(piece);
  }
  JoinParts(kMostParts);
  const size_t from = std::min(kept_layers_, batches.size());
  calls_joined_ = false;
  while (changes_.size() > 1 && DrawCallsOver(batches, from) > kMostDrawCalls) {
    JoinParts(changes_.size() - 1);
    calls_joined_ = true;
  }
  double parts = 0;
  for (const Box& box : changes_) parts += DrawingCost(batches, box, from, kept_layers_ > 0);
  if (parts >= DrawingCost(batches, whole, from, kept_layers_ > 0)) changes_.assign(1, whole);
}

// What drawing the shown batches from `from` on again inside the box costs, in pixels: those of each batch
// over it, and of the kept picture where it starts from that, and a draw call's worth for each batch drawn.
double GlDevice::DrawingCost(std::span<const DrawList::Batch> batches, const Box& box, size_t from,
                             bool over_kept) const {
  double pixels = over_kept ? Area(box) : 0;
  for (const DrawList::Batch& batch : batches.subspan(from)) {
    const double drawn = Area(Intersection(Intersection(batch.bounds, batch.state.clip), box));
    if (drawn > 0) pixels += drawn + kDrawCallPixels;
  }
  return pixels;
}

// A tall triangle or other convex polygon, as a turning one, fills little of its box: it is found in bands
// across the screen, each as wide as the polygon where it was and where it is within the band.
void GlDevice::FoundPolygons(std::span<const Vec2> was, std::span<const Vec2> is, size_t batch) {
  if (was.empty() && is.empty()) return;
  const Vec2 start = is.empty() ? was[0] : is[0];
  Box both{start.x, start.y, start.x, start.y};
  for (const auto& polygon : {was, is}) {
    for (const Vec2 point : polygon) {
      both = {std::min(both.left, point.x), std::min(both.bottom, point.y), std::max(both.right, point.x),
              std::max(both.top, point.y)};
    }
  }
  const float from = std::max(both.bottom, 0.0f), to = std::min(both.top, static_cast<float>(height_));
  if (to - from < 2 * kBand || both.right - both.left < 2 * kBand) {
    Found(both, batch);
    return;
  }
  for (float low = from; low < to; low += kBand) {
    const float high = std::min(low + kBand, to);
    float left = both.right, right = both.left;
    const auto take = [&](float x) {
      left = std::min(left, x);
      right = std::max(right, x);
    };
    for (const auto& polygon : {was, is}) {
      for (size_t k = 0; k < polygon.size(); ++k) {
        const Vec2 p = polygon[k], q = polygon[(k + 1) % polygon.size()];
        if (p.y >= low && p.y <= high) take(p.x);
        for (const float y : {low, high}) {
          if ((p.y - y) * (q.y - y) < 0) take(p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x));
        }
      }
    }
    if (left < right) Found({left, low, right, high}, batch);
  }
}

bool GlDevice::FoundVisibleQuads(std::span<const DeviceVertex, 4> was, std::span<const DeviceVertex, 4> is,
                                 const Texture& texture, size_t batch) {
  if (!VisibleOutline(was, texture, was_outline_) || !VisibleOutline(is, texture, is_outline_)) return false;
  FoundPolygons(was_outline_, is_outline_, batch);
  return true;
}

// The quad's corners go round it; its texture is laid straight along its sides where the corner after the
// first has one coordinate of the first and the other of the third, and the one after that the reverse.
bool GlDevice::VisibleOutline(std::span<const DeviceVertex, 4> quad, const Texture& texture,
                              std::vector<Vec2>& outline) {
  const Vec2 low_uv = quad[0].uv, high_uv = quad[2].uv;
  if (low_uv.x == high_uv.x || low_uv.y == high_uv.y) return false;
  const DeviceVertex* along_u = nullptr;
  const DeviceVertex* along_v = nullptr;
  for (const DeviceVertex* side : {&quad[1], &quad[3]}) {
    if (side->uv == Vec2{high_uv.x, low_uv.y}) along_u = side;
    if (side->uv == Vec2{low_uv.x, high_uv.y}) along_v = side;
  }
  if (!along_u || !along_v) return false;
  const Vec2 u_side = along_u->position - quad[0].position, v_side = along_v->position - quad[0].position;
  // A parallelogram, as any quad moved, turned or scaled on the screen is.
  const Vec2 off = quad[0].position + u_side + v_side - quad[2].position;
  if (std::abs(off.x) > kEdgeDoubt || std::abs(off.y) > kEdgeDoubt) return false;
  const float u_length = std::hypot(u_side.x, u_side.y), v_length = std::hypot(v_side.x, v_side.y);
  if (u_length < kEdgeDoubt || v_length < kEdgeDoubt) return false;
  const Vec2 size = ToVec2({texture.Width(), texture.Height()});
  const float texels_per_pixel = std::max(std::abs(high_uv.x - low_uv.x) * size.x / u_length,
                                          std::abs(high_uv.y - low_uv.y) * size.y / v_length);
  const auto part = texture.VisiblePartWithin(low_uv, high_uv, FilterReach(texels_per_pixel));
  if (!part) return false;
  outline.clear();
  if (!part->any) return true;
  // Round the circle, inside the box; then along the quad, from its middle, where -1 to 1 across the
  // texture's rectangle runs from its lower coordinate to its higher.
  const float corner = part->radius * kRoundCorner;
  for (int k = 0; k < kRoundSides; ++k) {
    const float angle = (static_cast<float>(k) + 0.5f) * 2 * std::numbers::pi_v<float> / kRoundSides;
    outline.push_back({corner * std::cos(angle), corner * std::sin(angle)});
  }
  CutPolygon(outline, spare_outline_, [&](Vec2 p) { return p.x - part->low.x; });
  CutPolygon(outline, spare_outline_, [&](Vec2 p) { return part->high.x - p.x; });
  CutPolygon(outline, spare_outline_, [&](Vec2 p) { return p.y - part->low.y; });
  CutPolygon(outline, spare_outline_, [&](Vec2 p) { return part->high.y - p.y; });
  const Vec2 middle = quad[0].position + (u_side + v_side) * 0.5f;
  const Vec2 s_half = u_side * (high_uv.x > low_uv.x ? 0.5f : -0.5f);
  const Vec2 t_half = v_side * (high_uv.y > low_uv.y ? 0.5f : -0.5f);
  for (Vec2& point : outline) point = middle + s_half * point.x + t_half * point.y;
  return true;
}

void GlDevice::Found(const Box& changed, size_t batch) {
  const Box box = WholePixels(changed, width_, height_);
  if (!IsEmpty(box)) found_.push_back({box, batch});
}

// Quads of opaque pixels drawn as they are, upright on the screen, from the batch `from` on: each hides,
// wherever it samples its texture's opaque part, everything drawn before it. A pixel counts where its centre
// is inside, which quads side by side share without a gap, so those of one batch that meet along a whole
// side are joined, as the slices of a panel; only those large enough to be worth cutting parts around are
// kept.
void GlDevice::FindCovers(std::span<const DrawList::Batch> batches, std::span<const DeviceVertex> vertices,
                          std::span<const std::uint32_t> indices, size_t from) {
  covers_.clear();
  const Box screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  for (size_t i = from; i < batches.size(); ++i) {
    const DrawList::Batch& batch = batches[i];
    const DrawList::State& state = batch.state;
    if (state.fill != Fill::Textured || state.material || state.values || state.multiply ||
        state.stencil != 0 || state.stencil_write != StencilWrite::None || !state.texture ||
        state.texture->repeats) {
      continue;
    }
    const size_t first_cover = covers_.size();
    const Box clip = Intersection({std::ceil(state.clip.left), std::ceil(state.clip.bottom),
                                   std::floor(state.clip.right), std::floor(state.clip.top)},
                                  screen);
    const std::uint32_t end = batch.first_index + batch.index_count;
    for (std::uint32_t at = batch.first_index; at + 6 <= end;) {
      const std::uint32_t first = indices[at];
      if (!IsQuad(indices, at)) {
        at += 3;
        continue;
      }
      at += 6;
      const auto hidden = HiddenBy(vertices.subspan(first, 4), *state.texture);
      if (!hidden) continue;
      const Box box = Intersection(*hidden, clip);
      if (!IsEmpty(box)) covers_.push_back({box, i});
    }
    // Joins those that share a whole side, across and then up, until none do.
    const auto joined = std::span(covers_).subspan(first_cover);
    for (bool joining = joined.size() <= kMostJoined; joining;) {
      joining = false;
      for (Cover& a : joined) {
        for (Cover& b : joined) {
          if (&a == &b || IsEmpty(a.box) || IsEmpty(b.box)) continue;
          if (a.box.bottom == b.box.bottom && a.box.top == b.box.top && a.box.right == b.box.left) {
            a.box.right = b.box.right;
          } else if (a.box.left == b.box.left && a.box.right == b.box.right && a.box.top == b.box.bottom) {
            a.box.top = b.box.top;
          } else {
            continue;
          }
          b.box = kNothing;
          joining = true;
        }
      }
    }
    std::erase_if(covers_, [&](const Cover& cover) {
      return cover.batch == i && (cover.box.right - cover.box.left < kLeastCover ||
                                  cover.box.top - cover.box.bottom < kLeastCover);
    });
  }
}

// The whole pixels whose centres an upright quad of opaque colour covers where its texture is opaque.
std::optional<DrawList::Box> GlDevice::HiddenBy(std::span<const DeviceVertex> quad,
                                                const Texture& texture) const {
  Box box{quad[0].position.x, quad[0].position.y, quad[0].position.x, quad[0].position.y};
  for (const DeviceVertex& corner : quad) {
    if (corner.color.a != 255) return std::nullopt;
    box = {std::min(box.left, corner.position.x), std::min(box.bottom, corner.position.y),
           std::max(box.right, corner.position.x), std::max(box.top, corner.position.y)};
  }
  if (box.right - box.left < kLeastCover || box.top - box.bottom < kLeastCover) return std::nullopt;
  // Upright: each corner on two sides of the box, and the texture laid straight along them.
  const DeviceVertex* low = nullptr;
  const DeviceVertex* high = nullptr;
  for (const DeviceVertex& corner : quad) {
    const bool left = corner.position.x == box.left, bottom = corner.position.y == box.bottom;
    if (!(left || corner.position.x == box.right) || !(bottom || corner.position.y == box.top))
      return std::nullopt;
    if (left && bottom) low = &corner;
    if (!left && !bottom) high = &corner;
  }
  if (!low || !high) return std::nullopt;
  for (const DeviceVertex& corner : quad) {
    const bool left = corner.position.x == box.left, bottom = corner.position.y == box.bottom;
    if (corner.uv.x != (left ? low : high)->uv.x || corner.uv.y != (bottom ? low : high)->uv.y)
      return std::nullopt;
  }
  const Vec2 size = ToVec2({texture.Width(), texture.Height()});
  const float texels_per_pixel = std::max(std::abs(high->uv.x - low->uv.x) * size.x / (box.right - box.left),
                                          std::abs(high->uv.y - low->uv.y) * size.y / (box.top - box.bottom));
  const int reach = FilterReach(texels_per_pixel);
  const auto part = texture.OpaquePartWithin(Min(low->uv, high->uv), Max(low->uv, high->uv), reach);
  if (!part) return std::nullopt;
  // From texture coordinates back to the screen along each side; a side of the quad's own stays exact.
  const auto place = [](float uv, float uv_low, float uv_high, float low_side, float high_side) {
    if (uv == uv_low) return low_side;
    if (uv == uv_high) return high_side;
    return low_side + (uv - uv_low) / (uv_high - uv_low) * (high_side - low_side);
  };
  const float x1 = place(part->first.x, low->uv.x, high->uv.x, box.left, box.right);
  const float x2 = place(part->second.x, low->uv.x, high->uv.x, box.left, box.right);
  const float y1 = place(part->first.y, low->uv.y, high->uv.y, box.bottom, box.top);
  const float y2 = place(part->second.y, low->uv.y, high->uv.y, box.bottom, box.top);
  // A pixel is drawn where its centre is inside: from the first whose centre is past a low side, up to the
  // first whose centre is at a high one, by more than the rasteriser may move a corner in rounding it.
  const auto from = [](float side) { return std::ceil(side - 0.5f + kEdgeDoubt); };
  const auto to = [](float side) { return std::ceil(side - 0.5f - kEdgeDoubt); };
  return Box{from(std::min(x1, x2)), from(std::min(y1, y2)), to(std::max(x1, x2)), to(std::max(y1, y2))};
}

// A box joins the part that would grow by little for it, or else is a part of its own; beyond the most
// gathered, it joins the part that grows least by it. Parts may overlap: each is drawn whole, so what lies in
// two is drawn twice, and the same both times.
void GlDevice::AddChange(const Box& box) {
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
  if (changes_.size() < kMostGathered) {
    changes_.push_back(box);
  } else {
    changes_[best] = Union(changes_[best], box);
  }
}

// The draw calls that drawing the parts again takes, before they are cut round kept regions and covers.
size_t GlDevice::DrawCallsOver(std::span<const DrawList::Batch> batches, size_t from) const {
  size_t calls = 0;
  for (const Box& part : changes_) {
    if (kept_layers_ > 0) ++calls;
    for (const DrawList::Batch& batch : batches.subspan(from)) {
      if (!IsEmpty(Intersection(Intersection(batch.bounds, batch.state.clip), part))) ++calls;
    }
  }
  return calls;
}

// Joins the two parts that grow least by it, until there are at most `most` parts.
void GlDevice::JoinParts(size_t most) {
  const auto area = [](const Box& b) { return static_cast<double>(b.right - b.left) * (b.top - b.bottom); };
  while (changes_.size() > most) {
    size_t first = 0, second = 1;
    double least = 0;
    for (size_t i = 0; i < changes_.size(); ++i) {
      for (size_t j = i + 1; j < changes_.size(); ++j) {
        const double growth = area(Union(changes_[i], changes_[j])) - area(changes_[i]) - area(changes_[j]);
        if ((i == 0 && j == 1) || growth < least) {
          first = i;
          second = j;
          least = growth;
        }
      }
    }
    changes_[first] = Union(changes_[first], changes_[second]);
    changes_.erase(changes_.begin() + static_cast<std::ptrdiff_t>(second));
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
  glBindFramebuffer(GL_READ_FRAMEBUFFER, into_framebuffer_ && !straight_ ? framebuffer_ : 0);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const auto row = [&](int y) { return bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_; };
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height_ - 1 - y));
  for (Rgba8& pixel : bitmap.pixels) pixel.a = 255;
  return bitmap;
}

}  // namespace purlwick
