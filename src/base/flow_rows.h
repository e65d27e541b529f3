// A list that a flow runs and that others fill: the steps of a win, the popups of a screen, the parts of
// home. The flow declares the row type and owns the list; boot, which knows every screen and feature, fills
// it at start-up and empties it at shutdown. So a feature joins a flow from its own registration, and the
// flow never names it.
//
// Each row has a name, and its place is given by name: after one row or before another. A row with no place
// goes after the rows with no place added before it, and rows placed `First()` go before all of them. Rows
// placed after one row follow it in the order they were added, and so do rows placed before one row. A place
// may name a row that is added later; until that row is there, the row placed by it is held back (`Unplaced`)
// and does not run. Each row keeps the place in the source that added it. `tests/boot/flow_order.txt` holds
// the order of every flow with those places, so that a change of either shows in review.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace purlwick {

struct FlowPlace {
  enum class Kind { End, First, After, Before };
  Kind kind = Kind::End;
  std::string row;

  bool operator==(const FlowPlace&) const = default;
};

inline FlowPlace First() { return {FlowPlace::Kind::First, {}}; }
inline FlowPlace After(std::string_view row) { return {FlowPlace::Kind::After, std::string(row)}; }
inline FlowPlace Before(std::string_view row) { return {FlowPlace::Kind::Before, std::string(row)}; }

template <class Row>
class FlowRows {
 public:
  FlowRows() = default;
  // Rows in this order, each named by its place in it ("0", "1"…): for a test that runs a flow of its own.
  FlowRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) Add(std::to_string(added_.size()), row);
  }

  void Add(std::string name, Row row, std::source_location where = std::source_location::current()) {
    Add(std::move(name), FlowPlace{}, std::move(row), where);
  }
  void Add(std::string name, FlowPlace place, Row row,
           std::source_location where = std::source_location::current()) {
    added_.push_back({std::move(name), std::move(place), std::move(row), where});
    Order();
  }

  // A row may not add rows while the list is being run.
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  bool empty() const { return rows_.empty(); }
  std::size_t size() const { return rows_.size(); }
  const Row& operator[](std::size_t index) const { return rows_[index]; }

  // The names of the rows, in the order they run.
  const std::vector<std::string>& Names() const { return names_; }
  // Where each of them was added, in the same order.
  const std::vector<std::source_location>& Sources() const { return sources_; }
  // The rows whose place names a row that is not there, which do not run.
  std::vector<std::string> Unplaced() const {
    std::vector<std::string> unplaced;
    for (const Added& row : added_)
      if (std::ranges::find(names_, row.name) == names_.end()) unplaced.push_back(row.name);
    return unplaced;
  }

 private:
  struct Added {
    std::string name;
    FlowPlace place;
    Row row;
    std::source_location where;
  };

  void Order() {
    std::vector<std::size_t> order;
    std::vector<bool> placed(added_.size(), false);
    for (const FlowPlace::Kind kind : {FlowPlace::Kind::First, FlowPlace::Kind::End}) {
      for (std::size_t i = 0; i < added_.size(); ++i) {
        if (added_[i].place.kind != kind) continue;
        order.push_back(i);
        placed[i] = true;
      }
    }
    const auto position = [&](const std::string& name) {
      return std::ranges::find_if(order, [&](std::size_t i) { return added_[i].name == name; }) -
             order.begin();
    };
    for (bool progress = true; progress;) {
      progress = false;
      for (std::size_t i = 0; i < added_.size(); ++i) {
        if (placed[i]) continue;
        const FlowPlace& place = added_[i].place;
        auto at = position(place.row);
        if (at == static_cast<std::ptrdiff_t>(order.size())) continue;
        if (place.kind == FlowPlace::Kind::After) {
          ++at;
          while (at < static_cast<std::ptrdiff_t>(order.size()) && added_[order[at]].place == place) ++at;
        }
        order.insert(order.begin() + at, i);
        placed[i] = progress = true;
      }
    }
    rows_.clear();
    names_.clear();
    sources_.clear();
    for (std::size_t i : order) {
      rows_.push_back(added_[i].row);
      names_.push_back(added_[i].name);
      sources_.push_back(added_[i].where);
    }
  }

  std::vector<Added> added_;
  std::vector<Row> rows_;
  std::vector<std::string> names_;
  std::vector<std::source_location> sources_;
};

}  // namespace purlwick
