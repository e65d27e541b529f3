#include "engine/loop/engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "base/files.h"
#include "base/scheduler.h"
#include "engine/input/input.h"
#include "engine/loop/browser.h"
#include "engine/loop/frame_pacer.h"
#include "engine/scene/component.h"
#include "engine/storage/application.h"
#include "support/console_capture.h"
#include "support/paths.h"

namespace purlwick {
namespace {

class Witness : public Component {
 public:
  explicit Witness(std::string& log) : log_(log) {}

  void Update() override { log_ += Input::BackPressed() ? "back " : "update "; }
  void LateUpdate() override { log_ += "late "; }
  void OnApplicationFocus(bool focused) override { log_ += focused ? "focus " : "blur "; }
  void OnApplicationQuit() override { log_ += "quit "; }
  void OnDestroy() override { log_ += "destroy"; }

 private:
  std::string& log_;
};

TEST(EngineTest, RunsAWindowUntilAskedToQuit) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  std::string log;
  {
    Engine engine({.size = {90, 160}});
    After(Node::Create("Witness").AddComponent<Witness>(log), 0, [&] {
      log += "routine ";
      Application::Quit();
    });
    Input::PostKey(Key::Escape);
    engine.Run();
  }
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
  EXPECT_EQ(log, "back routine late quit destroy");
}

TEST(EngineTest, ClosingTheWindowQuits) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  std::string log;
  bool still_open = false;
  {
    Engine engine({.size = {90, 160}});
    Node& node = Node::Create("Witness");
    node.AddComponent<Witness>(log);
    // The window manager's close button, on the window that shows; the loader's hidden one stays open.
    for (Uint32 id = 1; id < 64; ++id) {
      SDL_Window* window = SDL_GetWindowFromID(id);
      if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) continue;
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_CLOSE;
      event.window.windowID = id;
      SDL_PushEvent(&event);
    }
    After(&node, 2.0, [&] {
      still_open = true;
      Application::Quit();
    });
    engine.Run();
  }
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
  EXPECT_FALSE(still_open);
  EXPECT_TRUE(log.ends_with("quit destroy"));
}

TEST(EngineTest, WithoutADisplayItSaysSo) {
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY"}) unsetenv(name);
  setenv("WAYLAND_DISPLAY", "none", 1);
  setenv("SDL_KMSDRM_DEVICE_INDEX", "99", 1);
  EXPECT_THROW(Engine{}, std::runtime_error);
}

TEST(EngineTest, LosingFocusLetsGoOfTheFinger) {
  std::string log;
  Engine engine({.headless = true});
  Input::PostTouchDown({1, 1});
  engine.Step();
  Node::Create("Witness").AddComponent<Witness>(log);
  engine.SetFocus(false);
  engine.SetFocus(false);
  engine.Step();
  EXPECT_EQ(log, "blur update late ");
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);
}

TEST(FramePacerTest, KeepsTheRateAndDoesNotRushAfterAHitch) {
  FramePacer pacer;
  double now = 100;
  const auto frame = [&](double work) {
    now += work;
    now += pacer.SleepAfterFrame(now, 30, 60, true);
  };
  frame(0);
  for (int i = 0; i < 30; ++i) frame(0.001 * (i % 20));
  EXPECT_NEAR(now, 101, 1e-6);
  frame(1);
  frame(0);
  EXPECT_NEAR(now, 102 + 1.0 / 30, 1e-6);
}

// Frames that cost nothing: a second of them at the display's rate where it is slower than the target,
// whether or not the display waits for vsync, and at the target with nothing displayed.
TEST(FramePacerTest, PacesWhereNothingElseDoes) {
  struct Case {
    int target, refresh;
    bool vsync;
    double frames;
  };
  for (const Case& test :
       {Case{60, 0, true, 60}, Case{60, 0, false, 60}, Case{60, 30, false, 30}, Case{60, 144, false, 60},
        Case{60, 144, true, 60}, Case{60, 60, true, 60 / 0.95}}) {
    FramePacer pacer;
    double now = 0;
    int frames = 0;
    for (; now < 1 - 1e-9; ++frames) now += pacer.SleepAfterFrame(now, test.target, test.refresh, test.vsync);
    EXPECT_NEAR(frames, test.frames, 1) << test.target << " " << test.refresh << " " << test.vsync;
  }
}

// Work kept off the frames waits for one that leaves half its time: a frame on its own pace, or one
// whose work is short where the display sets the pace.
TEST(FramePacerTest, HasTimeToSpareOnlyWhereHalfTheFrameIsLeft) {
  struct Case {
    double work;  // the frame's, in seconds
    double swap;  // its swap's, with any wait for the display
    int refresh;
    bool vsync;
    bool spare;
  };
  for (const Case& test :
       {Case{0.002, 0, 0, false, true}, Case{0.007, 0, 0, false, true}, Case{0.010, 0, 0, false, false},
        Case{0.002, 0.009, 0, false, false}, Case{0.002, 0.014, 60, true, true},
        Case{0.010, 0.006, 60, true, false}, Case{0.040, 0, 0, false, false}}) {
    FramePacer pacer;
    double now = 100;
    // A first frame sets the pace.
    now += pacer.SleepAfterFrame(now, 60, test.refresh, test.vsync);
    now += test.work + test.swap;
    EXPECT_EQ(pacer.HasTimeToSpare(now, test.work, 60, test.refresh, test.vsync), test.spare)
        << test.work << " " << test.swap << " " << test.refresh << " " << test.vsync;
  }
}

