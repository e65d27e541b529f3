// The commands of purlwick-levels, and what they share. A command throws on bad input: main prints the
// message and exits with status 2.
#pragma once

#include <optional>
#include <string>

#include "puzzle/rules/level_config.h"

namespace purlwick {
struct AuditSettings;
}

namespace purlwick::levels_tool {

// A file's contents, or all of standard input for "-".
std::string ReadInput(const std::string& path);
MvpLevelConfig ReadLevel(const std::string& path);

void Replay(const std::string& level_path, const std::string& route_path);

enum class SolveMode { Route, Hint, Dead };
// Without a budget, that of the mode's preset.
void Solve(const std::string& level_path, SolveMode mode, std::optional<int> budget_ms);

// True when every level is solved.
bool Audit(const AuditSettings& settings);

}  // namespace purlwick::levels_tool
