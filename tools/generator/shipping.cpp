/*
 * Turns a finished board into one that can ship, and writes its table row. Finish plays the level,
 * turns the plan into an engine route and derives the clocks from that route. It then writes the
 * level out, loads it again and plays the route on the result, so the clocks and the bomb have to
 * be in place before that. DifficultyRow relies on EasedForms to tell whether the easier variants
 * hold up.
 */
#include "generator/shipping.h"

#include <fmt/format.h>

#include <cmath>

#include "generator/level_writer.h"
#include "generator/planner.h"
#include "puzzle/levels/level_easing.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/solver/engine_route.h"
#include "puzzle/solver/simulator.h"

namespace purlwick::generator {
namespace {

constexpr double kSecondsPerDrag = 1.0;
constexpr double kSecondsPerStep = 0.3;
constexpr double kLookingSeconds = 15;  // before the first move
// Ten steps in four drags take 7 seconds. The target is then 15 + 2.5 * 7 = 32.5, rounded up to
// 35, and a countdown 15 + 3 * 7 = 36, rounded up to 40.
constexpr double kTargetFactor = 2.5;
constexpr double kBombFactor = 3;
constexpr int kBoosterTargetPercent = 80;
constexpr int kFirstComparedLevel = 7;
constexpr int kFirstEasedLevel = 11;
constexpr int kLargestEasing = 5;

int RoundedUpToFive(double seconds) { return 5 * static_cast<int>(std::ceil(seconds / 5)); }

// On the plain cat in plain sight that the route eats last.
void LayBomb(MvpLevelConfig& config, const PurlwickSolverLevel& level, const Plan& plan) {
  PurlwickSolverSimulator simulator(level);
  std::vector<uint8_t> state = level.CreateInitialState().Bytes;
  const auto start = state;
  MvpCatConfig* last = nullptr;
  for (PurlwickSolverAction action : plan.route) {
    PurlwickTransitionSummary summary;
    simulator.TryApplyAction(state, state, action, summary);
    const int index = summary.FirstConsumedCatIndex;
    if (index < 0 || index >= std::ssize(config.cats)) continue;
    MvpCatConfig& cat = config.cats[index];
    // Judged on the starting board, because a piece that covers the cat then may have moved off by
    // the time it is eaten.
    const bool hidden = StateView(level, start).PieceAt(level.ToCell(cat.position)) >= 0;
    if (!hidden && !cat.hasStar && !cat.hasKey && !cat.hasHand && !cat.hasScissors) last = &cat;
  }
  if (!last) throw std::runtime_error("no cat can hold a bomb");
  // Any value above 0 marks the cat; Finish puts the real countdown in.
  last->angrySeconds = 1;
}

bool MayBeEased(int level, const MvpLevelConfig& config) {
  if (level < kFirstEasedLevel || IsIntroduction(level)) return false;
  const std::vector<MvpLevelConfig> forms = EasedForms(config);
  const auto is_sound = [&](const MvpLevelConfig& form) {
    return ElementsOf(form) == ElementsOf(config) && PlayOnce(*Compile(form), kShippedPatience).won;
  };
  // Without the first test a level with no eased form would pass, as all_of is true of an empty
  // list.
  return !forms.empty() && std::ranges::all_of(forms, is_sound);
}

}  // namespace

double RouteSeconds(const Route& route) {
  double seconds = 0;
  // Steps of one piece in a row count as one drag: pieces 1, 1, 2 make 3 * 0.3 + 2 * 1 = 2.9
  // seconds.
  for (size_t i = 0; i < route.size(); ++i)
    seconds += kSecondsPerStep + (i == 0 || route[i].id != route[i - 1].id ? kSecondsPerDrag : 0);
  return seconds;
}

ShippedLevel Finish(int level, MvpLevelConfig config, bool wants_bomb) {
  const auto compiled = Compile(config);
  const Plan plan = PlayShipped(*compiled);
  if (!plan.won) throw std::runtime_error(fmt::format("stuck after {} cats", plan.cats_eaten));
  if (plan.cats_eaten != compiled->CatCount()) throw std::runtime_error("cats are left over");
  const Route route = ToEngineRoute(plan.route);

  if (wants_bomb) LayBomb(config, *compiled, plan);
  for (MvpCatConfig& cat : config.cats) {
    if (cat.angrySeconds > 0)
      cat.angrySeconds = RoundedUpToFive(kLookingSeconds + kBombFactor * RouteSeconds(route));
  }
  config.difficulty = static_cast<int>(GradeOf(level));
  config.duration = RoundedUpToFive(kLookingSeconds + kTargetFactor * RouteSeconds(route));

  HeadlessPlayer player(MvpLevelLoader::Load(WriteLevel(config)));
  if (!player.Play(route) || !player.Won()) throw std::runtime_error("the rules engine refuses the route");
  return {std::move(config), route};
}

std::vector<MvpLevelConfig> EasedForms(const MvpLevelConfig& config) {
  std::vector<MvpLevelConfig> forms;
  for (int area = 1; area <= kLargestEasing; ++area) {
    // Each area starts from the level as given, so easings do not pile up.
    MvpLevelConfig form = config;
    // Two areas may come to the same form, which is then kept once.
    if (EaseLevel(form, area) > 0 && std::ranges::count(forms, form) == 0) forms.push_back(std::move(form));
  }
  return forms;
}

std::string DifficultyRow(int level, const MvpLevelConfig& config) {
  // Reading about a new element is not being slow.
  const bool compared = level >= kFirstComparedLevel && !IsIntroduction(level);
  return fmt::format(R"({{"level": {0}, "id": {0}, "difficulty": {1}, "time_no_booster": {2}, )"
                     R"("time_booster": {3}, "compare": {4:d}, "adjust": {5:d}}})",
                     level, config.difficulty, config.duration, config.duration * kBoosterTargetPercent / 100,
                     compared, MayBeEased(level, config));
}

}  // namespace purlwick::generator
