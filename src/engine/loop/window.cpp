/*
 * Opens an SDL window with an OpenGL ES 3.0 context, passes its events to Input and shows what its
 * GlDevice draws. Opening picks a video driver, makes the window and context, then a second,
 * sharing context for the loader, and last the device. Poll drains SDL's queue: touches, keys and
 * text go on to Input, while close, focus and minimising are kept in the status it returns. SDL
 * counts points from the top left and the game counts pixels from the bottom left, so positions
 * are converted on the way through. GL work here relies on the window's own context being current.
 */
#include "engine/loop/window.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/input/input.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_loader.h"

namespace purlwick {
namespace {

constexpr Int2 kSmallestWindow{270, 480};
// Room for the title bar, when the window is fitted to a small display.
constexpr int kFrameAllowance = 48;

// Call it straight after the SDL call that failed, since a later one may replace the message.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " (" + SDL_GetError() + ")");
}

// The drivers that give a window nobody sees ("evdev" is the dummy one with the console's input).
bool ShowsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Whether a Wayland compositor could be reached. Asked when none can, libwayland prints its own complaint
// to standard error, so SDL is kept from asking.
bool WaylandReachable() {
  // An absolute WAYLAND_DISPLAY is the socket's own path; any other name is looked up in
  // XDG_RUNTIME_DIR, which must then be absolute. Only the environment is read, and no connection
  // is tried.
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  if (display && display[0] == '/') return true;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  return runtime && runtime[0] == '/';
}

// The video drivers SDL may try on its own: all but those that show nothing, and Wayland when it cannot be
// reached.
std::string SeenDrivers() {
  std::string drivers;
  const bool wayland = WaylandReachable();
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (ShowsNothing(name) || (name == "wayland" && !wayland)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}

// Only the height is fitted, and the width follows in proportion. With 768 usable units of height,
// 768 - 48 leaves 720, and 540 by 960 becomes 540 * 720 / 960 = 405 by 720. Where the display's
// bounds are unknown, the size stays.
Int2 FitToDisplay(Int2 size) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
  const int height = std::max(usable.h - kFrameAllowance, kSmallestWindow.y);
  return size.y <= height ? size : Int2{size.x * height / size.y, height};
}

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
  }
}

}  // namespace

Window::Window(const std::string& title, Int2 size, bool offscreen, const std::filesystem::path& programs,
               WindowKind kind) {
  try {
    Open(title, size, offscreen, programs, kind);
  } catch (...) {
    // A destructor does not run for an object whose constructor threw, so whatever Open had made
    // is released here.
    Close();
    throw;
  }
}

Window::~Window() { Close(); }

// Answers from the environment alone, without starting SDL, so a yes is no promise that a window
// will open.
bool WindowsCanShow() {
  if (const char* driver = SDL_getenv("SDL_VIDEODRIVER"); driver && ShowsNothing(driver)) return false;
  const char* display = SDL_getenv("DISPLAY");
  return (display && *display) || WaylandReachable();
}

void Window::Open(const std::string& title, Int2 size, bool offscreen, const std::filesystem::path& programs,
                  WindowKind kind) {
  const bool box = kind == WindowKind::Box;
  const bool driver_chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  // The override priority beats even an SDL_VIDEODRIVER set in the environment, so offscreen stays
  // offscreen. Otherwise a driver chosen there is left alone, even one that shows nothing.
  if (offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else if (!driver_chosen)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SeenDrivers().c_str());
  // With handlers, SDL turns an interrupt or a termination signal into SDL_QUIT, which Poll
  // reports as a close. Offscreen, the signals keep their usual effect.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
  // Otherwise SDL would add mouse events to each touch, and one finger would arrive twice under
  // two ids.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A window manager keeps a dialog above the windows it was opened over.
  SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, box ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
  // Video is never shut down here, so a later window finds it running, and the driver hint then
  // changes nothing.
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (offscreen || !driver_chosen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) throw std::runtime_error("There is no display to open a window on");
  // SDL falls back on a driver that shows nothing, where the game would run unseen.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const bool unseen = ShowsNothing(driver);
  if (unseen && !offscreen && !driver_chosen)
    throw std::runtime_error("There is no display to open a window on");

  // Attributes count only for what is created after them. The loader's window and context are made
  // under the same ones.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel :
       {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // A box keeps the size its layout was measured for, and an unseen window the size it was asked
  // for.
  if (!unseen && !box) size = FitToDisplay(size);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (box ? 0 : SDL_WINDOW_RESIZABLE));
  if (window_) context_ = SDL_GL_CreateContext(window_);
  // Without a window no context was attempted, so this one test catches both failures.
  if (!context_) Fail("OpenGL ES 3.0 is not available");
  // The video system and the GL driver stay until the program ends: drivers leak when unloaded.
  [[maybe_unused]] static const int pinned = SDL_GL_LoadLibrary(nullptr);
  if (!unseen && !box) SDL_SetWindowMinimumSize(window_, kSmallestWindow.x, kSmallestWindow.y);
  // SDL may begin with text input on; SyncTextInput turns it on once a field asks for it.
  SDL_StopTextInput();
  device_ = std::make_unique<GlDevice>(box ? nullptr : StartLoader(), programs);
}

