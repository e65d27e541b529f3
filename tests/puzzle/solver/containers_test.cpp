/*
 * Tests the two containers behind the search. The open set gets random pushes and pops next to a
 * std::set that defines the right order, and both must agree on which node comes out at either
 * end. The workspace is filled to its capacity of 2 to show which states it still remembers.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "base/random.h"
#include "puzzle/solver/search_workspace.h"

namespace purlwick {
namespace {

TEST(OpenSet, GivesUpBothEndsLikeASortedSet) {
  constexpr int kCapacity = 40;
  PurlwickOpenSet open(kCapacity);
  std::set<std::tuple<float, int, int, int>> model;  // score, heuristic, age, node
  std::vector<int> free_nodes;
  Random random(3);
  for (int step = 0; step < 6000; ++step) {
    if (step % 300 == 0) {
      open.Clear();
      model.clear();
      free_nodes.clear();
      for (int node = 0; node < kCapacity; ++node) free_nodes.push_back(node);
    }
    // So few distinct values make ties frequent, and age then has to decide.
    const float score = static_cast<float>(random.Range(0, 5)) * 1.5f;
    const int heuristic = random.Range(0, 3);
    if (!free_nodes.empty() && (model.empty() || random.Chance(0.6f))) {
      open.Push(free_nodes.back(), score, heuristic);
      // The step serves as the age, so among equal scores and heuristics the older node counts as
      // better.
      model.emplace(score, heuristic, step, free_nodes.back());
      free_nodes.pop_back();
      continue;
    }
    // The worst end is first asked for only when the set is well filled.
    const bool best = step % 300 < 100 || random.Chance(0.5f);
    const auto end = best ? model.begin() : std::prev(model.end());
    const auto [end_score, end_heuristic, age, node] = *end;
    if (!best) {
      ASSERT_EQ(open.IsCandidateBetterThanWorst(score, heuristic),
                std::pair(score, heuristic) < std::pair(end_score, end_heuristic));
    }
    ASSERT_EQ(best ? open.PopBest() : open.PopWorst(), node);
    free_nodes.push_back(node);
    model.erase(end);
  }
}

TEST(SearchWorkspace, AnEvictedStateIsForgottenAndAnExpandedOneIsNot) {
  PurlwickSearchWorkspace workspace(2, 1);
  const auto improves = [&](uint8_t state, int cost) {
    workspace.Scratch()[0] = state;
    return workspace.ScratchWouldImprove(cost);
  };
  const SearchLink link{0, {1, PurlwickSolverDirection::Left}, 3, 3};
  workspace.Start(std::vector<uint8_t>{10}, 0, 0);
  ASSERT_EQ(workspace.PopBest(), 0);

  ASSERT_TRUE(improves(11, 3));
  EXPECT_EQ(workspace.CommitScratch(link, 5, 1), CommitOutcome::Added);
  EXPECT_FALSE(improves(11, 3));
  EXPECT_TRUE(improves(11, 2));

  ASSERT_TRUE(improves(12, 3));
  // State 12 ties with 11 on score and heuristic and is refused. With heuristic 0 it beats 11 and
  // takes its place, and the scratch still holds it for that second try.
  EXPECT_EQ(workspace.CommitScratch(link, 5, 1), CommitOutcome::Refused);
  EXPECT_EQ(workspace.CommitScratch(link, 5, 0), CommitOutcome::ReplacedWorst);
  EXPECT_TRUE(improves(11, 3));
  EXPECT_FALSE(improves(12, 3));
  // State 10 was popped at the start, so it was not there to be evicted and its cost of 0 still
  // stands.
  EXPECT_FALSE(improves(10, 3));

  workspace.Start(std::vector<uint8_t>{13}, 0, 0);
  EXPECT_TRUE(improves(12, 3));
}

}  // namespace
}  // namespace purlwick
