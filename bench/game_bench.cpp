// Times the whole game as a player meets it, in the release build with software rendering.
//   start    launches the game in a window nobody sees, and times its first frame and its start-up work
//   entry    taps the level button on home, and times the work until the board takes drags
//   screens  opens each meta-game screen from home, and times the work until it has opened
//   still    draws a screen at rest, and times what a frame costs the whole process
//   levels   wins levels by dragging, and times every frame's own work, the frames that save included
// A frame's own work is its update, draw list and GL calls, without the swap; docs/performance.md has the
// figures and the commands.
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>

#include "base/debug_utility.h"
#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/time.h"
#include "drive/board_player.h"
#include "drive/driver.h"
#include "drive/screen_query.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_device.h"
#include "engine/scene/scene.h"
#include "engine/storage/application.h"
#include "engine/ui/button.h"
#include "game/options.h"
#include "platform/hooks.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameBudget = 1.0 / 60;
// A first run waits on the consent notice, which nobody answers here.
constexpr double kLongestStart = 8;
// A player reads the consent notice for a while before answering it.
constexpr double kReadsTheNotice = 1;
constexpr const char* kConsentNotice = "PrivaccyPoliy";
constexpr const char* kConsentOk = "Bg/ButtonBig";
constexpr int kLooksForTheButton = 5;
constexpr int kShownInARowToSettle = 60;
constexpr const char* kLeaveAnyway = "COLLECT_LEVEL_QUIT/BtnOk";
constexpr const char* kAchievementShown = "Achievement/__PopupContentRoot/Content/BtnContinue";

double Ms(double seconds) { return seconds * 1000; }

// The processor time of the calling thread: on a busy machine, steadier than the clock on the wall.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string Spread(std::vector<double> values, int digits = 0) {
  std::ranges::sort(values);
  const std::string format = digits == 0 ? "{0:0}" : "{0:0.0}";
  const auto ms = [&](double value) { return Format(format, Ms(value)); };
  return Format("median {0} ms, {1} to {2}", ms(values[values.size() / 2]), ms(values.front()),
                ms(values.back()));
}

// The longest stretch of wall-clock time during which the screen kept its previous frame because the next
// one's pictures were on their way: from the end of the last frame shown to the end of the next one shown,
// wherever frames were held back between them. Before the first frame shown nothing is kept.
class HoldWatch {
 public:
  explicit HoldWatch(double shown_at = 0) : last_shown_(shown_at) {}
  void Frame(bool shown, double end) {
    if (!shown) {
      holding_ = true;
      return;
    }
    if (holding_ && last_shown_ > 0) longest_ = std::max(longest_, end - last_shown_);
    holding_ = false;
    last_shown_ = end;
  }
  double Longest() const { return longest_; }

 private:
  double last_shown_ = 0;
  bool holding_ = false;
  double longest_ = 0;
};

fs::path ScratchFolder() { return fs::temp_directory_path() / Format("game_bench-{0}", getpid()); }

// ---- start ------------------------------------------------------------------------------------------------

// What one launch measured, in seconds since the process was spawned.
struct Launch {
  double main = 0;
  double game = 0;
  double first_frame = 0;
  // The first screen is built and only the loading page's own time is left.
  double ready = 0;
  // The main thread's work until then: everything before the loop, and each frame's, swaps included.
  double work = 0;
  double swaps = 0;
  // The main thread's processor time until then.
  double processor = 0;
  double longest_frame = 0;
  // Which frame that was, counted from 1, and its parts.
  int longest_number = 0;
  FrameTiming longest;
  int frames = 0;
  // Frames that kept the one before on the screen, their pictures not ready.
  int held_back = 0;
  // The loading page has gone (not on a first run, which waits for consent).
  double page_gone = 0;
  // The longest the screen kept a frame while pictures were on their way, until the loading page went.
  double longest_hold = 0;
  // Until the first screen: the states that a frame drew in first, no frame held back having readied the
  // driver for them, so that the driver made its code for them in that frame.
  int states_first_drawn = 0;
  // A first run whose consent notice is answered: when, when the first screen was first shown after the
  // loading page went, and the longest the screen was kept meanwhile while pictures were on their way.
  double answered = 0;
  double first_screen_shown = 0;
  double answer_hold = 0;
};

// The consent notice's button, once the notice shows.
Button* ShownConsentButton() {
  const Node* notice = Scene::Find(kConsentNotice);
  Button* button = notice ? notice->Find<Button>(kConsentOk) : nullptr;
  return button && button->GetNode().ActiveInHierarchy() ? button : nullptr;
}

