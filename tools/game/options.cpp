#include "game/options.h"

#include <malloc.h>

#include <CLI/CLI.hpp>

#include "base/strings.h"

namespace purlwick {
namespace {

// Each atlas is decoded into passing buffers of up to 15 MB. Left to itself, the C library raises the size it
// maps from the system to the largest block freed, so from the second atlas on those buffers come from the
// heap, which keeps their pages once they are freed: 25 MB held for nothing on the first screen.
constexpr int kMappedBlockBytes = 1 << 20;

void AddGameOptions(CLI::App& app, GameOptions& options) {
  app.add_option("--data", options.host.data_folder, "Folder for saves (default: the user's data folder)");
  app.add_option("--host", options.host.host_file, "JSON laid over the shipped host.json")
      ->check(CLI::ExistingFile);
  app.add_option("--shortcut", options.host.shortcut, "Start as if through a launcher shortcut")
      ->check(CLI::IsMember({"Retention", "Feedback"}));
  app.add_option_function<std::string>(
      "--size",
      [&options](const std::string& text) {
        const std::vector<std::string> sides = Split(text, 'x');
        options.size = {ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0)};
        const auto [smaller, larger] = std::minmax(options.size.x, options.size.y);
        if (sides.size() != 2 || smaller < 100 || larger > 8192) {
          throw CLI::ValidationError("--size", "expected WxH, such as 540x960");
        }
      },
      "Window size as WxH (default: 540x960)");
}

void Parse(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    std::exit(app.exit(error));
  }
}

}  // namespace

void MapLargeBlocks() { mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes); }

GameOptions ParseGameOptions(int argc, char** argv) {
  GameOptions options;
  CLI::App app("Purlwick: drag each piece over the cats of its colour.");
  AddGameOptions(app, options);
  Parse(app, argc, argv);
  return options;
}

DriveOptions ParseDriveOptions(int argc, char** argv) {
  DriveOptions options;
  CLI::App app(
      "Plays the real game from a script, without a display, on a virtual clock (see docs/drive.md).");
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  AddGameOptions(app, options.game);
  app.get_option("--data")->description("Folder for saves (default: a temporary one)");
  app.add_option("--seed", options.game.seed, "Seed of all chance");
  app.add_flag("--verbose", options.verbose, "Print the game's log");
  app.add_option("--failure-shot", options.failure_shot, "Save a screenshot here if a command fails");
  app.add_option("--resume-line", options.resume_line)->group("");
  app.add_option("--resume-clock", options.resume_clock)->group("");
  app.add_option("script", options.script, "One command a line; - is standard input")->required();
  Parse(app, argc, argv);
  return options;
}

}  // namespace purlwick
