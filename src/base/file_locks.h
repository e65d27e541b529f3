// What the system knows of the locks on files, whoever holds them.
#pragma once

#include <filesystem>

namespace purlwick {

// Whether a process holds a lock on the file at `path`, never through a link: a writer at work on it, or a
// copy of the game holding its folder. The system knows of every lock, one that another user holds too, so
// this answers for a file that this user may not open. False when it cannot tell.
bool IsLocked(const std::filesystem::path& path);

}  // namespace purlwick