// Runs in the spawned process: the game as `purlwick` runs it, with a watch on its frames.
// With `frames`, each frame until the first screen is ready goes to standard error as well. With `answer`,
// the consent notice of a first run is answered once it has shown for a second, and the launch runs on until
// the first screen shows.
int StartChild(const fs::path& data, double spawned, bool frames, bool answer) {
  Launch launch{.main = SteadySeconds() - spawned};
  MapLargeBlocks();
  GameOptions options;
  options.host.data_folder = data;
  options.host.use_desktop = true;
  Game game(options);
  launch.game = SteadySeconds() - spawned;
  launch.work = launch.game;
  Engine& engine = game.GetEngine();
  HoldWatch holds;
  HoldWatch answer_holds;
  double notice_shown = 0;
  const int states_before = GlDevice::StatesFirstDrawnInFrames();
  int states_seen = states_before;
  const Connection watch = engine.frameStarted.Connect([&] {
    const FrameTiming& frame = engine.LastFrame();
    if (frame.end == 0) return;
    const double at = frame.end - spawned;
    if (launch.page_gone == 0) holds.Frame(frame.shown, frame.end);
    launch.longest_hold = holds.Longest();
    if (launch.first_frame == 0 && frame.shown) launch.first_frame = frame.Swapped() - spawned;
    if (launch.ready == 0) {
      launch.work += frame.Work() + frame.present;
      launch.swaps += frame.present;
      ++launch.frames;
      if (frame.Work() + frame.present > launch.longest_frame) {
        launch.longest_frame = frame.Work() + frame.present;
        launch.longest_number = launch.frames;
        launch.longest = frame;
      }
      launch.held_back += !frame.shown;
      const int states = GlDevice::StatesFirstDrawnInFrames();
      if (frames) {
        std::fprintf(
            stderr, "  frame %d at %.1f ms: updates %.1f, draw list %.1f, GL %.1f, swap %.1f%s%s\n",
            launch.frames, Ms(at), Ms(frame.scene), Ms(frame.drawList), Ms(frame.draw + frame.ahead),
            Ms(frame.present), frame.shown ? "" : ", held back",
            states > states_seen ? Format(", {0} states first drawn", states - states_seen).c_str() : "");
      }
      states_seen = states;
      if (StartupFlags::Current().IsFirstScreenReady) {
        launch.ready = at;
        launch.processor = ThreadSeconds();
        launch.states_first_drawn = GlDevice::StatesFirstDrawnInFrames() - states_before;
      }
    }
    if (launch.answered > 0 && launch.first_screen_shown == 0) {
      answer_holds.Frame(frame.shown, frame.end);
      launch.answer_hold = answer_holds.Longest();
      if (launch.page_gone > 0 && frame.shown && at > launch.page_gone) launch.first_screen_shown = at;
    }
    if (answer && launch.answered == 0) {
      Button* ok = ShownConsentButton();
      if (!ok) {
        notice_shown = 0;
      } else if (notice_shown == 0) {
        notice_shown = at;
      } else if (at - notice_shown >= kReadsTheNotice) {
        ok->Click();
        launch.answered = at;
        answer_holds = HoldWatch(frame.end);
      }
    }
    if (launch.page_gone == 0 && StartupFlags::Current().IsLoadingClose) launch.page_gone = at;
    const bool done = answer ? launch.first_screen_shown > 0 : launch.page_gone > 0;
    if (done || at > kLongestStart + (answer ? kLongestStart : 0)) Application::Quit();
  });
  engine.Run();
  const FrameTiming& longest = launch.longest;
  std::printf(
      "%.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %d %.6f %d %d %.6f %.6f %.6f %.6f %.6f %d %.6f %.6f %.6f\n",
      launch.main, launch.game, launch.first_frame, launch.ready, launch.work, launch.swaps, launch.processor,
      launch.longest_frame, launch.frames, launch.page_gone, launch.held_back, launch.longest_number,
      longest.scene, longest.drawList, longest.draw + longest.ahead, longest.present, launch.longest_hold,
      launch.states_first_drawn, launch.answered, launch.first_screen_shown, launch.answer_hold);
  return 0;
}

Launch SpawnLaunch(const fs::path& data, bool frames, bool answer) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  const std::string self = fs::canonical("/proc/self/exe");
  const double spawned = SteadySeconds();
  std::vector<std::string> args = {self,
                                   "start-child",
                                   data.string(),
                                   Format("{0:0.000000}", spawned),
                                   frames ? "frames" : "quiet",
                                   answer ? "answer" : "wait"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawn_error = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawn_error != 0) throw std::runtime_error("cannot spawn the game");
  std::string output;
  char buffer[512];
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Launch launch;
  FrameTiming& longest = launch.longest;
  if (std::sscanf(output.c_str(),
                  "%lf %lf %lf %lf %lf %lf %lf %lf %d %lf %d %d %lf %lf %lf %lf %lf %d %lf %lf %lf",
                  &launch.main, &launch.game, &launch.first_frame, &launch.ready, &launch.work, &launch.swaps,
                  &launch.processor, &launch.longest_frame, &launch.frames, &launch.page_gone,
                  &launch.held_back, &launch.longest_number, &longest.scene, &longest.drawList, &longest.draw,
                  &longest.present, &launch.longest_hold, &launch.states_first_drawn, &launch.answered,
                  &launch.first_screen_shown, &launch.answer_hold) != 21 ||
      status != 0) {
    const std::string how = WIFSIGNALED(status) ? Format("killed by signal {0}", WTERMSIG(status))
                                                : Format("exit status {0}", WEXITSTATUS(status));
    throw std::runtime_error(Format("the game ended ({0}) without its figures:\n{1}", how, output));
  }
  return launch;
}

// A returning player's data folder: consent given, earlier introductions seen, at this level.
void MakeReturningPlayer(const fs::path& data, int level) {
  GameOptions options;
  options.host.data_folder = data;
  Driver driver(options);
  driver.Run(Format("host {{\"notifications\": \"deny\"}}\nlevel {0}\ngone LoadingCanvas\nwait 2", level));
}

