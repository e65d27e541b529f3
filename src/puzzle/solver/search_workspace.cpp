/*
 * Keeps the nodes of a best-first search in fixed memory: state bytes, links to parents, the open
 * set and the best known costs, all under the same node index. A candidate is written to scratch,
 * hashed and checked, then committed to a new node or to that of the worst open one.
 */
#include "puzzle/solver/search_workspace.h"

#include <algorithm>
#include <stdexcept>

namespace purlwick {
namespace {

int CheckedCapacity(int node_capacity) {
  if (node_capacity < 2 || node_capacity > (1 << 28)) throw std::out_of_range("nodeCapacity");
  return node_capacity;
}

}  // namespace

PurlwickSearchWorkspace::PurlwickSearchWorkspace(int node_capacity, int state_stride)
    : arena_(CheckedCapacity(node_capacity), state_stride), open_(node_capacity), transpositions_(arena_) {
  links_.reserve(node_capacity);
}

void PurlwickSearchWorkspace::Start(std::span<const uint8_t> root, float score, int heuristic) {
  open_.Clear();
  transpositions_.Clear();
  links_.clear();
  // The root takes the same path as a successor, so its hash must be set before the commit. Its
  // default link has parent -1 and cost 0, and it becomes node 0.
  arena_.CopyState(root, arena_.ScratchNodeIndex());
  scratch_hash_ = PurlwickStateHasher::ComputeForLookup(root);
  CommitScratch({}, score, heuristic);
}

bool PurlwickSearchWorkspace::ScratchWouldImprove(int cost) {
  // CommitScratch reuses this hash, so scratch must not change between the two calls.
  scratch_hash_ = PurlwickStateHasher::ComputeForLookup(Scratch());
  return transpositions_.WouldImprove(arena_.ScratchNodeIndex(), scratch_hash_, cost);
}

CommitOutcome PurlwickSearchWorkspace::CommitScratch(const SearchLink& link, float score, int heuristic) {
  int node = static_cast<int>(links_.size());
  const bool full = node == NodeCapacity();
  if (!full) {
    links_.push_back(link);
  } else if (open_.Count() > 0 && open_.IsCandidateBetterThanWorst(score, heuristic)) {
    node = open_.PopWorst();
    // An open node has not been expanded, so no parent chain runs through the link being
    // overwritten.
    links_[node] = link;
  } else {
    return CommitOutcome::Refused;
  }
  arena_.PrepareNodeForReuse(node);
  arena_.CopyState(Scratch(), node);
  transpositions_.RecordCost(node, scratch_hash_, link.Cost);
  open_.Push(node, score, heuristic);
  return full ? CommitOutcome::ReplacedWorst : CommitOutcome::Added;
}

std::vector<PurlwickSolverAction> PurlwickSearchWorkspace::RouteThrough(const SearchLink& link) const {
  std::vector<PurlwickSolverAction> route;
  route.reserve(link.Cost);
  // Collects from the far end back, then reverses: A twice followed by B is gathered as B, A, A
  // and returned as A, A, B. The link itself need not be committed, but its parent must be.
  for (const SearchLink* at = &link; at->Parent >= 0; at = &links_[at->Parent]) {
    route.insert(route.end(), at->StepCount, at->Action);
  }
  std::ranges::reverse(route);
  return route;
}

}  // namespace purlwick
