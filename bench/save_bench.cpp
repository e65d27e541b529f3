// What putting saves on the disk costs: one file replaced alone (a board saved after a move), and the four
// files that a win replaces as one set. This is the writer thread's time, not a frame's. It writes into the
// build folder, so that it measures the disk the saves would be on (a /tmp in memory would cost nothing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "support/paths.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  const fs::path folder = test::BuildRoot() / "save-bench";
  fs::create_directories(folder);
  return folder;
}

// About the size of a level record holding a board in play, and of the smaller records.
const std::string kLevelRecord(17000, 'l');
const std::string kSmallRecord(700, 's');

void OneFile(benchmark::State& state) {
  const fs::path file = Folder() / "LevelModel";
  for (auto _ : state) WriteFileAtomically(file, kLevelRecord);
  fs::remove_all(Folder());
}
BENCHMARK(OneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void AWinsSet(benchmark::State& state) {
  const fs::path folder = Folder();
  const std::vector<FileWrite> set = {{folder / "LevelModel", kLevelRecord},
                                      {folder / "GrtEventData", kSmallRecord},
                                      {folder / "PropModel", kSmallRecord},
                                      {folder / "BUBBLE_ITEM_DATA", kSmallRecord}};
  for (auto _ : state) WriteFilesTogether(set, folder / "saving.journal");
  fs::remove_all(folder);
}
BENCHMARK(AWinsSet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace purlwick

BENCHMARK_MAIN();