TEST(BrowserTest, OnlyWebAddressesAreOpened) {
  for (const char* url : {"https://example.com/a?b=c&d", "http://example.com"})
    EXPECT_TRUE(IsWebAddress(url));
  for (const char* url :
       {"", "file:///etc/passwd", "--help", "https://", "https:///x", "https://a b", "https://a\nb"}) {
    EXPECT_FALSE(IsWebAddress(url)) << url;
  }
}

// The privacy policy and the terms ship as pages of the content folder. Those open as file addresses; no path
// that leaves the folder does, by `..`, from the root or through a link, nor a file that is not a page.
TEST(BrowserTest, OpensTheGamesOwnPagesAsFiles) {
  namespace fs = std::filesystem;
  const test::TempFolder temp;
  const fs::path content = temp.Path() / "game content";
  fs::create_directories(content / "legal");
  for (const fs::path& file :
       {content / "legal/privacy.html", content / "legal/notes.txt", temp.Path() / "out.html"})
    std::ofstream(file) << "<p>";
  fs::create_symlink(temp.Path() / "out.html", content / "legal/away.html");
  fs::create_directory(content / "legal/folder.html");
  const fs::path shipped = Application::StreamingAssetsPath();
  Application::SetStreamingAssetsPath(content);

  EXPECT_EQ(BrowserAddress("legal/privacy.html"),
            "file://" + fs::canonical(temp.Path()).string() + "/game%20content/legal/privacy.html");
  EXPECT_EQ(BrowserAddress("https://example.com/a"), "https://example.com/a");
  for (const char* page : {"legal/notes.txt", "legal/gone.html", "legal/away.html", "legal/folder.html",
                           "legal/../../out.html", "./legal/privacy.html", "/legal/privacy.html",
                           "legal/privacy.html?x", "legal/privacy .html", "file:///etc/passwd", ""}) {
    EXPECT_EQ(BrowserAddress(page), std::nullopt) << page;
  }
  Application::SetStreamingAssetsPath(shipped);
}

// The desktop's opener is handed the page's file address; without one on the PATH, or when it ends in
// failure, the player's click says why nothing opened, on standard error.
TEST(BrowserTest, HandsThePageToTheDesktopOrSaysWhyNot) {
  namespace fs = std::filesystem;
  const test::TempFolder temp;
  fs::create_directories(temp.Path() / "content/legal");
  std::ofstream(temp.Path() / "content/legal/terms.html") << "<p>";
  fs::create_directory(temp.Path() / "bin");
  const fs::path opener = temp.Path() / "bin/xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nprintf %s \"$1\" >\"$0.part\" && mv \"$0.part\" \"$0.opened\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  const fs::path shipped = Application::StreamingAssetsPath();
  Application::SetStreamingAssetsPath(temp.Path() / "content");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";

  {
    test::ConsoleCapture console;
    setenv("PATH", (temp.Path() / "empty").c_str(), 1);
    EXPECT_FALSE(OpenInBrowser("legal/terms.html"));
    EXPECT_EQ(console.Count("No browser could be started for file://"), 1);
    EXPECT_EQ(console.Count("the desktop has no xdg-open"), 1);
    EXPECT_EQ(console.lines.at(0).kind, LogKind::Error);
  }
  setenv("PATH", (temp.Path().string() + "/bin:" + path).c_str(), 1);
  int not_opened = 0;
  EXPECT_TRUE(OpenInBrowser("legal/terms.html", [&] { ++not_opened; }));
  // The desktop's opener runs on its own, and the call does not wait for it.
  const fs::path opened = temp.Path() / "bin/xdg-open.opened";
  for (int tries = 0; tries < 1000 && !fs::exists(opened); ++tries) SDL_Delay(10);
  EXPECT_EQ(ReadFile(opened), "file://" + fs::canonical(temp.Path()).string() + "/content/legal/terms.html");
  for (int frame = 0; frame < 500 && Scheduler::RoutineCount() > 0; ++frame, SDL_Delay(10)) Scheduler::Step();
  EXPECT_EQ(not_opened, 0);
  EXPECT_EQ(Scheduler::RoutineCount(), 0u) << "the opener's end is not looked for any more";

  // One that ends in failure, as xdg-open does where no browser is set, is heard of later, from the loop,
  // and said on standard error.
  // It ends only once told to, so that the loop, not the call, hears of its end however busy the machine.
  std::ofstream(opener, std::ios::trunc)
      << "#!/bin/sh\nwhile [ ! -e \"$0.go\" ]; do sleep 0.01; done\nexit 3\n";
  {
    test::ConsoleCapture console;
    EXPECT_TRUE(OpenInBrowser("legal/terms.html", [&] { ++not_opened; }));
    for (int frame = 0; frame < 5; ++frame, SDL_Delay(10)) Scheduler::Step();
    EXPECT_EQ(not_opened, 0);
    std::ofstream(temp.Path() / "bin/xdg-open.go") << "";
    for (int tries = 0; tries < 500 && not_opened == 0; ++tries, SDL_Delay(10)) Scheduler::Step();
    EXPECT_EQ(not_opened, 1);
    EXPECT_EQ(console.Count("No browser could be started for file://"), 1);
    EXPECT_EQ(console.Count("xdg-open ended with status 3"), 1);
  }

  setenv("PATH", path.c_str(), 1);
  Application::SetStreamingAssetsPath(shipped);
}

}  // namespace
}  // namespace purlwick
