// Runs purlwick-levels in a scratch folder and collects what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <string>

#include "base/files.h"
#include "base/format.h"
#include "support/paths.h"

namespace purlwick::test {

struct ToolOutcome {
  int status;
  std::string out;
  std::string error;
};

// `files` are written into the folder first; `arguments` may name them, and `input` is standard input.
inline ToolOutcome RunLevelsTool(const std::string& arguments,
                                 const std::map<std::string, std::string>& files,
                                 std::string_view input = "") {
  const TempFolder folder;
  for (const auto& [name, text] : files) WriteFileAtomically(folder.Path() / name, text);
  WriteFileAtomically(folder.Path() / "input", input);
  const int status = std::system(Format("cd '{0}' && '{1}/bin/purlwick-levels' {2} <input >out 2>error",
                                        folder.Path().string(), BuildRoot().string(), arguments)
                                     .c_str());
  return {WEXITSTATUS(status), ReadFile(folder.Path() / "out").value(),
          ReadFile(folder.Path() / "error").value()};
}

}  // namespace purlwick::test
