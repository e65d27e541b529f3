/*
 * Plays a level by greedy search and reports the route as a Plan. Each turn Player takes the best
 * feast that any piece can have, and when none can eat, BreakJam looks for the fewest asides that
 * let one eat. The game ends when the level is solved, or when the search finds no way out. The
 * functions at the end run Player with different styles and seeds: once plainly, many times for
 * the best plan, or almost at random to count lost games.
 */
#include "generator/planner.h"

#include <optional>
#include <unordered_set>

#include "generator/dice.h"
#include "generator/reach.h"

namespace purlwick::generator {
namespace {

struct Style {
  // The most positions BreakJam may queue for one jam, counting the one it starts from.
  int patience = 0;
  int whim = 0;          // how much chance may add to a drag's worth
  bool careful = false;  // in a jam, compares all ways out that take equally many asides
};

// One piece eating for as long as it can.
struct Feast {
  std::vector<PurlwickSolverAction> path;
  Bytes after;
  int cats = 0;
  int worth = 0;
};

// Plays one game only, since state_ and plan_ carry on from wherever it stopped. All methods share
// reach_, whose results belong to the latest Explore.
class Player {
 public:
  Player(const PurlwickSolverLevel& level, Style style, uint64_t seed)
      : level_(level), style_(style), dice_(seed), reach_(level), state_(level.CreateInitialState().Bytes) {}

  Plan Play() {
    while (!StateView(level_, state_).IsSolved()) {
      std::optional<Feast> feast = BestFeast(state_);
      if (!feast) feast = BreakJam();
      if (!feast) return plan_;
      Drag(feast->path);
      plan_.cats_eaten += feast->cats;
      state_ = std::move(feast->after);
    }
    plan_.won = true;
    return plan_;
  }

 private:
  // A node of the search tree in BreakJam. The parent is an index, not a pointer, because the
  // vector moves its items as it grows.
  struct Shuffle {
    Bytes state;
    int parent = -1;
    int piece = -1;
    int asides = 0;
  };

  static constexpr int kFinishWorth = 100;
  static constexpr int kCatWorth = 6;

  // One drag, however many actions the path has.
  void Drag(const std::vector<PurlwickSolverAction>& path) {
    plan_.route.insert(plan_.route.end(), path.begin(), path.end());
    ++plan_.drags;
  }

  Feast FeastOf(const Bytes& state, int piece) {
    Feast feast{.after = state};
    for (reach_.Explore(state, piece); !reach_.Meals().empty(); reach_.Explore(feast.after, piece)) {
      // A step weighs as much as two cats: 4 steps for 4 cats score 4 and beat 3 steps for 1 cat,
      // which score 5. The path is copied before the next Explore replaces the meals.
      const auto& meal = *std::ranges::min_element(
          reach_.Meals(), {}, [](const Reach::Meal& each) { return 2 * each.steps - each.cats; });
      std::ranges::copy(reach_.PathTo(meal), std::back_inserter(feast.path));
      feast.cats += meal.cats;
      feast.after = meal.after;
    }
    const bool finishes =
        StateView(level_, feast.after).RemainingGoals() < StateView(level_, state).RemainingGoals();
    // Three cats over five actions are worth 18 - 5 = 13, or 113 if they also finish a goal.
    // Without whim the roll is always 0, so the choice is fixed.
    feast.worth = finishes * kFinishWorth + feast.cats * kCatWorth - static_cast<int>(feast.path.size()) +
                  dice_.Below(style_.whim + 1);
    return feast;
  }

  // Answers only feasts with at least one cat, so each turn of Play makes progress. Among equals
  // the lowest piece number wins.
  std::optional<Feast> BestFeast(const Bytes& state) {
    std::optional<Feast> best;
    for (int piece = 0; piece < level_.PieceCount(); ++piece) {
      Feast feast = FeastOf(state, piece);
      if (feast.cats > 0 && (!best || feast.worth > best->worth)) best = std::move(feast);
    }
    return best;
  }

