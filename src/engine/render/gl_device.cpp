#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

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

}  // namespace

GlDevice::GlDevice(std::unique_ptr<GlLoader> loader)
    : programs_(std::make_unique<GlPrograms>()), textures_(std::make_unique<GlTextures>(std::move(loader))) {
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
  glDeleteBuffers(2, buffers_);
  glDeleteVertexArrays(1, &vertex_array_);
}

void GlDevice::SendDecoded() { textures_->UploadAhead(0); }

bool GlDevice::Draw(const DrawList& list, Color background, float time, bool wait) {
  textures_->DropUnused();
  if (!textures_->Ready(list, kAheadPixels, kNeededPixels) && !wait) return false;
  width_ = static_cast<int>(list.ScreenSize().x);
  height_ = static_cast<int>(list.ScreenSize().y);
  programs_->BeginFrame(list.ScreenSize(), list.WorldToScreen().Inverse(), time);

  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  ApplyStencil({});
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);

  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes()), list.Vertices().data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size_bytes()),
               list.Indices().data(), GL_STREAM_DRAW);

  const DrawList::State* last = nullptr;
  for (const DrawList::Batch& batch : list.ShownBatches()) {
    const DrawList::State& state = batch.state;
    if (!last || last->texture != state.texture) textures_->Bind(*state.texture);
    if (!last || last->clip != state.clip) ApplyClip(state.clip);
    if (!last || last->stencil != state.stencil || last->stencil_write != state.stencil_write)
      ApplyStencil(state);
    if (!last || last->multiply != state.multiply) {
      glBlendFunc(state.multiply ? GL_DST_COLOR : GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    programs_->Use(state);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.index_count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.first_index * sizeof(std::uint32_t)));
    last = &state;
  }
  return true;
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
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  const auto row = [&](int y) { return bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_; };
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height_ - 1 - y));
  for (Rgba8& pixel : bitmap.pixels) pixel.a = 255;
  return bitmap;
}

}  // namespace purlwick
