/*
 * Searches by hill climbing for a level that meets a recipe. Run rolls an outline, BestFirstDraft
 * picks the most promising of several drafts on it, and Climb varies that draft, keeping changes
 * that do not lower its merit. Judge gives the merit for both, and PassesFinalChecks puts the
 * slower questions to a finished level. The rolls share the one dice_, so adding or reordering
 * them changes what a seed produces.
 */
#include "generator/search.h"

#include "generator/analysis.h"
#include "generator/drafting.h"
#include "generator/looks.h"
#include "generator/solver_check.h"

namespace purlwick::generator {
namespace {

constexpr int kOutlines = 120;
constexpr int kDraftTries = 400;
constexpr int kDraftsCompared = 12;
constexpr int kStaleChanges = 300;  // without gain, after which a draft is given up
constexpr int kPolishChanges = 120;
constexpr int kLeastFillPercent = 51;

// A draft's merit is its looks less these. Each band lies wholly below the next.
constexpr int kUnreachable = 3000;
// Seven cats eaten out of ten give 70 - 2000 = -1930, still above an unreachable board, which gets
// -2901 at best.
constexpr int kUnwon = 2000;
constexpr int kPerFlaw = 40;

struct Verdict {
  // This is -6000, below either band, and stands for a level not judged yet or one that was beaten
  // early.
  int merit = -2 * kUnreachable;
  bool acceptable = false;
};

class Search {
 public:
  // The seed fills the upper 32 bits and the level number the lower, so levels that share a seed
  // still start their dice differently.
  Search(const Recipe& recipe, int seed) : recipe_(recipe), dice_(uint64_t(seed) << 32 | recipe.level) {}

  MvpLevelConfig Run() {
    for (int attempt = 0; attempt < kOutlines; ++attempt) {
      const Outline outline = Outline::Roll(recipe_.width, recipe_.height, dice_);
      std::optional<Draft> draft = BestFirstDraft(outline);
      if (!draft) continue;
      const std::vector<MvpLevelConfig> found = Climb(std::move(*draft));
      // The last is the best. Its near kin would fail where it does, so the second choice is an earlier one.
      if (found.empty()) continue;
      if (PassesFinalChecks(found.back())) return found.back();
      // With one or two found, the middle one would be the last again: of two it is index 1. Of
      // five it is index 2.
      if (found.size() > 2 && PassesFinalChecks(found[found.size() / 2])) return found[found.size() / 2];
    }
    throw std::runtime_error("no level fits its recipe");
  }

 private:
  std::optional<Draft> BestFirstDraft(const Outline& outline) {
    std::optional<Draft> best;
    Verdict best_verdict;
    for (int attempt = 0, compared = 0; attempt < kDraftTries && compared < kDraftsCompared; ++attempt) {
      std::optional<Draft> draft = FirstDraft(recipe_, outline, dice_);
      const std::optional<MvpLevelConfig> level = draft ? draft->ToLevel() : std::nullopt;
      // A draft that fails here uses up a try but none of the twelve comparisons.
      if (!level || FillPercent(*level) < kLeastFillPercent) continue;
      ++compared;
      if (const Verdict verdict = Judge(*level, best_verdict.merit); verdict.merit > best_verdict.merit) {
        best_verdict = verdict;
        best = std::move(draft);
      }
    }
    return best;
  }

  // The acceptable levels that it passed through.
  std::vector<MvpLevelConfig> Climb(Draft draft) {
    std::vector<MvpLevelConfig> found;
    // BestFirstDraft keeps just those drafts that turned into a level, so there is one to take.
    MvpLevelConfig level = *draft.ToLevel();
    Verdict verdict;
    for (int stale = 0; stale < (found.empty() ? kStaleChanges : kPolishChanges);) {
      std::optional<Draft> varied = Varied(draft, dice_);
      std::optional<MvpLevelConfig> changed = varied ? varied->ToLevel() : std::nullopt;
      if (!changed) continue;
      ++stale;
      if (*changed == level || FillPercent(*changed) < kLeastFillPercent) continue;
      const Verdict next = Judge(*changed, verdict.merit);
      // An equal merit is accepted, so the climb can cross level ground, but it takes a real gain
      // to reset the count.
      if (next.merit < verdict.merit) continue;
      if (next.merit > verdict.merit) stale = 0;
      draft = std::move(*varied);
      level = std::move(*changed);
      verdict = next;
      if (verdict.acceptable) found.push_back(level);
    }
    return found;
  }

