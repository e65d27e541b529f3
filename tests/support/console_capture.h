// Collects the console's lines, and keeps them off standard error, while it lives.
#pragma once

#include <algorithm>
#include <vector>

#include "base/console.h"

namespace purlwick::test {

class ConsoleCapture {
 public:
  ConsoleCapture() { Console::SetEcho(Console::Echo::None); }
  ~ConsoleCapture() { Console::SetEcho(Console::Echo::All); }

  int Count(std::string_view piece) const {
    return static_cast<int>(std::ranges::count_if(
        lines, [&](const ConsoleLine& line) { return line.text.find(piece) != std::string::npos; }));
  }

  std::vector<ConsoleLine> lines;

 private:
  ConsoleListener listener_{[this](const ConsoleLine& line) { lines.push_back(line); }};
};

}  // namespace purlwick::test