  // Breadth first over asides until something can eat. Makes those asides and answers the feast.
  std::optional<Feast> BreakJam() {
    std::vector<Shuffle> shuffles{{state_}};
    std::unordered_set<uint64_t> seen{PurlwickStateHasher::Compute(state_)};
    std::optional<Feast> best;
    int way_out = 0;
    for (int next = 0; next < std::ssize(shuffles); ++next) {
      // Positions are queued in order of their asides, so the first way out is among the shortest.
      // A careful player also looks at the rest with as many asides, then stops.
      if (best && (!style_.careful || shuffles[next].asides > shuffles[way_out].asides)) break;
      if (!Expand(shuffles, next, seen)) continue;
      // Expand has just seen a meal here, so there is a feast to dereference.
      std::optional<Feast> feast = BestFeast(shuffles[next].state);
      if (best && feast->worth <= best->worth) continue;
      best = std::move(feast);
      way_out = next;
    }
    if (!best) return {};

    plan_.asides += shuffles[way_out].asides;
    plan_.longest_jam = std::max(plan_.longest_jam, shuffles[way_out].asides);
    // The asides go into the route before Play adds the feast itself.
    MakeAsides(shuffles, way_out);
    return best;
  }

  // True, as soon as it is seen, when some piece can eat.
  bool Expand(std::vector<Shuffle>& shuffles, int from, std::unordered_set<uint64_t>& seen) {
    for (int piece = 0; piece < level_.PieceCount(); ++piece) {
      // A second drag of the piece that has just moved could be joined to the first, so it opens
      // nothing new.
      if (piece == shuffles[from].piece) continue;
      reach_.Explore(shuffles[from].state, piece);
      if (!reach_.Meals().empty()) return true;
      for (int stop : reach_.Stops()) {
        // Ends the queueing but not the outer loop: the remaining pieces are still checked for a
        // meal.
        if (std::ssize(shuffles) >= style_.patience) break;
        Bytes state = reach_.StateAt(stop);
        if (seen.insert(PurlwickStateHasher::Compute(state)).second)
          shuffles.push_back({std::move(state), from, piece, shuffles[from].asides + 1});
      }
    }
    return false;
  }

  // Goes back to the start first, so that the drags come out in the order they are made. The
  // search keeps no paths, so each is found again by exploring from the parent position.
  void MakeAsides(const std::vector<Shuffle>& shuffles, int last) {
    const Shuffle& shuffle = shuffles[last];
    if (shuffle.parent < 0) return;
    MakeAsides(shuffles, shuffle.parent);
    reach_.Explore(shuffles[shuffle.parent].state, shuffle.piece);
    Drag(reach_.PathTo(StateView(level_, shuffle.state).Anchor(shuffle.piece)));
  }

  const PurlwickSolverLevel& level_;
  Style style_;
  Dice dice_;
  Reach reach_;
  Bytes state_;
  Plan plan_;
};

}  // namespace

// Never answers null: a level that does not compile throws with the compiler's message.
std::shared_ptr<const PurlwickSolverLevel> Compile(const MvpLevelConfig& config) {
  std::string error;
  auto level = PurlwickSolverLevel::TryCompile(config, error);
  if (!level) throw std::invalid_argument(error);
  return level;
}

Plan PlayOnce(const PurlwickSolverLevel& level, int patience) {
  return Player(level, {.patience = patience}, 0).Play();
}

Plan PlayBest(const PurlwickSolverLevel& level, int tries, int patience) {
  // Lower is better. False sorts before true, so any won plan beats any lost one; effort comes
  // next, then the length of the route.
  const auto rank = [](const Plan& plan) { return std::tuple(!plan.won, plan.Effort(), plan.route.size()); };
  Plan best = PlayOnce(level, patience);
  for (int attempt = 0; attempt < tries; ++attempt) {
    // Whim runs through 0, 16 and so on up to 112, where chance can outweigh even a finished goal,
    // then starts over. The attempt number is the seed, so results can be repeated.
    Plan plan = Player(level, {patience, attempt % 8 * 16, true}, attempt).Play();
    if (rank(plan) < rank(best)) best = std::move(plan);
  }
  return best;
}

// A whim of 1000 dwarfs the worth of cats and goals, so feasts are picked nearly at random. The
// count tells how often such play gets stuck.
int CountDeadEnds(const PurlwickSolverLevel& level, int tries, int patience) {
  int stuck = 0;
  for (int attempt = 0; attempt < tries; ++attempt)
    stuck += !Player(level, {.patience = patience, .whim = 1000}, attempt).Play().won;
  return stuck;
}

}  // namespace purlwick::generator
