// One run of the whole game: the desktop host, the engine and the launch scene. The program, the play
// driver and the tests all make one of these; start-up then proceeds as the engine's frames pass.
#pragma once

#include <memory>
#include <optional>

#include "base/date_time.h"
#include "engine/loop/engine.h"
#include "host/desktop_host.h"

namespace purlwick {

struct GameOptions {
  HostOptions host;
  Int2 size{540, 960};
  bool headless = false;
  // Headless, draws every frame all the same, so that frames can be timed.
  bool draw = false;
  uint64_t seed = 1;
  // The local time at which a virtual wall clock starts; without it the device's clock runs.
  std::optional<DateTime> clock;
  // The virtual clock keeps the device's time zone (TZ), daylight saving included, rather than UTC.
  bool device_zone = false;
};

// What the virtual clock's zone is: empty for the device's.
inline std::optional<TimeSpan> VirtualOffset(const GameOptions& options) {
  return options.device_zone ? std::nullopt : std::optional(TimeSpan{});
}

class Game {
 public:
  // Throws std::runtime_error, with one line for the player, when there is no usable display.
  explicit Game(const GameOptions& options);
  // Leaves the process as it found it, so that another game can follow.
  ~Game();

  DesktopHost& Host() { return host_; }
  Engine& GetEngine() { return engine_; }

 private:
  DesktopHost host_;
  // Made before the window, for the launch scene.
  std::shared_ptr<Texture> splash_;
  Engine engine_;
};

}  // namespace purlwick
