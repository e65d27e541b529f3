// Draws a DrawList with OpenGL ES 3.0. The window owns it, and keeps its context current.
#pragma once

#include <memory>

#include "engine/render/draw_list.h"

namespace purlwick {

class GlLoader;
class GlPrograms;
class GlTextures;

class GlDevice {
 public:
  // With a loader, pages are set up and uploaded on its thread.
  explicit GlDevice(std::unique_ptr<GlLoader> loader = nullptr);
  ~GlDevice();

  // Before a frame's update, and once the window is open: hands the pictures decoded since to the loader,
  // which sets them up alongside the update rather than after the frame's draw list.
  void SendDecoded();
  // Draws nothing and answers false when a picture that the list draws is still being decoded or uploaded,
  // unless told to wait for it; the frame before then stays on the screen.
  bool Draw(const DrawList& list, Color background, float time, bool wait);
  // Returns once everything handed to GL has been drawn.
  void Finish() const;
  // What was last drawn, until the buffers are swapped.
  Bitmap ReadPixels() const;
  // After the buffers are swapped: sends the frame on, and waits for the one before it to be done.
  void EndFrame();

 private:
  std::unique_ptr<GlPrograms> programs_;
  std::unique_ptr<GlTextures> textures_;
  unsigned vertex_array_ = 0;
  unsigned buffers_[2] = {};
  // The fence after the frame still on its way.
  void* frame_in_flight_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace purlwick
