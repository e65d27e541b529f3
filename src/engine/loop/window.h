// The desktop window and its GL context, or a surface that needs no display. The engine owns it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/math.h"

struct SDL_Window;
union SDL_Event;

namespace purlwick {

class GlDevice;
class GlLoader;
struct Bitmap;

// The game's own window, or a box: a small one of a fixed size that tells the player something and waits,
// with no second context for loading pictures.
enum class WindowKind { Game, Box };

class Window {
 public:
  // What the window system has told us so far.
  struct Status {
    bool focused = true;
    bool minimised = false;
    bool close_requested = false;
  };

  // Throws std::runtime_error, with one line for the player, when there is no display or no GL. The device
  // keeps the programs it links in `programs`, where given.
  Window(const std::string& title, Int2 size, bool offscreen, const std::filesystem::path& programs = {},
         WindowKind kind = WindowKind::Game);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Posts the pending events to Input, first waiting up to `wait_seconds` for there to be one.
  const Status& Poll(double wait_seconds = 0);
  Int2 PixelSize() const;
  // In frames a second; 0 when unknown.
  int RefreshRate() const;
  void SetIcon(const Bitmap& icon);

  GlDevice& Device() { return *device_; }
  void Present(bool vsync);

 private:
  void Open(const std::string& title, Int2 size, bool offscreen, const std::filesystem::path& programs,
            WindowKind kind);
  // A hidden window and a context sharing the main one's textures, for the device's loader; null where
  // the driver cannot make them.
  std::unique_ptr<GlLoader> StartLoader();
  void Close();
  void Handle(const SDL_Event& event);
  void HandleWindowEvent(int kind);
  void HandleKey(const SDL_Event& event);
  void SyncTextInput();
  Vec2 PixelsPerPoint() const;
  Vec2 ToScreen(int x, int y) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  SDL_Window* loader_window_ = nullptr;
  void* loader_context_ = nullptr;
  std::unique_ptr<GlDevice> device_;
  Status status_;
  std::optional<bool> vsync_;
  std::optional<Rect> text_input_;
};

// Whether a window could show: there is a display to reach, and the video driver chosen, if any, shows what
// it draws. So that what a box needs is gathered only where one could show (engine/loop/message_box.h).
bool WindowsCanShow();

}  // namespace purlwick
