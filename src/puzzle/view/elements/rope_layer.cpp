/*
 * Turns the named children of a rope layer into an ordered list of straight runs, and finds the
 * corners that join them. CollectLineGroups builds the runs; each keeps the index of its first
 * line, by which FindCornersBefore looks up the corners. EndTowards then tells at which end a run
 * meets another.
 */
#include "puzzle/view/elements/rope_layer.h"

#include <charconv>
#include <map>

namespace purlwick {
namespace {

constexpr float kSameLineTolerance = 0.05f;

// The rest of the name must be a number to its very end: "Line_12" gives 12, while "Line_" and
// "Line_12a" give nothing.
std::optional<int> IndexAfter(std::string_view prefix, std::string_view name) {
  if (!name.starts_with(prefix)) return std::nullopt;
  int index = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + prefix.size(), end, index);
  return error == std::errc() && stop == end ? std::optional(index) : std::nullopt;
}

}  // namespace

// The run must hold at least one live renderer.
Rect RopeLineGroup::Bounds() const {
  Rect bounds = renderers.front()->Bounds();
  for (const Ref<SpriteRenderer>& renderer : renderers) bounds = bounds.Union(renderer->Bounds());
  return bounds;
}

// Measures each end of this run against both ends of the other. A run along x from 0 to 4 at y 0,
// next to a vertical one at x 4 from y 0 to 3, has gaps of 4 and 0 and answers 4. A tie goes to
// the lower end.
float RopeLineGroup::EndTowards(const RopeLineGroup& other) const {
  const int axis = horizontal ? 0 : 1, other_axis = other.horizontal ? 0 : 1;
  const Rect own = Bounds(), others = other.Bounds();
  const auto gap = [&](float end) {
    return std::min(Distance(PointAt(end), other.PointAt(others.Min()[other_axis])),
                    Distance(PointAt(end), other.PointAt(others.Max()[other_axis])));
  };
  return gap(own.Min()[axis]) <= gap(own.Max()[axis]) ? own.Min()[axis] : own.Max()[axis];
}

std::optional<int> RopeLayerIndex(const Node& node) { return IndexAfter("Layer_", node.Name()); }

std::vector<RopeLineGroup> CollectLineGroups(const Node& layer) {
  std::map<int, SpriteRenderer*> lines;
  for (const Node& child : layer.Children()) {
    SpriteRenderer* line = child.GetComponent<SpriteRenderer>();
    const std::optional<int> index = IndexAfter("Line_", child.Name());
    if (index && line && line->IsActiveAndEnabled()) lines[*index] = line;
  }

  std::vector<RopeLineGroup> runs;
  for (const auto& [index, line] : lines) {
    const Rect bounds = line->Bounds();
    const bool horizontal = bounds.width >= bounds.height;
    const float across = horizontal ? bounds.Center().y : bounds.Center().x;
    // A piece is compared with the first piece of the run, whose across value is kept, so small
    // offsets cannot add up along a run.
    if (runs.empty() || runs.back().horizontal != horizontal ||
        std::abs(runs.back().across - across) >= kSameLineTolerance) {
      runs.push_back({.horizontal = horizontal, .first_index = index, .across = across});
    }
    runs.back().renderers.emplace_back(line);
  }
  return runs;
}

std::vector<Ref<Node>> FindCornersBefore(const Node& layer, const RopeLineGroup& run) {
  // The underscore keeps index 1 from matching a name that ends in "_11".
  const std::string suffix = "_" + std::to_string(run.first_index);
  std::vector<Ref<Node>> corners;
  for (Node& child : layer.Children()) {
    if (child.Name().starts_with("Corner") && child.Name().ends_with(suffix)) corners.emplace_back(child);
  }
  return corners;
}

}  // namespace purlwick
