// The frame loop, and the owner of the window and the sound device. One exists at a time.
//
// A frame: clock, input, UI events, Update, routines, tweens, LateUpdate, UI layout,
// end-of-frame routines, destruction, drawing.
#pragma once

#include <filesystem>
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
  // Headless, draws every frame all the same, into a hidden picture, and waits for the drawing to end, so
  // that what a frame costs can be timed.
  bool draw = false;
  // Where the window's device keeps the programs it links for the next run; none where empty.
  std::filesystem::path programs;
};

// What one frame cost, in seconds of the main thread.
struct FrameTiming {
  // frameStarted, UI events, updates, routines, tweens, layout and destruction.
  double scene = 0;
  double drawList = 0;
  // Handing the draw list to GL.
  double draw = 0;
  // The swap, with any wait for the display; headless, waiting for the drawing to end.
  double present = 0;
  // After the swap: the driver made ready for what frames soon after draw (the first frame of a window).
  double ahead = 0;
  // SteadySeconds when the frame was done.
  double end = 0;
  // False when nothing was drawn because a picture that the frame shows was still on its way, so that the
  // frame before stayed on the screen.
  bool shown = true;

  // The frame's own work: all but the swap.
  double Work() const { return scene + drawList + draw + ahead; }
  // SteadySeconds when the frame was on the screen, or would have been.
  double Swapped() const { return end - ahead; }
};

class Engine {
 public:
  // With a window, throws std::runtime_error (one line for the player) when there is no display or GL.
  explicit Engine(EngineOptions options = {});
  // Destroys the scene and stops every routine and tween, without the quit callbacks.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Plays until the window is closed or Application::Quit is called, then calls Quit; or until
  // Application::Relaunch is called, without calling it.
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
  // Whether the pictures of what an opaque picture over the whole screen hides are made ready all the
  // same, for the moment it shows (the default). A page that waits on the player turns it off, so that
  // the screen built beneath it holds no pictures meanwhile.
  static void KeepHiddenReady(bool on);
  static bool KeepsHiddenReady();

  // Raised in every frame before the first Update, for services that are not components.
  Signal<> frameStarted;
  // The last whole frame: read within frameStarted, the one before.
  const FrameTiming& LastFrame() const { return last_frame_; }

 private:
  void RunScene();
  void TellScene();
  bool Draw(const DrawList& list, bool wait);
  Window& HeadlessWindow();
  bool PollWindow();

  const EngineOptions options_;
  std::unique_ptr<SceneDrawer> drawer_;
  std::unique_ptr<Window> window_;
  FrameTiming last_frame_;
  bool focused_ = true;
  bool paused_ = false;
  bool covered_ = false;
  // What the scene was last told.
  bool scene_focused_ = true;
  bool scene_paused_ = false;
  bool readied_text_ = false;
};

// Makes every component of the engine known to templates. The engine calls it; calling again is harmless.
void RegisterEngineComponents();

}  // namespace purlwick