int Start(int runs, std::optional<int> warm_level, bool frames, bool answer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const fs::path returning = ScratchFolder() / "returning";
  if (warm_level) {
    MakeReturningPlayer(returning, *warm_level);
    // One launch, not timed, so that the folder holds what a launch leaves: the programs as this driver
    // linked them among it.
    SpawnLaunch(returning, false, false);
  }
  std::map<std::string, std::vector<double>> figures;
  for (int run = 0; run < runs; ++run) {
    const fs::path data = ScratchFolder() / Format("run{0}", run);
    if (warm_level) fs::copy(returning, data, fs::copy_options::recursive);
    const Launch launch = SpawnLaunch(data, frames, answer);
    std::printf(
        "run %d: main %.1f, game made %.1f, first frame %.1f, ready %.1f, work %.1f (swaps %.1f, %d frames, "
        "%d held back, longest %.1f: frame %d, updates %.1f, draw list %.1f, GL %.1f, swap %.1f; processor "
        "%.1f), page gone %.0f ms; longest hold for pictures %.0f ms; states first drawn in a frame %d\n",
        run + 1, Ms(launch.main), Ms(launch.game), Ms(launch.first_frame), Ms(launch.ready), Ms(launch.work),
        Ms(launch.swaps), launch.frames, launch.held_back, Ms(launch.longest_frame), launch.longest_number,
        Ms(launch.longest.scene), Ms(launch.longest.drawList), Ms(launch.longest.draw),
        Ms(launch.longest.present), Ms(launch.processor), Ms(launch.page_gone), Ms(launch.longest_hold),
        launch.states_first_drawn);
    figures["longest hold for pictures"].push_back(launch.longest_hold);
    figures["first frame"].push_back(launch.first_frame);
    figures["start-up work"].push_back(launch.work);
    figures["ready"].push_back(launch.ready);
    figures["main thread's processor time"].push_back(launch.processor);
    figures["longest frame"].push_back(launch.longest_frame);
    if (launch.page_gone > 0) figures["loading page gone"].push_back(launch.page_gone);
    if (launch.answered > 0) {
      if (launch.first_screen_shown == 0)
        throw std::runtime_error("the first screen never showed after the answer");
      std::printf(
          "  answered at %.0f ms; the first screen shown %.0f ms after, the screen kept for at most %.0f "
          "ms meanwhile\n",
          Ms(launch.answered), Ms(launch.first_screen_shown - launch.answered), Ms(launch.answer_hold));
      figures["from the answer to the first screen"].push_back(launch.first_screen_shown - launch.answered);
      figures["longest hold after the answer"].push_back(launch.answer_hold);
    }
  }
  for (const auto& [name, values] : figures) std::printf("%s: %s\n", name.c_str(), Spread(values).c_str());
  return 0;
}

// ---- entry and levels: the driver, drawing every frame ---------------------------------------------------

GameOptions DrawingGame() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GameOptions options;
  options.host.data_folder = ScratchFolder() / "data";
  fs::remove_all(options.host.data_folder);
  options.draw = true;
  return options;
}

// As in a release, where the game's log is off; the driver turns it on before each frame.
Connection QuietLog(Driver& driver, bool log) {
  if (log) return {};
  return driver.GetGame().GetEngine().frameStarted.Connect([] { DebugUtility::OpenLog = false; });
}

// What the frames of one stretch of play cost: each frame's own work, and the main thread's processor time.
class FrameWatch {
 public:
  explicit FrameWatch(Driver& driver)
      : driver_(driver),
        started_(
            driver.GetGame().GetEngine().frameStarted.Connect([this] { frame_start_ = ThreadSeconds(); })) {}

  void Begin() {
    totals_ = {};
    holds_ = HoldWatch(SteadySeconds());
    driver_.AfterEachFrame([this] {
      const FrameTiming& frame = driver_.GetGame().GetEngine().LastFrame();
      holds_.Frame(frame.shown, frame.end);
      totals_.longest_hold = holds_.Longest();
      totals_.work += frame.Work();
      totals_.scene += frame.scene;
      const double processor = ThreadSeconds() - frame_start_;
      totals_.processor += processor;
      totals_.busiest = std::max(totals_.busiest, processor);
      if (frame.Work() > totals_.longest.Work()) totals_.longest = frame;
      ++totals_.frames;
      totals_.held_back += !frame.shown;
      shown_in_a_row_ = frame.shown ? shown_in_a_row_ + 1 : 0;
    });
  }
  // The driver's clock runs as fast as it can, so frames held back for pictures on their way come in their
  // hundreds: what a screen's first drawing costs is known only once frames are drawn again.
  void UntilDrawn(const char* what) {
    shown_in_a_row_ = 0;
    driver_.Until(what, [this] { return shown_in_a_row_ >= kShownInARow; });
  }
  void End() { driver_.AfterEachFrame(nullptr); }

  struct Totals {
    double work = 0, scene = 0, processor = 0;
    FrameTiming longest;
    // The most processor time one frame took: on a busy machine, steadier than the longest's work.
    double busiest = 0;
    // The longest wall-clock stretch during which the screen kept its previous frame (HoldWatch).
    double longest_hold = 0;
    int frames = 0, held_back = 0;
  };
  const Totals& Measured() const { return totals_; }

