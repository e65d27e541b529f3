// Reads level files. Required fields are strict and the first fault ends the read; an optional field
// of the wrong kind takes its default. docs/level-format.md describes the format.
#pragma once

#include <string_view>

#include "puzzle/rules/level_config.h"

namespace purlwick {

struct MvpLevelLoader {
  // Throws LevelFormatError, and nothing else, whatever the bytes.
  static MvpLevelConfig Load(std::string_view text);
};

}  // namespace purlwick
