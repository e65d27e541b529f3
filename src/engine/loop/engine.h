// The frame loop, and the owner of the window and the sound device. One exists at a time.
//
// A frame: clock, input, UI events, Update, routines, tweens, LateUpdate, UI layout,
// end-of-frame routines, destruction, drawing.
#pragma once

#include <memory>
#include <string>

#include "base/math.h"
#include "base/signal.h"
#include "engine/render/texture.h"

namespace purlwick {

class DrawList;
class SceneDrawer;
class Window;

struct EngineOptions {
  std::string title;
  Int2 size{540, 960};
  // No window and no sound; time moves only by Step, and nothing is drawn until a picture is asked for.
  bool headless = false;
};

class Engine {
 public:
  // With a window, throws std::runtime_error (one line for the player) when there is no display or GL.
  explicit Engine(EngineOptions options = {});
  // Destroys the scene and stops every routine and tween, without the quit callbacks.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Plays until the window is closed or Application::Quit is called, then calls Quit.
  void Run();
  // One frame of that length. Headless, a job given to the worker pool always takes exactly one.
  void Step(double seconds = 1.0 / 60);

  // Tell the scene, as the window does.
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  void Quit();
  // Something of the device's lies over the game, which is told that it lost focus and is paused. From the
  // next frame on, game time stands still and only frameStarted and the drawing run.
  void SetCovered(bool covered);

  // The scene as it stands. The draw list needs no GL; the other two throw without it.
  const DrawList& BuildDrawList();
  Bitmap Capture();
  void Screenshot(const std::string& path) { Capture().SavePng(path); }

  void SetWindowIcon(const Bitmap& icon);

  // At most this many frames a second; 0 or less for 60. Both outlive any one engine.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int frames_per_second);
  static void SetVsync(bool on);

  // Raised in every frame before the first Update, for services that are not components.
  Signal<> frameStarted;

 private:
  void RunScene();
  void TellScene();
  void Draw();
  bool PollWindow();

  const EngineOptions options_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<Window> window_;
  bool focused_ = true;
  bool paused_ = false;
  bool covered_ = false;
  // What the scene was last told.
  bool scene_focused_ = true;
  bool scene_paused_ = false;
};

// Makes every component of the engine known to templates. The engine calls it; calling again is harmless.
void RegisterEngineComponents();

}  // namespace purlwick