  static std::string Describe(const Totals& totals) {
    const FrameTiming& longest = totals.longest;
    return Format(
        "work {0:0.0} ms (updates {1:0.0}), processor {2:0.0} ms, over {3} frames ({4:0} ms at 60 a second, "
        "{5} held back for pictures, the screen kept for at most {11:0} ms); longest {6:0.0} ms (updates "
        "{7:0.0}, draw list {8:0.0}, GL {9:0.0}); most processor time in a frame {10:0.0} ms",
        Ms(totals.work), Ms(totals.scene), Ms(totals.processor), totals.frames, totals.frames * 1000.0 / 60,
        totals.held_back, Ms(longest.Work()), Ms(longest.scene), Ms(longest.drawList), Ms(longest.draw),
        Ms(totals.busiest), Ms(totals.longest_hold));
  }

 private:
  Driver& driver_;
  static constexpr int kShownInARow = 30;

  double frame_start_ = 0;
  int shown_in_a_row_ = 0;
  HoldWatch holds_;
  Connection started_;
  Totals totals_;
};

// A save at this level, on home, with whatever pops up over it tapped away. Every feature as the shipped host
// file has it; only the system's notification prompt is answered.
void StartOnHome(Driver& driver, int level) {
  driver.Run(Format("host {{\"notifications\": \"deny\"}}\nlevel {0}", level));
}

// From level 30 on the cup's welcome and others cover home, some of them a while after it shows: taps them
// away as a player would, until the level button stays uncovered.
Vec2 UncoveredHome(Driver& driver) {
  driver.Run("until MainUI/Btn_Level\ngone LoadingCanvas");
  for (int look = 0; look < kLooksForTheButton; ++look) {
    driver.Run("through MainUI/Btn_Level/Btn_Level 90\nwait 3");
    if (const auto button = ReachablePoint(*FindVisible("MainUI/Btn_Level/Btn_Level"))) return *button;
  }
  throw DriveError("the level button stays covered");
}

int Entry(const std::vector<int>& levels, int repeats, bool log) {
  for (const int level : levels) {
    Driver driver(DrawingGame());
    StartOnHome(driver, level);
    const Connection quiet = QuietLog(driver, log);
    FrameWatch watch(driver);
    std::vector<double> works, scenes, processors, longest, busiest, holds;
    for (int repeat = 0; repeat < repeats; ++repeat) {
      const Vec2 button = UncoveredHome(driver);
      driver.Press(button);
      watch.Begin();
      driver.Release();
      // Over the board, the first entry of an event level meets its help.
      BoardPlayer(driver).ReachBoard();
      watch.UntilDrawn("the board drawn");
      watch.End();
      const FrameWatch::Totals& totals = watch.Measured();
      std::printf("level %d, entry %d: %s\n", level, repeat + 1, FrameWatch::Describe(totals).c_str());
      works.push_back(totals.work);
      scenes.push_back(totals.scene);
      processors.push_back(totals.processor);
      longest.push_back(totals.longest.Work());
      busiest.push_back(totals.busiest);
      holds.push_back(totals.longest_hold);
      driver.Run("tap GameUIPanel/Btn_Setting\ntap \"Button (quit) \"\nwait 1");
      // A level of the collect event asks whether to give up what it collected.
      if (FindVisible(kLeaveAnyway)) driver.Run(Format("tap {0}", kLeaveAnyway));
    }
    std::printf(
        "level %d: work %s; updates %s; processor %s; longest frame %s; most processor time in a frame %s; "
        "longest hold for pictures %s\n",
        level, Spread(works, 1).c_str(), Spread(scenes, 1).c_str(), Spread(processors, 1).c_str(),
        Spread(longest, 1).c_str(), Spread(busiest, 1).c_str(), Spread(holds).c_str());
  }
  return 0;
}

// The meta-game's screens, each opened from its entrance on home; `shows` are the screen's panels, any one.
struct MetaScreen {
  const char* name;
  const char* entrance;
  std::vector<const char*> shows;
};

const std::vector<MetaScreen>& MetaScreens() {
  static const std::vector<MetaScreen> screens = {
      {"journey map",
       "MainUI/Btn_Journey/Btn_Journey",
       {"JourneyMain", "JourneyNewMain", "JourneyNewDesertMain", "JourneyNewGardenMain",
        "JourneyNewWanjuMain", "FennowFlightWelcome", "JourneyNewBeachWelcome", "JourneyNewDesertWelcome",
        "JourneyNewGardenWelcome", "JourneyNewWanjuWelcome"}},
      {"missions", "MainUI/MissionsIcon", {"MissIonsMain", "MissIonsMainNew"}},
      {"shop", "MainUI/Btn_Coin", {"ShopUI"}},
      {"cup", "MainUI/FennowCupIcon", {"FennowCup2", "FennowCup"}},
      {"race", "MainUI/FennwFight", {"FennowFlight"}},
      {"collect page", "MainUI/CollectBar/Bar", {"CollectUI"}},
      {"piggy bank", "MainUI/PiggyBank", {"PiggyBank"}},
  };
  return screens;
}

// How long a screen is watched once it shows, its opening animation, before it is drawn again.
constexpr double kOpeningSeconds = 1.5;

