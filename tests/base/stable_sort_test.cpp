/*
 * Sorts small tables of rows by key and checks that rows with equal keys come out in the order
 * they went in.
 */
#include "base/stable_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace purlwick {
namespace {

using Row = std::pair<int, std::string>;

TEST(StableSort, EqualKeysKeepTheirOrder) {
  struct Case {
    std::vector<Row> rows;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{{1, "a"}}, {"a"}},
      {{{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {0, "e"}}, {"e", "b", "d", "a", "c"}},
      {{{3, "a"}, {3, "b"}, {3, "c"}}, {"a", "b", "c"}},
      {{{3, "a"}, {2, "b"}, {1, "c"}}, {"c", "b", "a"}},
  };
  // A copy, because the table is const and StableSort works in place. The keys 2, 1, 2, 1, 0 give
  // e, then b before d, then a before c.
  for (Case c : cases) {
    StableSort(c.rows, std::less<>(), &Row::first);
    std::vector<std::string> got;
    for (const Row& row : c.rows) got.push_back(row.second);
    EXPECT_EQ(got, c.want);
  }
}

TEST(StableSort, ComparatorAlone) {
  std::vector<Row> rows = {{1, "a"}, {5, "b"}, {1, "c"}, {5, "d"}};
  StableSort(rows, [](const Row& a, const Row& b) { return a.first > b.first; });
  EXPECT_EQ(rows, (std::vector<Row>{{5, "b"}, {5, "d"}, {1, "a"}, {1, "c"}}));
}

}  // namespace
}  // namespace purlwick