// Gives the loader a context of its own that shares objects with the window's, on a hidden window.
// Returns null where that context cannot be made, and the device is then built without a loader,
// as a box's is.
std::unique_ptr<GlLoader> Window::StartLoader() {
  // Sharing is with whichever context is current, so the window's must be current here. The
  // attribute is cleared again below, or later contexts would share too.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  loader_window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (loader_window_) loader_context_ = SDL_GL_CreateContext(loader_window_);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // Making a context makes it current.
  if (SDL_GL_MakeCurrent(window_, context_) != 0) Fail("OpenGL ES 3.0 is not available");
  if (!loader_context_) return nullptr;
  // Copied so that the callbacks hold the handles themselves and not the Window.
  SDL_Window* const window = loader_window_;
  void* const context = loader_context_;
  return GlLoader::Start({.make_current = [=] { return SDL_GL_MakeCurrent(window, context) == 0; },
                          .release =
                              [=] {
                                SDL_GL_MakeCurrent(window, nullptr);
                                // What SDL keeps for a thread that it did not start.
                                SDL_TLSCleanup();
                              }});
}

// The device goes first, while the contexts it uses still exist, and each context goes before its
// window. The tests allow for an Open that stopped halfway. The pointers are not cleared, so this
// must run only once.
void Window::Close() {
  device_.reset();
  if (loader_context_) SDL_GL_DeleteContext(loader_context_);
  if (loader_window_) SDL_DestroyWindow(loader_window_);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

const Window::Status& Window::Poll(double wait_seconds) {
  SyncTextInput();
  // A close is reported by one Poll only, while focus and minimising last until an event changes
  // them.
  status_.close_requested = false;
  SDL_Event event;
  // The wait is cut to whole milliseconds, so 0.0166 seconds waits at most 16. It ends at the
  // first event, and the loop below takes the rest without waiting.
  if (wait_seconds > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(wait_seconds * 1000))) Handle(event);
  while (SDL_PollEvent(&event)) Handle(event);
  return status_;
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: status_.close_requested = true; break;
    case SDL_WINDOWEVENT:
      // The loader's hidden window raises events too, which must not change this one's status.
      if (event.window.windowID == SDL_GetWindowID(window_)) HandleWindowEvent(event.window.event);
      break;
    case SDL_KEYDOWN: HandleKey(event); break;
    case SDL_TEXTINPUT: Input::PostText(event.text.text); break;
    case SDL_TEXTEDITING: Input::PostComposition(event.edit.text); break;
    case SDL_MOUSEMOTION: Input::PostTouchMove(ToScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The left button acts as finger 0; the others do nothing.
      if (event.button.button != SDL_BUTTON_LEFT) break;
      (event.type == SDL_MOUSEBUTTONDOWN ? Input::PostTouchDown : Input::PostTouchUp)(
          ToScreen(event.button.x, event.button.y), 0);
      break;
    case SDL_MOUSEWHEEL:
      Input::PostWheel(ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                       {event.wheel.preciseX, event.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A touchpad reports fingers too, but acts through the mouse.
      if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
      const auto post = event.type == SDL_FINGERDOWN ? Input::PostTouchDown
                        : event.type == SDL_FINGERUP ? Input::PostTouchUp
                                                     : Input::PostTouchMove;
      // SDL gives a finger's place as 0 to 1 from the top: y 0.25 in a window 960 pixels high
      // becomes 0.75 * 960 = 720. Ids run from 1 to 65536, so that no finger is taken for the
      // mouse's 0.
      post(Vec2{event.tfinger.x, 1 - event.tfinger.y} * ToVec2(PixelSize()),
           1 + static_cast<int>(event.tfinger.fingerId & 0xffff));
      break;
    }
    default: break;
  }
}

void Window::HandleWindowEvent(int kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: status_.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: status_.focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: status_.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      status_.minimised = false;
      device_->DrawWholeNext();
      break;
    // The system may have dropped what the window showed; a still screen would draw nothing to put back.
    case SDL_WINDOWEVENT_EXPOSED: device_->DrawWholeNext(); break;
    // SDL turns a close into a quit only when no other window is left, and the loader's hidden one is.
    case SDL_WINDOWEVENT_CLOSE: status_.close_requested = true; break;
    default: break;
  }
}

