// The board view on the busiest shipped level: binding it, and the frames of a drag with cats in flight.
#include <benchmark/benchmark.h>

#include "base/debug_utility.h"
#include "base/files.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/route.h"
#include "support/board_stage.h"

namespace purlwick {
namespace {

// A brisk drag: ten cells a second.
constexpr int kFramesPerCell = 6;

struct Level {
  std::string name;
  MvpLevelConfig config;
  Route route;
};

// A cat is a skeleton and a dispenser shows two; a piece's cell is a few layers of sprites.
size_t Busyness(const MvpLevelConfig& level) {
  size_t weight = level.emptyCells.size() + 4 * (level.cats.size() + 2 * level.dispensers.size());
  for (const MvpPieceConfig& piece : level.pieces) weight += 4 * piece.footprint.size();
  return weight;
}

const Level& BusiestLevel() {
  static const Level busiest = [] {
    Level best;
    for (std::filesystem::path file :
         std::filesystem::directory_iterator(test::SourceRoot() / "content/levels")) {
      if (file.extension() != ".json") continue;
      MvpLevelConfig config = MvpLevelLoader::Load(ReadFile(file).value());
      if (Busyness(config) <= Busyness(best.config)) continue;
      best = {"level " + file.stem().string(), std::move(config),
              ParseRoute(ReadFile(file.replace_extension(".route")).value())};
    }
    return best;
  }();
  return busiest;
}

// Drags along the start of the level's route, over and over, while the board is still nearly full.
class Drag {
 public:
  explicit Drag(test::BoardStage& stage) : stage_(stage) { stage.Bind(level_.config); }

  bool IsOver() const { return step_ >= level_.route.size() / 3; }
  void Restart() {
    stage_.Bind(level_.config, true);
    stage_.engine.Step();
    step_ = 0;
  }
  void Frame() {
    const RouteStep& step = level_.route[step_];
    if (PieceModel* piece = stage_.runtime->FindPiece(step.id)) {
      const Vec2 ahead = ToVec2({step.cell.x, -step.cell.y});
      const float share = static_cast<float>(frame_ % kFramesPerCell) / kFramesPerCell;
      stage_.binder->UpdateDragCellTopPreview(std::array{piece}, ahead * share, ahead, piece->Color());
    }
    // A step that is refused is waiting for a dispenser or a rope.
    if (++frame_ % kFramesPerCell == 0 && stage_.Move(step.id, step.cell)) {
      ++step_;
      waited_ = 0;
    } else if (++waited_ > 300) {
      step_ = level_.route.size();
      waited_ = 0;
    }
    stage_.engine.Step();
  }

 private:
  test::BoardStage& stage_;
  const Level& level_ = BusiestLevel();
  size_t step_ = 0;
  int frame_ = 0;
  int waited_ = 0;
};

void MeasureDrag(benchmark::State& state, auto draw) {
  test::BoardStage stage;
  Drag drag(stage);
  // Effects and glyphs are loaded the first time round.
  while (!drag.IsOver()) drag.Frame();
  draw(stage.engine);

  std::vector<double> frames;
  size_t draw_calls = 0;
  for ([[maybe_unused]] auto iteration : state) {
    if (drag.IsOver()) drag.Restart();
    const double start = SteadySeconds();
    drag.Frame();
    draw(stage.engine);
    state.SetIterationTime(frames.emplace_back(SteadySeconds() - start));
    draw_calls = std::max(draw_calls, stage.engine.BuildDrawList().Batches().size());
  }
  std::ranges::sort(frames);
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1000;
  state.counters["most_draw_calls"] = static_cast<double>(draw_calls);
  state.SetLabel(BusiestLevel().name);
}

void UpdateAndBuildDrawList(benchmark::State& state) {
  MeasureDrag(state, [](Engine& engine) { engine.BuildDrawList(); });
}
BENCHMARK(UpdateAndBuildDrawList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3000);

// Includes reading the picture back, which a window does not need.
void WholeFrameAt540x960(benchmark::State& state) {
  MeasureDrag(state, [](Engine& engine) { benchmark::DoNotOptimize(engine.Capture()); });
}
BENCHMARK(WholeFrameAt540x960)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

void Bind(benchmark::State& state, bool reuse) {
  test::BoardStage stage;
  stage.Bind(BusiestLevel().config);
  for ([[maybe_unused]] auto iteration : state) {
    stage.engine.Step();
    const double start = SteadySeconds();
    stage.Bind(BusiestLevel().config, reuse);
    state.SetIterationTime(SteadySeconds() - start);
  }
  state.SetLabel(BusiestLevel().name);
}
BENCHMARK_CAPTURE(Bind, Afresh, false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(Bind, Restart, true)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace purlwick

int main(int argc, char** argv) {
  purlwick::DebugUtility::OpenLog = false;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
