// A board as it is saved: every field of MvpLevelConfig by name, on one line.
// Level files are another format; MvpLevelLoader reads those.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/rules/level_config.h"

namespace purlwick {

std::string WriteSnapshotJson(const MvpLevelConfig& config);

// Unknown members are ignored and absent ones keep their defaults. Throws LevelFormatError.
MvpLevelConfig ReadSnapshotJson(std::string_view text);

// For saved text, where a damaged board counts as no board.
std::optional<MvpLevelConfig> TryReadSnapshotJson(std::string_view text);

}  // namespace purlwick
