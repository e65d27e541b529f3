// The only file here that includes the option parser, whose header is slow to compile.
#include <CLI/CLI.hpp>
#include <iostream>

#include "base/debug_utility.h"
#include "commands.h"

int main(int argc, char** argv) {
  using namespace purlwick::levels_tool;
  constexpr int kBadInput = 2;
  purlwick::DebugUtility::OpenLog = false;

  CLI::App app("Plays and checks Purlwick level files.", "purlwick-levels");
  app.require_subcommand(1);
  std::string level;

  std::string route;
  CLI::App* replay = app.add_subcommand("replay", "Play a route, printing the settled board after each step");
  replay->add_option("LEVEL", level, "Level file")->required();
  replay->add_option("ROUTE", route, "Route file, or - for standard input")->required();
  replay->footer(
      "A route has one step a line: move PIECE U|R|D|L, magnet PIECE, claw CAT, shrink PIECE X Y.");
  replay->callback([&] { Replay(level, route); });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : kBadInput;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return kBadInput;
  }
  return 0;
}