int Screens(int level, int repeats, bool log) {
  Driver driver(DrawingGame());
  StartOnHome(driver, level);
  // A win first: the piggy bank shows on home once a won level of its period has filled it. Then a new
  // launch, which opens each screen for the first time.
  driver.Run("play 1\nwait 2\nrelaunch");
  const Connection quiet = QuietLog(driver, log);
  FrameWatch watch(driver);
  std::map<std::string, std::vector<double>> longest, busiest, holds;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    for (const MetaScreen& screen : MetaScreens()) {
      UncoveredHome(driver);
      const Node* entrance = FindVisible(screen.entrance);
      const std::optional<Vec2> point = entrance ? ReachablePoint(*entrance) : std::nullopt;
      if (!point) {
        std::printf("%s, opening %d: not on home at level %d\n", screen.name, repeat + 1, level);
        continue;
      }
      driver.Press(*point);
      watch.Begin();
      driver.Release();
      const auto shows = [&] {
        return std::ranges::any_of(screen.shows,
                                   [](const char* name) { return FindVisible(name) != nullptr; });
      };
      driver.Until(screen.name, shows);
      driver.Run(Format("wait {0}", kOpeningSeconds));
      watch.UntilDrawn(screen.name);
      watch.End();
      std::printf("%s, opening %d: %s\n", screen.name, repeat + 1,
                  FrameWatch::Describe(watch.Measured()).c_str());
      longest[screen.name].push_back(watch.Measured().longest.Work());
      busiest[screen.name].push_back(watch.Measured().busiest);
      holds[screen.name].push_back(watch.Measured().longest_hold);
      driver.Run("back\nwait 1");
    }
  }
  for (const auto& [name, values] : longest) {
    std::printf("%s: longest frame %s; most processor time in a frame %s; longest hold for pictures %s\n",
                name.c_str(), Spread(values, 1).c_str(), Spread(busiest[name], 1).c_str(),
                Spread(holds[name]).c_str());
  }
  return 0;
}

// The processor time of the whole process, the GL driver's drawing threads included.
double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// How much of a frame is drawn by batches that are wholly opaque (each quad's pixels opaque and drawn as they
// are), which would not need blending: batches, and the screens of area that their triangles cover.
void PrintOpaqueShare(const DrawList& list) {
  const auto vertices = list.Vertices();
  const auto indices = list.Indices();
  const double screen = static_cast<double>(list.ScreenSize().x) * list.ScreenSize().y;
  double all = 0, opaque = 0;
  int batches = 0, opaque_batches = 0;
  for (const DrawList::Batch& batch : list.ShownBatches()) {
    const DrawList::State& state = batch.state;
    if (state.stencil_write != DrawList::StencilWrite::None) continue;
    ++batches;
    bool whole = state.fill == Fill::Textured && !state.material && !state.multiply;
    double area = 0;
    for (uint32_t i = batch.first_index; i + 2 < batch.first_index + batch.index_count; i += 3) {
      const auto& a = vertices[indices[i]];
      const auto& b = vertices[indices[i + 1]];
      const auto& c = vertices[indices[i + 2]];
      area += std::abs(Cross(b.position - a.position, c.position - a.position)) / 2;
      if (!whole) continue;
      const Vec2 low = Min(Min(a.uv, b.uv), c.uv), high = Max(Max(a.uv, b.uv), c.uv);
      whole = a.color.a == 255 && b.color.a == 255 && c.color.a == 255 &&
              state.texture->IsOpaqueWithin(low, high);
    }
    all += area;
    if (whole) {
      opaque += area;
      ++opaque_batches;
    }
  }
  std::printf("  batches drawn %d, wholly opaque %d; screens of triangles %.1f, of them opaque %.1f\n",
              batches, opaque_batches, all / screen, opaque / screen);
}

// Each shown batch of two frames in a row: what it draws, where, how many screens of triangles, and
// whether the second frame differs from the first there, to tell what makes a screen at rest draw again.
void PrintBatches(Driver& driver) {
  const auto copy = [](const DrawList& list) {
    return std::tuple(std::vector(list.Vertices().begin(), list.Vertices().end()),
                      std::vector(list.Indices().begin(), list.Indices().end()),
                      std::vector(list.ShownBatches().begin(), list.ShownBatches().end()));
  };
  const auto [vertices, indices, batches] = copy(driver.GetGame().GetEngine().BuildDrawList());
  driver.Step(1);
  const DrawList& list = driver.GetGame().GetEngine().BuildDrawList();
  const double screen = static_cast<double>(list.ScreenSize().x) * list.ScreenSize().y;
  const auto now = list.ShownBatches();
  for (size_t b = 0; b < batches.size(); ++b) {
    const DrawList::Batch& batch = batches[b];
    const DrawList::State& state = batch.state;
    double area = 0;
    int moved = 0;
    for (uint32_t i = batch.first_index; i + 2 < batch.first_index + batch.index_count; i += 3) {
      const auto& a = vertices[indices[i]];
      const auto& c1 = vertices[indices[i + 1]];
      const auto& c2 = vertices[indices[i + 2]];
      area += std::abs(Cross(c1.position - a.position, c2.position - a.position)) / 2;
      if (b >= now.size() || now[b].index_count != batch.index_count) continue;
      for (uint32_t k = 0; k < 3; ++k) {
        const auto& x = vertices[indices[i + k]];
        const auto& y = list.Vertices()[list.Indices()[now[b].first_index + (i - batch.first_index) + k]];
        if (!(x.position == y.position && x.uv == y.uv && x.color == y.color)) {
          ++moved;
          break;
        }
      }
    }
    std::printf(
        "  batch %2zu: texture %4dx%-4d fill %d%s%s%s stencil %d/%d, %4u triangles (%d changed), %.2f "
        "screens, "
        "bounds %.0f,%.0f-%.0f,%.0f\n",
        b, state.texture ? state.texture->Width() : 0, state.texture ? state.texture->Height() : 0,
        static_cast<int>(state.fill), state.material ? " material" : "", state.values ? " values" : "",
        state.multiply ? " multiply" : "", state.stencil, static_cast<int>(state.stencil_write),
        batch.index_count / 3, moved, area / screen, batch.bounds.left, batch.bounds.bottom,
        batch.bounds.right, batch.bounds.top);
  }
}

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

