#include "engine/loop/engine.h"

#include <chrono>
#include <thread>

#include "base/freed_memory.h"
#include "base/scheduler.h"
#include "base/worker_pool.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/loop/browser.h"
#include "engine/loop/frame_pacer.h"
#include "engine/loop/window.h"
#include "engine/render/gl_device.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/storage/application.h"
#include "engine/text/fonts.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace purlwick {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr double kPausedWaitSeconds = 0.5;

int target_frame_rate = kDefaultFrameRate;
bool vsync = true;

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), drawer_(std::make_unique<SceneDrawer>()) {
  RegisterEngineComponents();
  FindFontsAhead();
  MakeGlyphPageAhead();
  Application::SetFocused(true);
  Time::Reset();
  Input::Reset();
  Int2 size = options_.size;
  if (!options_.headless) {
    window_ = std::make_unique<Window>(options_.title, size, false, options_.programs);
    size = window_->PixelSize();
    Audio::Open();
    Application::SetUrlOpener(OpenInBrowser);
    Time::SetRealtimeSource([start = SteadySeconds()] { return SteadySeconds() - start; });
    // The splash, decoded while the window opened, is set up while the game is made.
    window_->Device().SendDecoded();
  }
  Screen::SetSize(size.x, size.y);
}

Engine::~Engine() {
  Scene::Clear();
  Scheduler::StopAll();
  Tween::KillEverything();
  WorkerPool::Shutdown();
  EventSystem::Reset();
  Input::Reset();
  Audio::Close();
}

void Engine::Run() {
  // The driver's code and the pictures for the first frame are made ready before it, the code while the
  // loader sets the pictures up: the window has nothing on it yet, and the first frame then shows at once.
  if (window_) window_->Device().Prepare(BuildDrawList());
  FramePacer pacer;
  double last_frame = SteadySeconds();
  while (!Application::IsQuitRequested() && !Application::IsRelaunchRequested()) {
    if (options_.headless) {
      Step();
      ReturnFreedMemoryIfAsked();
      continue;
    }
    if (!PollWindow()) break;
    if (paused_) continue;
    const double now = SteadySeconds();
    Step(now - std::exchange(last_frame, now));
    // Giving the heap's freed pages back takes its arenas' locks in turn: done by this thread, between
    // frames and with time to spare, it holds none of this thread's allocations up in a frame.
    if (pacer.HasTimeToSpare(SteadySeconds(), last_frame_.Work(), target_frame_rate, window_->RefreshRate(),
                             vsync))
      ReturnFreedMemoryIfAsked();
    const double sleep =
        pacer.SleepAfterFrame(SteadySeconds(), target_frame_rate, window_->RefreshRate(), vsync);
    std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }
  if (!Application::IsRelaunchRequested()) Quit();
}

// Answers false when the window is to close.
bool Engine::PollWindow() {
  const Window::Status& status = window_->Poll(paused_ ? kPausedWaitSeconds : 0);
  if (!status.minimised) SetPaused(false);
  SetFocus(status.focused && !status.minimised);
  SetPaused(status.minimised);
  const Int2 size = window_->PixelSize();
  if (!paused_) Guarded([&] { Screen::SetSize(size.x, size.y); });
  return !status.close_requested;
}

