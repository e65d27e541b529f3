#include "base/flow_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace purlwick {
namespace {

std::vector<std::string> Listed(const FlowRows<std::string>& rows) { return {rows.begin(), rows.end()}; }

// A flow's order is behaviour: rows run by rank whatever order they were added in, and ties keep theirs.
TEST(FlowRows, RunByRankAndTiesInTheOrderAdded) {
  FlowRows<std::string> rows;
  rows.Add(300, "late");
  rows.Add(100, "first");
  rows.Add(200, "between");
  rows.Add(100, "second");
  rows.Add(250, "joined");
  EXPECT_EQ(Listed(rows), (std::vector<std::string>{"first", "second", "between", "joined", "late"}));
  EXPECT_EQ(rows[3], "joined");

  rows.Clear();
  EXPECT_TRUE(rows.empty());
  rows.Add(5, "again");
  EXPECT_EQ(Listed(rows), (std::vector<std::string>{"again"}));
}

TEST(FlowRows, AListedSetKeepsItsOrderAndTakesRowsAfterIt) {
  FlowRows<std::string> rows{"a", "b"};
  rows.Add(0, "c");
  rows.Add(-1, "before");
  EXPECT_EQ(Listed(rows), (std::vector<std::string>{"before", "a", "b", "c"}));
}

}  // namespace
}  // namespace purlwick
