// Where a test can have the system refuse to open a file for reading, as a failing disk or a busy system
// refuses it now and then while the file itself is sound. Tests name the file and the error in the
// environment variable PURLWICK_FAIL_READ: "LevelModel:EIO" fails the first open of a file of that name,
// in whichever folder, "LevelModel:EIO*3" the first three and "LevelModel:EIO*" every one; several are
// joined by commas ("PropModel:EMFILE,store.json:ENOMEM"). Without it, nothing fails.
#pragma once

#include <filesystem>

namespace purlwick {

// The error that this open of `path` is to fail with, or 0 for none. Any thread may ask.
int ReadFault(const std::filesystem::path& path);

// Counts the opens failed from zero again, as a new process would.
void RestartReadFaults();

}  // namespace purlwick
