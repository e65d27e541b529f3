// The command lines of the game and of its driver.
#pragma once

#include <string>

#include "boot/game.h"

namespace purlwick {

struct DriveOptions {
  GameOptions game;
  // "-" for standard input.
  std::string script;
  bool verbose = false;
  std::string failure_shot;
  // Where a script goes on after `relaunch`: the line's index, and the virtual clock's ticks.
  size_t resume_line = 0;
  int64_t resume_clock = 0;
};

// How the game's process allots memory: large blocks are mapped from the system, so that their pages go
// back when freed.
void MapLargeBlocks();

// Both end the process on --help or a mistake.
GameOptions ParseGameOptions(int argc, char** argv);
DriveOptions ParseDriveOptions(int argc, char** argv);

}  // namespace purlwick
