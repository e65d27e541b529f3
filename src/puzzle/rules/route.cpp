/*
 * Turns routes into text and back, one step a line. ParseRoute picks out the lines that hold a
 * step, ParseRouteStep splits each into words, and ToStep judges them; its empty answer becomes
 * the exception that quotes the line. Formatted steps parse back to equal ones.
 */
#include "puzzle/rules/route.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

#include "base/format.h"

namespace purlwick {
namespace {

constexpr std::string_view kDirectionLetters = "URDL";  // In the order of kMoveOffsets.

// The whole word must be a number that fits an int: "12x", "+5" and an empty word fail, while "-3"
// passes.
std::optional<int> ToInt(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<RouteStep> ToStep(const std::vector<std::string>& words) {
  const std::optional<int> id = words.size() >= 2 ? ToInt(words[1]) : std::nullopt;
  if (!id) return std::nullopt;
  const std::string& verb = words[0];
  if (verb == "magnet" && words.size() == 2) return RouteStep::Magnet(*id);
  if (verb == "claw" && words.size() == 2) return RouteStep::Claw(*id);
  // The length test matters because find looks for a substring: "RD" would be found at index 1 and
  // pass for R.
  if (verb == "move" && words.size() == 3 && words[2].size() == 1) {
    const std::size_t direction = kDirectionLetters.find(words[2]);
    if (direction != std::string_view::npos) return RouteStep::Move(*id, kMoveOffsets[direction]);
  }
  if (verb == "shrink" && words.size() == 4) {
    const std::optional<int> x = ToInt(words[2]);
    const std::optional<int> y = ToInt(words[3]);
    if (x && y) return RouteStep::Shrink(*id, {*x, *y});
  }
  return std::nullopt;
}

}  // namespace

RouteStep ParseRouteStep(std::string_view line) {
  std::istringstream stream{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  if (const std::optional<RouteStep> step = ToStep(words)) return *step;
  throw std::invalid_argument(Format("Not a route step: \"{0}\"", line));
}

Route ParseRoute(std::string_view text) {
  std::istringstream stream{std::string(text)};
  Route route;
  for (std::string line; std::getline(stream, line);) {
    // Counting \r as blank lets files with Windows line ends through, and an indented # still
    // starts a comment.
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start != std::string::npos && line[start] != '#') route.push_back(ParseRouteStep(line));
  }
  return route;
}

std::string FormatRouteStep(const RouteStep& step) {
  switch (step.kind) {
    case RouteStep::Kind::Magnet: return Format("magnet {0}", step.id);
    case RouteStep::Kind::Claw: return Format("claw {0}", step.id);
    case RouteStep::Kind::Shrink: return Format("shrink {0} {1} {2}", step.id, step.cell.x, step.cell.y);
    case RouteStep::Kind::Move: break;
  }
  // A direction missing from kMoveOffsets gives the index past its end, where at() throws
  // std::out_of_range rather than reading beyond the letters.
  const auto direction =
      static_cast<std::size_t>(std::ranges::find(kMoveOffsets, step.cell) - kMoveOffsets.begin());
  return Format("move {0} ", step.id) + kDirectionLetters.at(direction);
}

std::string FormatRoute(std::span<const RouteStep> route) {
  std::string text;
  for (const RouteStep& step : route) text += FormatRouteStep(step) + '\n';
  return text;
}

}  // namespace purlwick