// Where the resident memory of this process goes: its mappings by kind (from /proc/self/smaps), the
// allocator's blocks in use, and what the device's textures hold.
void PrintMemory() {
  std::map<std::string, double> parts;
  std::ifstream smaps("/proc/self/smaps");
  std::string line, kind = "other";
  while (std::getline(smaps, line)) {
    if (line.empty()) continue;
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
      // "start-end perms offset dev inode [path]"
      const size_t path = line.find('/');
      const std::string name = path == std::string::npos ? "" : line.substr(path);
      if (line.find("[heap]") != std::string::npos || name.empty()) {
        kind =
            line.find("[stack") != std::string::npos ? "stacks" : "anonymous (heap, blocks mapped, driver)";
      } else if (name.find("libLLVM") != std::string::npos) {
        kind = "the driver's code generator (libLLVM)";
      } else if (name.find("dri") != std::string::npos || name.find("libgallium") != std::string::npos) {
        kind = "the GL driver";
      } else if (name.find(".so") != std::string::npos) {
        kind = "other libraries";
      } else {
        kind = "other files (packages, fonts, sound bank)";
      }
    } else if (line.starts_with("Rss:")) {
      parts[kind] += std::stod(line.substr(4)) * 1024;
    }
  }
  double rss = 0;
  for (const auto& [name, bytes] : parts) rss += bytes;
  std::printf("  resident %.1f MB:", Mb(rss));
  for (const auto& [name, bytes] : parts) std::printf(" %s %.1f;", name.c_str(), Mb(bytes));
  const struct mallinfo2 heap = mallinfo2();
  std::printf("\n  the allocator: %.1f MB in use, of which %.1f MB in blocks mapped apart\n",
              Mb(static_cast<double>(heap.uordblks + heap.hblkhd)), Mb(static_cast<double>(heap.hblkhd)));
  const GlTextures::Memory textures = GlDevice::LastTextureMemory();
  const auto mb = [](size_t bytes) { return Mb(static_cast<double>(bytes)); };
  std::printf(
      "  textures on the device: %d pages %.1f MB (level 0 %.1f MB of it), %d filled at run time %.1f MB, %d "
      "spare %.1f MB, levels on their way %.1f MB\n",
      textures.pages, mb(textures.page_bytes), mb(textures.first_level_bytes), textures.others,
      mb(textures.other_bytes), textures.spares, mb(textures.spare_bytes), mb(textures.pending_bytes));
  std::vector<GlTextures::PageUse> pages = GlDevice::LastPages();
  std::ranges::sort(pages, [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
  for (const GlTextures::PageUse& page : pages) {
    std::printf(
        "    %-48s %4dx%-4d %5.1f MB, %s\n", page.address.c_str(), page.size.x, page.size.y, mb(page.bytes),
        page.idle_seconds < 0.5 ? "listed" : Format("no batch for {0:0.0} s", page.idle_seconds).c_str());
  }
}

// A screen at rest, drawn frame after frame as fast as the driver's clock goes: what a frame costs the
// whole process, whatever the machine's pacing. On a first run the game rests on the consent notice.
int Still(std::optional<int> level, bool board, bool achievement, int frames,
          const std::vector<std::string>& hide, bool batches, Int2 size) {
  GameOptions options = DrawingGame();
  options.size = size;
  Driver driver(options);
  if (level && achievement) {
    // Home as it opens, under the popup of an achievement that the levels played reached, left open.
    StartOnHome(driver, *level);
    driver.Run(Format("until MainUI/Btn_Level\ngone LoadingCanvas\nuntil {0}\nwait 3", kAchievementShown));
  } else if (level) {
    StartOnHome(driver, *level);
    UncoveredHome(driver);
    if (board) driver.Run("board\nwait 2");
  } else {
    driver.Run("host {\"notifications\": \"deny\"}\nwait 6");
  }
  // What a part of the screen costs: the same screen without it.
  for (const std::string& name : hide) {
    Node* node = FindVisible(name);
    if (!node) throw DriveError(Format("no {0} on the screen", name));
    node->SetActive(false);
  }
  // The driver's frames outrun the decoding threads: the screen rests once its pictures are shown.
  for (const double give_up = SteadySeconds() + kLongestStart;
       !driver.GetGame().GetEngine().LastFrame().shown && SteadySeconds() < give_up;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    driver.Step();
  }
  driver.Step(kShownInARowToSettle);
  if (batches) PrintBatches(driver);
  const double wall = SteadySeconds(), processor = ProcessSeconds();
  double draw = 0, redrawn = 0;
  int shown = 0, still = 0, draw_calls = 0;
  driver.AfterEachFrame([&] {
    const FrameTiming& frame = driver.GetGame().GetEngine().LastFrame();
    draw += frame.draw + frame.present;
    shown += frame.shown;
    if (!frame.shown) return;
    const GlDevice::Redrawing redrawing = GlDevice::LastRedrawing();
    still += redrawing.pixels == 0;
    draw_calls += redrawing.draw_calls;
    redrawn += redrawing.pixels;
  });
  driver.Step(frames);
  driver.AfterEachFrame(nullptr);
  const double per_frame = (ProcessSeconds() - processor) / frames;
  const Vec2 screen = driver.GetGame().GetEngine().BuildDrawList().ScreenSize();
  std::printf(
      "  frames that drew nothing %d of %d shown; draw calls %.1f a frame; %.2f screens drawn again a "
      "frame\n",
      still, shown, static_cast<double>(draw_calls) / std::max(shown, 1),
      redrawn / std::max(shown, 1) / (screen.x * screen.y));
  PrintOpaqueShare(driver.GetGame().GetEngine().BuildDrawList());
  PrintMemory();
  std::printf(
      "%s: %d frames (%d drawn) in %.1f s; processor time a frame %.1f ms, all threads (%.2f cores at 60 "
      "a second); the main thread's GL calls and waits %.1f ms a frame\n",
      level ? Format("{0} at level {1}",
                     board         ? "the board"
                     : achievement ? "home under the achievement reached"
                                   : "home",
                     *level)
                  .c_str()
            : "consent notice",
      frames, shown, SteadySeconds() - wall, Ms(per_frame), per_frame * 60, Ms(draw / frames));
  return 0;
}

struct Frame {
  int64_t number = 0;
  int level = 0;
  FrameTiming timing;
  double processor = 0;
  std::vector<std::string> wrote;
};

// The files of the data folder that changed since the last look. The save writer renames files while the
// watch walks the folder, so a file may be gone by the time it is looked at.
class WriteWatch {
 public:
  explicit WriteWatch(fs::path folder) : folder_(std::move(folder)) { Changed(); }

  std::vector<std::string> Changed() {
    std::vector<std::string> changed;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder_, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      const bool file = entry->is_regular_file(error);
      const auto time = file ? entry->last_write_time(error) : fs::file_time_type();
      if (!file || error) {
        error.clear();
        continue;
      }
      auto [seen, added] = seen_.try_emplace(entry->path(), time);
      if (added || seen->second != time)
        changed.push_back(entry->path().lexically_relative(folder_).string());
      seen->second = time;
    }
    return changed;
  }

 private:
  fs::path folder_;
  std::map<fs::path, fs::file_time_type> seen_;
};