void Window::HandleKey(const SDL_Event& event) {
  const SDL_Keysym& symbol = event.key.keysym;
  // Pasting works only while a field takes text, and the clipboard arrives as if typed. SDL hands
  // over the copy, which must be freed with SDL_free.
  if (text_input_ && symbol.sym == SDLK_v && (symbol.mod & KMOD_CTRL)) {
    char* pasted = SDL_GetClipboardText();
    Input::PostText(pasted);
    SDL_free(pasted);
  }
  const std::optional<Key> key = KeyOf(symbol.sym);
  // Held keys repeat, as Backspace should in a field, but a held Escape or back key counts once.
  if (key && !(event.key.repeat && key == Key::Escape)) Input::PostKey(*key);
}

// Follows the field that Input reports, and calls SDL only when its rectangle has changed,
// appeared or gone.
void Window::SyncTextInput() {
  if (text_input_ == Input::TextInputRect()) return;
  text_input_ = Input::TextInputRect();
  if (!text_input_) return SDL_StopTextInput();
  // SDL wants the top left corner in points. In a window 960 pixels high at 2 pixels per point, a
  // field from y 100 to 160 starts (960 - 160) / 2 = 400 points down.
  const Vec2 corner = Vec2{text_input_->x, ToVec2(PixelSize()).y - text_input_->Max().y} / PixelsPerPoint();
  const Vec2 size = text_input_->Size() / PixelsPerPoint();
  const SDL_Rect rect{RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(size.x), RoundToInt(size.y)};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

// Never less than 1 each way, so that callers may divide by it.
Int2 Window::PixelSize() const {
  Int2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return {std::max(size.x, 1), std::max(size.y, 1)};
}

Vec2 Window::PixelsPerPoint() const {
  Int2 points;
  SDL_GetWindowSize(window_, &points.x, &points.y);
  return ToVec2(PixelSize()) / Max(ToVec2(points), {1, 1});
}

// Takes the middle of the point, then turns y over: at one pixel per point and 960 high, the top
// row's 0 becomes 0.5 and then 959.5.
Vec2 Window::ToScreen(int x, int y) const {
  const Vec2 pixel = (ToVec2({x, y}) + Vec2{0.5f, 0.5f}) * PixelsPerPoint();
  return {pixel.x, ToVec2(PixelSize()).y - pixel.y};
}

// Asked of the display the window is on now; 0 when unknown, which FramePacer expects.
int Window::RefreshRate() const {
  SDL_DisplayMode mode;
  return SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 ? mode.refresh_rate : 0;
}

// The surface borrows the icon's pixels, in tightly packed rows of 4 bytes a pixel. SDL makes its
// own copy for the window, so the bitmap need not outlive the call.
void Window::SetIcon(const Bitmap& icon) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(icon.pixels.data()), icon.width, icon.height, 32,
                                         icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface) SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

// The swap interval is set only when the wish changes. Whether the driver granted it is not
// checked here.
void Window::Present(bool vsync) {
  if (std::exchange(vsync_, vsync) != vsync) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  SDL_GL_SwapWindow(window_);
  device_->EndFrame();
}

}  // namespace purlwick
