// Listens for everything that the game would let pass in silence: error logs, exceptions, and missing clips
// and terms. The driver owns it.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/signal.h"

namespace purlwick {

class FaultWatch {
 public:
  explicit FaultWatch(bool verbose);
  ~FaultWatch();

  // For each new game.
  void Attach();
  // From now on errors that contain this text are expected.
  void Allow(std::string text);
  // Throws DriveError on the first fault since the last call.
  void Check();
  // Among the last few thousand lines.
  bool WasLogged(std::string_view text) const;

 private:
  void Hear(const ConsoleLine& line);

  const bool verbose_;
  mutable std::mutex lock_;
  std::deque<std::string> lines_;
  std::vector<std::string> faults_;
  std::vector<std::string> allowed_;
  ConsoleListener console_;
  Connection missing_clips_;
  Connection missing_terms_;
};

}  // namespace purlwick
