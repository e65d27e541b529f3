#include "base/flow_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ranked_rows.h"

namespace purlwick {
namespace {

template <class Rows>
std::vector<std::string> Listed(const Rows& rows) {
  return {rows.begin(), rows.end()};
}

// A flow's order is behaviour. A row goes where its name-place puts it, whatever order the rows came in.
TEST(FlowRows, EachRowGoesAfterOrBeforeTheRowItNames) {
  FlowRows<std::string> rows;
  rows.Add("late", After("between"), "late");
  rows.Add("first", "first");
  rows.Add("between", "between");
  rows.Add("second", After("first"), "second");
  rows.Add("third", After("first"), "third");
  rows.Add("joined", Before("late"), "joined");
  rows.Add("head", First(), "head");
  EXPECT_EQ(Listed(rows),
            (std::vector<std::string>{"head", "first", "second", "third", "between", "joined", "late"}));
  EXPECT_EQ(rows.Names(), Listed(rows));
  EXPECT_EQ(rows[5], "joined");
  EXPECT_TRUE(rows.Unplaced().empty());
}

// A row whose place names a row that never comes does not run, and says so.
TEST(FlowRows, ARowPlacedByAMissingRowWaitsForIt) {
  FlowRows<std::string> rows{"a", "b"};
  EXPECT_EQ(rows.Names(), (std::vector<std::string>{"0", "1"}));
  rows.Add("orphan", After("gone"), "orphan");
  EXPECT_EQ(Listed(rows), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rows.Unplaced(), (std::vector<std::string>{"orphan"}));
  rows.Add("gone", Before("0"), "gone");
  EXPECT_EQ(Listed(rows), (std::vector<std::string>{"gone", "orphan", "a", "b"}));
  EXPECT_TRUE(rows.Unplaced().empty());
}

// Start-up's lists: rows run by rank whatever order they were added in, and ties keep theirs.
TEST(RankedRows, RunByRankAndTiesInTheOrderAdded) {
  RankedRows<std::string> rows;
  rows.Add(300, "late");
  rows.Add(100, "first");
  rows.Add(200, "between");
  rows.Add(100, "second");
  rows.Add(250, "joined");
  EXPECT_EQ(Listed(rows), (std::vector<std::string>{"first", "second", "between", "joined", "late"}));
  EXPECT_EQ(rows[3], "joined");
}

TEST(RankedRows, AListedSetKeepsItsOrderAndTakesRowsAfterIt) {
  RankedRows<std::string> rows{"a", "b"};
  rows.Add(0, "c");
  rows.Add(-1, "before");
  EXPECT_EQ(Listed(rows), (std::vector<std::string>{"before", "a", "b", "c"}));
}

}  // namespace
}  // namespace purlwick
