// A list run in order of rank, for what boot fills at start-up with a rank per row: the saved-data managers,
// which bind after those they read. Rows of one rank run in the order they were added.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace purlwick {

template <class Row>
class RankedRows {
 public:
  RankedRows() = default;
  // Rows of one rank, in this order.
  RankedRows(std::initializer_list<Row> rows) : rows_(rows), ranks_(rows.size(), 0) {}

  void Add(int rank, Row row) {
    const auto at = std::ranges::upper_bound(ranks_, rank);
    rows_.insert(rows_.begin() + (at - ranks_.begin()), std::move(row));
    ranks_.insert(at, rank);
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
