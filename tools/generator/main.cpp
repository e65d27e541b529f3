// purlwick-generate: makes the level files, their routes and the difficulty table. See docs/content.md.
#include <CLI/CLI.hpp>
#include <atomic>
#include <iostream>
#include <mutex>
#include <numeric>
#include <sstream>
#include <thread>

#include "base/debug_utility.h"
#include "base/files.h"
#include "generator/level_writer.h"
#include "generator/report.h"
#include "generator/search.h"
#include "generator/shipping.h"
#include "generator/sketch.h"
#include "puzzle/rules/level_loader.h"

namespace purlwick::generator {
namespace {

namespace fs = std::filesystem;

// A missing file ends in an exception, so callers never see an empty optional. The move spares a
// copy of the text, which returning *text would make.
std::string Read(const fs::path& path) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) throw std::runtime_error("cannot read " + path.string());
  return std::move(*text);
}

// Reads the sketches and seeds once, in the constructor. After that the methods are const, so the
// workers in Make can share one Workshop without a lock.
class Workshop {
 public:
  explicit Workshop(fs::path root) : root_(std::move(root)) {
    const fs::path sketches = root_ / "tools/generator/sketches";
    // merge keeps the entry that is already there, and the directory is listed in no set order, so
    // a level should be sketched in one file only.
    for (const auto& file : fs::directory_iterator(sketches)) sketches_.merge(ReadSketches(Read(file)));
    std::istringstream lines(Read(root_ / "tools/generator/seeds.txt"));
    for (std::string line; std::getline(lines, line);) {
      // The line "12 7" gives level 12 the seed 7. Lines that do not start with two numbers are
      // skipped, and a later line for the same level replaces an earlier one.
      if (int level = 0, seed = 0; std::istringstream(line) >> level >> seed) seeds_[level] = seed;
    }
  }

  // False if any level failed; the others are still written.
  bool Make(const std::vector<int>& levels, int jobs) const {
    std::atomic<size_t> next = 0;
    std::atomic<bool> all_made = true;
    std::mutex console;
    const auto work = [&] {
      // Taking and raising the shared counter is one atomic step, so no two workers get the same
      // index. With three levels and two jobs, each worker stops at the first index of 3 or more.
      for (size_t i = next++; i < levels.size(); i = next++) {
        std::string outcome = "made";
        // An exception that left a thread's function would end the whole program, so it is caught
        // here and turned into the level's outcome.
        try {
          Make(levels[i]);
        } catch (const std::exception& error) {
          outcome = error.what();
          all_made = false;
        }
        const std::scoped_lock lock(console);
        std::cout << "level " << levels[i] << ": " << outcome << std::endl;
      }
    };
    {
      // The jthreads join when this block ends. Without the block, all_made would be read while
      // levels are still being made.
      std::vector<std::jthread> workers;
      for (int job = 0; job < jobs; ++job) workers.emplace_back(work);
    }
    return all_made;
  }

  void WriteTable() const {
    std::string table;
    // Reads every level back from its file, not just those made in this run, so all of them must
    // exist by now.
    for (int level = 1; level <= kLevelCount; ++level)
      table += (level == 1 ? "[\n  " : ",\n  ") + DifficultyRow(level, Load(level));
    WriteFileAtomically(root_ / "content/tables/game_tbandroid0.json", table + "\n]\n");
  }

  std::string Measure(const std::vector<int>& levels) const {
    // The map puts the levels in ascending order and counts a repeated number once.
    std::map<int, MvpLevelConfig> configs;
    for (int level : levels) configs[level] = Load(level);
    return MeasureLevels(configs);
  }

 private:
  fs::path FileOf(int level, const char* extension) const {
    return root_ / "content/levels" / (std::to_string(level) + extension);
  }

  MvpLevelConfig Load(int level) const { return MvpLevelLoader::Load(Read(FileOf(level, ".json"))); }

  ShippedLevel Build(int level) const {
    // A sketch wins over the generator, so a seed given for a sketched level has no effect.
    if (sketches_.contains(level)) return Finish(level, sketches_.at(level), false);
    const Recipe recipe = RecipeFor(level);
    return Finish(level, Generate(recipe, seeds_.contains(level) ? seeds_.at(level) : 0),
                  recipe.Has(Element::Bomb));
  }

  void Make(int level) const {
    // Build comes before both writes: if it throws, the old level and route stay as they were.
    const ShippedLevel shipped = Build(level);
    WriteFileAtomically(FileOf(level, ".json"), WriteLevel(shipped.config));
    WriteFileAtomically(FileOf(level, ".route"), FormatRoute(shipped.route));
  }

  fs::path root_;
  std::map<int, MvpLevelConfig> sketches_;
  std::map<int, int> seeds_;
};

int Run(int argc, char** argv) {
  CLI::App app("Makes and measures Purlwick's levels.");
  app.require_subcommand(1);
  fs::path root = ".";
  // Holds every level unless numbers are given, which replace the whole list. Both subcommands
  // fill this one vector, as only one of them can run.
  std::vector<int> levels(kLevelCount);
  std::iota(levels.begin(), levels.end(), 1);
  int jobs = 1;
  app.add_option("--root", root, "The source tree")->check(CLI::ExistingDirectory);
  CLI::App* make = app.add_subcommand("make", "Write levels and their routes, then the difficulty table");
  make->add_option("-j,--jobs", jobs, "Levels to work on at once")->check(CLI::PositiveNumber);
  CLI::App* measure = app.add_subcommand("measure", "Print the difficulty curve as CSV");
  for (CLI::App* command : {make, measure})
    command->add_option("levels", levels, "Level numbers; all by default")->check(CLI::Range(1, kLevelCount));
  CLI11_PARSE(app, argc, argv);

  DebugUtility::OpenLog = false;
  const Workshop workshop(root);
  if (*measure) {
    std::cout << workshop.Measure(levels);
    return 0;
  }
  // A failed level skips the table and gives exit code 1. Exceptions that get past Make reach main
  // and give 2.
  if (!workshop.Make(levels, jobs)) return 1;
  workshop.WriteTable();
  return 0;
}

}  // namespace
}  // namespace purlwick::generator

int main(int argc, char** argv) {
  try {
    return purlwick::generator::Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 2;
  }
}