void PrintFrame(const Frame& frame) {
  const FrameTiming& t = frame.timing;
  std::printf(
      "  frame %ld, level %d: %.2f ms (scene %.2f, draw list %.2f, GL %.2f; swap %.2f; processor %.2f)%s%s\n",
      frame.number, frame.level, Ms(t.Work()), Ms(t.scene), Ms(t.drawList), Ms(t.draw), Ms(t.present),
      Ms(frame.processor), frame.wrote.empty() ? "" : ", wrote ", JoinText(frame.wrote, " ").c_str());
}

int Levels(int first, int last, bool log) {
  const GameOptions options = DrawingGame();
  Driver driver(options);
  driver.Run(Format("level {0}", first));
  const Connection quiet = QuietLog(driver, log);
  WriteWatch writes(options.host.data_folder);
  std::vector<Frame> frames;
  double frame_start = 0;
  const Connection started =
      driver.GetGame().GetEngine().frameStarted.Connect([&] { frame_start = ThreadSeconds(); });
  driver.AfterEachFrame([&] {
    frames.push_back({Time::FrameCount(), UserLevelDataModelManager::Instance().GetLevelId(),
                      driver.GetGame().GetEngine().LastFrame(), ThreadSeconds() - frame_start,
                      writes.Changed()});
  });
  const double start = SteadySeconds();
  for (int level = first; level <= last; ++level) BoardPlayer(driver).WinLevel();
  driver.AfterEachFrame(nullptr);

  std::vector<double> works, processor;
  for (const Frame& frame : frames) {
    works.push_back(frame.timing.Work());
    processor.push_back(frame.processor);
  }
  const auto over = [](const std::vector<double>& values) {
    return std::ranges::count_if(values, [](double value) { return value > kFrameBudget; });
  };
  std::printf("levels %d to %d won: %zu frames in %.0f s\n", first, last, frames.size(),
              SteadySeconds() - start);
  std::printf("a frame's own work: %s; %td over 16 ms\n", Spread(works, 1).c_str(), over(works));
  std::printf("a frame's processor time, drawing's wait included: %s; %td over 16 ms\n",
              Spread(processor, 1).c_str(), over(processor));
  int held_back = 0, run = 0, longest_run = 0;
  const Frame* longest_end = nullptr;
  for (const Frame& frame : frames) {
    held_back += !frame.timing.shown;
    run = frame.timing.shown ? 0 : run + 1;
    if (run > longest_run) longest_end = &frame;
    longest_run = std::max(longest_run, run);
  }
  std::printf("frames held back for pictures on their way: %d, at most %d in a row", held_back, longest_run);
  if (longest_end) std::printf(" (to frame %ld, level %d)", longest_end->number, longest_end->level);
  std::printf("\n");
  std::vector<const Frame*> order;
  for (const Frame& frame : frames) order.push_back(&frame);
  const auto dearer = [](const Frame* a, const Frame* b) { return a->timing.Work() > b->timing.Work(); };
  std::ranges::sort(order, dearer);
  std::printf("the dearest frames:\n");
  for (size_t i = 0; i < std::min<size_t>(10, order.size()); ++i) PrintFrame(*order[i]);
  std::printf("the dearest frames by processor time:\n");
  std::vector<const Frame*> busiest = order;
  std::ranges::sort(busiest, [](const Frame* a, const Frame* b) { return a->processor > b->processor; });
  for (size_t i = 0; i < std::min<size_t>(15, busiest.size()); ++i) PrintFrame(*busiest[i]);
  std::printf("the dearest frames that wrote a file:\n");
  int shown = 0;
  for (const Frame* frame : order) {
    if (frame->wrote.empty() || frame->wrote == std::vector<std::string>{"Host/requests.jsonl"}) continue;
    PrintFrame(*frame);
    if (++shown == 5) break;
  }
  return 0;
}

}  // namespace
}  // namespace purlwick

