/*
 * Tests for and draws a weighted row of one type from a text table; both go through one weight
 * function, so a type that passes the test has a row to draw.
 */
#include "settlement/situations.h"

#include <algorithm>

#include "framework/utility/random_util.h"

namespace purlwick::situation {
namespace {

// A negative weight counts as 0.
int WeightFor(const cfg::Game::SituationText& row, int type) {
  return row.Type == type && !row.Language.empty() ? std::max(row.Weight, 0) : 0;
}

}  // namespace

bool HasRow(const cfg::Game::TbSituationText& table, int type) {
  return std::ranges::any_of(table.DataList(), [type](const auto& row) { return WeightFor(row, type) > 0; });
}

const cfg::Game::SituationText* DrawRow(const cfg::Game::TbSituationText& table, int type) {
  return RandomUtil::GetRandomByWeight(table.DataList(),
                                       [type](const auto& row) { return WeightFor(row, type); });
}

}  // namespace purlwick::situation
