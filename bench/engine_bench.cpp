// A frame far busier than any level's: 2,000 nodes, 150 animated skeletons and 500 live tweens.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/loop/engine.h"
#include "engine/render/draw_list.h"
#include "support/busy_frame.h"

namespace {
// Counted per thread, so the difference Measure takes around a frame holds only what the
// benchmark's own thread allocated, and the count needs no lock.
thread_local size_t allocations = 0;
}

// Replaces the global operator for the whole program; the standard array and nothrow forms end up
// here too, while over-aligned requests go past the count.
void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
// Must stay paired with the malloc above.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace purlwick {
namespace {

void Measure(benchmark::State& state, auto draw, void (*build)(test::MemoryAssets&) = test::BuildScene) {
  test::MemoryAssets assets;
  Engine engine({.headless = true});
  build(assets);
  // Warm-up frames keep one-time allocations out of the average.
  for (int i = 0; i < test::kWarmUpFrames; ++i) {
    engine.Step();
    engine.BuildDrawList();
  }
  // The warm-up only builds draw lists, so whatever `draw` does the first time happens here,
  // untimed.
  draw(engine);

  size_t allocated = 0;
  for ([[maybe_unused]] auto iteration : state) {
    const size_t before = allocations;
    engine.Step();
    draw(engine);
    allocated += allocations - before;
  }
  // Averaged over the iterations: 600 allocations in 300 frames show as 2.
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
  // Read after the timed loop, so these extra builds cost the result nothing.
  state.counters["batches"] = static_cast<double>(engine.BuildDrawList().Batches().size());
  state.counters["triangles"] = static_cast<double>(engine.BuildDrawList().Indices().size()) / 3;
}

void UpdateAndBuildDrawList(benchmark::State& state) {
  Measure(state, [](Engine& engine) { engine.BuildDrawList(); });
}
BENCHMARK(UpdateAndBuildDrawList)->Unit(benchmark::kMillisecond);

void UpdateAndBuildWithHiddenPage(benchmark::State& state) {
  Measure(state, [](Engine& engine) { engine.BuildDrawList(); }, test::BuildSceneAndHiddenPage);
}
BENCHMARK(UpdateAndBuildWithHiddenPage)->Unit(benchmark::kMillisecond);

void UpdateAndBuildUi(benchmark::State& state) {
  Measure(state, [](Engine& engine) { engine.BuildDrawList(); }, test::BuildMovingUi);
}
BENCHMARK(UpdateAndBuildUi)->Unit(benchmark::kMillisecond);

// Nothing is drawn, so only Engine::Step is timed.
void UpdateStillUi(benchmark::State& state) {
  Measure(state, [](Engine&) {}, test::BuildStillUi);
}
BENCHMARK(UpdateStillUi)->Unit(benchmark::kMicrosecond);

// Includes reading the picture back, which a window does not need.
void WholeFrameAt540x960(benchmark::State& state) {
  Measure(state, [](Engine& engine) { benchmark::DoNotOptimize(engine.Capture()); });
}
// Wall-clock time, because the default counts only the main thread's processor time and would miss
// drawing done on other threads.
BENCHMARK(WholeFrameAt540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace purlwick

BENCHMARK_MAIN();