  int AsideFlaws(const Plan& plan) const {
    // Asked for 3 asides and given 5, a normal level has two flaws and any other grade none; given
    // 2, either has one. Asides in a row beyond the recipe's limit add one each.
    const int leeway = recipe_.grade == Grade::Normal ? 0 : 2;
    return std::max({0, recipe_.asides - plan.asides, plan.asides - recipe_.asides - leeway}) +
           std::max(0, plan.longest_jam - recipe_.longest_jam);
  }

  // The cheap questions come first, and it stops asking once the level cannot reach `merit_to_beat`.
  Verdict Judge(const MvpLevelConfig& config, int merit_to_beat) const {
    int looks = Looks(config);
    if (looks < merit_to_beat) return {};
    const auto level = Compile(config);
    if (const int reachable = CountReachableCats(*level); reachable < level->CatCount())
      return {100 * reachable / level->CatCount() - kUnreachable};
    Plan plan = PlayOnce(*level, recipe_.patience);
    if (!plan.won) return {100 * plan.cats_eaten / level->CatCount() - kUnwon};

    looks -= IdleFloorPercent(*level, plan);
    // A first count from a single play-through, replaced below once a better plan is known. The
    // lambda reads looks and flaws as they stand at each call, so it can be asked again after
    // every change.
    int flaws = std::max(0, recipe_.asides - plan.asides);
    const auto is_beaten = [&] { return looks - flaws * kPerFlaw < merit_to_beat; };
    if (is_beaten()) return {};
    const int puzzle_flaws = recipe_.asides > 0 && (plan.asides == 0 || !NeedsAside(*level));
    flaws += puzzle_flaws;
    if (is_beaten()) return {};
    if (plan.asides > 0) plan = PlayBest(*level, 3, recipe_.patience);
    flaws = puzzle_flaws + AsideFlaws(plan);
    for (Element element : recipe_.elements) {
      if (is_beaten()) return {};
      flaws += !Matters(config, element, plan);
    }
    return {looks - flaws * kPerFlaw, flaws == 0};
  }

  // Too slow to ask of every draft.
  bool PassesFinalChecks(const MvpLevelConfig& config) const {
    const auto level = Compile(config);
    const PurlwickSolveResult solved = SolveAsAudit(*level);
    if (!solved.HasHint() || solved.ExpandedNodeCount < recipe_.least_nodes ||
        solved.ExpandedNodeCount > recipe_.most_nodes)
      return false;
    if (CheckForDeadBoard(*level, level->CreateInitialState()) != PurlwickSolvabilityVerdict::Solved)
      return false;

    const Plan plan = PlayShipped(*level);
    const auto matters = [&](Element element) { return Matters(config, element, plan); };
    // Careless play may ruin a hard level now and then, but seldom any other.
    const int dead_ends_allowed = recipe_.grade == Grade::Normal ? 1 : 4;
    // One aside may be missing if the recipe asks for more than one: 2 will do for 3, but a recipe
    // that asks for 1 needs 1.
    return plan.won && plan.asides >= recipe_.asides - (recipe_.asides > 1) &&
           std::ranges::all_of(recipe_.elements, matters) && HasHintsAllAlong(*level, plan.route) &&
           CountDeadEnds(*level, 12, 4 * recipe_.patience) <= dead_ends_allowed;
  }

  const Recipe& recipe_;
  Dice dice_;
};

}  // namespace

MvpLevelConfig Generate(const Recipe& recipe, int seed) { return Search(recipe, seed).Run(); }

}  // namespace purlwick::generator