void Engine::Step(double seconds) {
  if (options_.headless) WorkerPool::WaitUntilIdle();
  FrameTiming timing;
  double mark = SteadySeconds();
  // The time since the last lap.
  const auto lap = [&mark] {
    const double now = SteadySeconds();
    return now - std::exchange(mark, now);
  };
  const bool halted = covered_;
  const float scale = Time::TimeScale();
  Time::SetTimeScale(halted ? 0 : scale);
  Time::BeginFrame(seconds);
  Time::SetTimeScale(scale);
  Input::BeginFrame();
  if (window_ && (!options_.headless || options_.draw)) window_->Device().SendDecoded();
  frameStarted.EmitGuarded();
  if (!halted) RunScene();
  timing.scene = lap();
  if (!options_.headless || options_.draw) {
    const DrawList& list = BuildDrawList();
    timing.drawList = lap();
    timing.shown = Draw(list, false);
    timing.draw = lap();
    // A frame that changed nothing leaves the one before on the screen, unswapped.
    const bool drawn = timing.shown && !window_->Device().DrewNothing();
    if (drawn && options_.headless) HeadlessWindow().Device().Finish();
    if (drawn && !options_.headless) window_->Present(vsync);
    timing.present = lap();
    // The first frame of a window is the splash and shows at once; in the time left before the next, the
    // driver makes its code for drawing text, which the first screens all do, and which a frame showing
    // them would otherwise wait for.
    if (drawn && !options_.headless && !std::exchange(readied_text_, true)) {
      const DrawList::State text{.texture = &FirstGlyphPage(), .fill = Fill::DistanceField};
      window_->Device().ReadyAhead({&text, 1});
      timing.ahead = lap();
    }
  }
  timing.end = mark;
  last_frame_ = timing;
}

void Engine::RunScene() {
  EventSystem::Update();
  Scene::Update();
  Scheduler::Update();
  Tween::UpdateAll();
  Scene::LateUpdate();
  UiLayout::Flush();
  Scheduler::EndFrame();
  Scene::EndFrame();
}

void Engine::SetFocus(bool focused) {
  focused_ = focused;
  TellScene();
}

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  TellScene();
}

void Engine::SetCovered(bool covered) {
  covered_ = covered;
  TellScene();
}

// As on a phone, focus is lost before the pause and comes back after it.
void Engine::TellScene() {
  const auto tell_pause = [this](bool paused) {
    if (std::exchange(scene_paused_, paused) == paused) return;
    Audio::SetPaused(paused);
    Scene::SendPause(paused);
  };
  const bool focused = focused_ && !covered_;
  const bool paused = paused_ || covered_;
  if (!paused) tell_pause(false);
  if (std::exchange(scene_focused_, focused) != focused) {
    if (!focused) Input::PostCancelTouches();
    Application::SetFocused(focused);
    Scene::SendFocus(focused);
  }
  tell_pause(paused);
}

void Engine::Quit() { Scene::SendQuit(); }

const DrawList& Engine::BuildDrawList() {
  UiLayout::Flush();
  const DrawList& list = drawer_->Build();
  FinishGlyphFields();
  return list;
}

bool Engine::Draw(const DrawList& list, bool wait) {
  const Camera* camera = Camera::Main();
  Window& window = options_.headless ? HeadlessWindow() : *window_;
  return window.Device().Draw(list, camera ? camera->backgroundColor : Color::Black(),
                              static_cast<float>(Time::Now()), wait);
}

// Headless, pictures are drawn into a hidden window of the screen's size.
Window& Engine::HeadlessWindow() {
  const Int2 size{Screen::Width(), Screen::Height()};
  if (!window_ || window_->PixelSize() != size) {
    window_.reset();
    window_ = std::make_unique<Window>(options_.title, size, true);
  }
  return *window_;
}

Bitmap Engine::Capture() {
  Draw(BuildDrawList(), true);
  return window_->Device().ReadPixels();
}

void Engine::SetWindowIcon(const Bitmap& icon) {
  if (!options_.headless) window_->SetIcon(icon);
}

int Engine::TargetFrameRate() { return target_frame_rate; }

void Engine::SetTargetFrameRate(int frames_per_second) {
  target_frame_rate = frames_per_second > 0 ? frames_per_second : kDefaultFrameRate;
}

void Engine::SetVsync(bool on) { vsync = on; }

void Engine::KeepHiddenReady(bool on) { GlDevice::KeepHiddenReady(on); }

bool Engine::KeepsHiddenReady() { return GlDevice::KeepsHiddenReady(); }

}  // namespace purlwick
