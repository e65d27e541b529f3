// A list that a flow runs and that others fill: the steps of a win, the popups of a screen, the parts of
// home. The flow declares the row type and owns the list; boot, which knows every screen and feature, fills
// it at start-up and empties it at shutdown. So a feature joins a flow from its own registration, and the
// flow never names it.
//
// Each row has a rank. Rows run by rank, and rows of one rank in the order they were added. The built-in rows
// are ranked a hundred apart, so that a new row finds its place between two neighbours without renumbering.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace purlwick {

template <class Row>
class FlowRows {
 public:
  FlowRows() = default;
  // Rows of one rank, in this order.
  FlowRows(std::initializer_list<Row> rows) : rows_(rows), ranks_(rows.size(), 0) {}

  void Add(int rank, Row row) {
    const auto at = std::ranges::upper_bound(ranks_, rank);
    rows_.insert(rows_.begin() + (at - ranks_.begin()), std::move(row));
    ranks_.insert(at, rank);
  }
  void Clear() {
    rows_.clear();
    ranks_.clear();
  }

  // A row may not add rows while the list is being run.
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  bool empty() const { return rows_.empty(); }
  std::size_t size() const { return rows_.size(); }
  const Row& operator[](std::size_t index) const { return rows_[index]; }

 private:
  std::vector<Row> rows_;
  std::vector<int> ranks_;
};

}  // namespace purlwick