int main(int argc, char** argv) {
  using namespace purlwick;
  if (argc == 6 && std::string_view(argv[1]) == "start-child") {
    return StartChild(argv[2], ParseDouble(argv[3]).value_or(0), std::string_view(argv[4]) == "frames",
                      std::string_view(argv[5]) == "answer");
  }
  CLI::App app("Times start-up, entering a level and the frames of play (see docs/performance.md).");
  app.require_subcommand(1);
  bool log = false, frames = false;
  int runs = 5, repeats = 3, first = 1, last = 50;
  std::optional<int> warm;
  std::vector<int> levels = {12, 50, 150, 290};
  CLI::App* start = app.add_subcommand("start", "Launch the game afresh and time its start");
  start->add_option("--runs", runs, "How many launches");
  start->add_option("--warm", warm, "Launch as a returning player at this level (default: a first run)");
  start->add_flag("--frames", frames, "Print each frame until the first screen is ready");
  bool answer = false;
  start->add_flag(
      "--answer", answer,
      "On a first run, answer the consent notice a second after it shows, and time the first screen");
  CLI::App* entry = app.add_subcommand("entry", "Time entering a level from home");
  entry->add_option("--levels", levels, "The levels to enter");
  entry->add_option("--repeats", repeats, "Entries of each level");
  int screens_level = 45;
  CLI::App* screens = app.add_subcommand("screens", "Time opening each meta-game screen from home");
  screens->add_option("--level", screens_level, "The save's level (default 45, where every screen is open)");
  screens->add_option("--repeats", repeats, "Openings of each screen");
  std::optional<int> still_level;
  int still_frames = 300;
  CLI::App* still = app.add_subcommand("still", "Time the frames of a screen at rest");
  still->add_option("--level", still_level,
                    "Home at this level (default: the consent notice of a first run)");
  still->add_option("--frames", still_frames, "Frames measured");
  bool still_board = false;
  std::vector<std::string> still_hide;
  still->add_option("--hide", still_hide, "Nodes hidden before measuring, to tell what they cost");
  still->add_flag("--board", still_board, "With --level: the board of that level, entered from home");
  bool still_achievement = false;
  still->add_flag("--achievement", still_achievement,
                  "With --level: home as it opens, under the popup of the achievement reached (at level 12, "
                  "ten levels cleared), left open");
  std::vector<int> still_size{540, 960};
  still->add_option("--size", still_size, "The window's width and height")->expected(2);
  bool still_batches = false;
  bool still_copied = false;
  still->add_flag("--copied", still_copied,
                  "Draws through the device's own picture and copies it, as into a window on a display");
  still->add_flag("--batches", still_batches,
                  "Lists the batches drawn, and which change from frame to frame");
  CLI::App* play = app.add_subcommand("levels", "Win levels by dragging and time every frame");
  play->add_option("--first", first);
  play->add_option("--last", last);
  for (CLI::App* command : {entry, screens, play}) command->add_flag("--log", log, "Keep the game's log on");
  CLI11_PARSE(app, argc, argv);
  int status = 1;
  try {
    if (start->parsed()) status = Start(runs, warm, frames, answer && !warm);
    if (entry->parsed()) status = Entry(levels, repeats, log);
    if (still->parsed() && still_copied) GlDevice::DrawStraightWherePossible(false);
    if (still->parsed())
      status = Still(still_level, still_board, still_achievement, still_frames, still_hide, still_batches,
                     {still_size[0], still_size[1]});
    if (screens->parsed()) status = Screens(screens_level, repeats, log);
    if (play->parsed()) status = Levels(first, last, log);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "game_bench: %s\n", error.what());
  }
  std::filesystem::remove_all(ScratchFolder());
  return status;
}
