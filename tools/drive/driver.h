// Runs the whole game without a display, on a virtual clock, and acts on it as a finger would.
// docs/drive.md lists the commands. Whatever fails throws DriveError.
#pragma once

#include <functional>
#include <map>

#include "boot/game.h"
#include "drive/fault_watch.h"
#include "drive/list_tasks.h"
#include "engine/scene/node.h"

namespace purlwick {

class DriveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command's words. Quotes group; `Rest` is the line's text from a word on, as written.
class Arguments {
 public:
  explicit Arguments(std::string_view line);

  size_t Count() const { return words_.size(); }
  const std::string& Word(size_t index) const;
  std::string Rest(size_t index) const;
  int Integer(size_t index) const;
  double Number(size_t index, std::optional<double> fallback = std::nullopt) const;

 private:
  std::string line_;
  std::vector<std::string> words_;
  std::vector<size_t> starts_;
};

class Driver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  static constexpr double kPatienceSeconds = 30;
  using Command = std::function<void(Driver&, const Arguments&)>;
  using Commands = std::map<std::string, Command>;

  // The game starts at the first command that needs it.
  explicit Driver(GameOptions options, bool verbose = false);

  // One command a line. Blank lines and those starting with # are skipped.
  void Run(std::string_view script);

  bool HasStarted() const { return game_.has_value(); }
  Game& GetGame();
  // Started, and run until its saves have loaded: for a command that reads what the player has.
  Game& GetLoadedGame();
  GameOptions& Options() { return options_; }
  FaultWatch& Faults() { return faults_; }
  // Runs once the saves have loaded, before the first screen is chosen; at once when that has passed.
  void WhenSavesLoaded(std::function<void()> change);
  // Ends this run and begins another in the same process, from what was on disk at this moment.
  void Relaunch();
  // Called after each frame the driver runs, outside the frame's own timing.
  void AfterEachFrame(std::function<void()> observer) { after_frame_ = std::move(observer); }

  void Step(int frames = 1);
  void Wait(double seconds);
  // False when the time ran out.
  bool TryUntil(const std::function<bool()>& condition, double seconds = kPatienceSeconds);
  void Until(std::string_view what, const std::function<bool()>& condition,
             double seconds = kPatienceSeconds);
  // Moves the wall clock alone.
  void Advance(double seconds);
  // Before the start: the wall clock follows this time zone's rules (a TZ name such as Europe/Berlin).
  void UseZone(const std::string& zone);

  // Waits until the node is visible and a touch on it would reach it.
  void Tap(std::string_view name);
  // Points are screen pixels from the bottom left.
  void TapAt(Vec2 point);
  void Press(Vec2 point);
  void MoveTo(Vec2 point);
  void Release();

 private:
  void EndGame();

  GameOptions options_;
  FaultWatch faults_;
  ListTaskWatch lists_;
  std::optional<Game> game_;
  std::vector<std::function<void()>> save_changes_;
  std::function<void()> after_frame_;
  Vec2 finger_;
};

// Each file of commands adds its own.
void AddBasicCommands(Driver::Commands& commands);
void AddPlayCommands(Driver::Commands& commands);
void AddCheckCommands(Driver::Commands& commands);

}  // namespace purlwick
