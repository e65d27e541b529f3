// Small mission tables written a row at a time.
#pragma once

#include <string>
#include <vector>

#include "base/format.h"
#include "base/strings.h"

namespace purlwick::test {

// Builds JSON array text from lists of row structs, whose defaults let a caller name just the
// fields that matter. Pool and Chests write one object per row in the order given and check
// nothing, so duplicate ids pass straight through.
struct PoolRow {
  int id = 0;
  int type = 3;  // Cats
  int group = 1;
  int points = 10;
  int num = 10;
  int param = 4;  // Any cat
  int checkparam = 0;
  bool everyday = false;
  std::string condition = {};
  int role = -1;
  int jump = 0;
  int weight = 10;
  int os = 0;
  int linked = 0;
};

inline std::string Pool(const std::vector<PoolRow>& rows) {
  std::vector<std::string> items;
  for (const PoolRow& r : rows) {
    // One object in three pieces: placeholder numbers restart in each, and the first two must end
    // in a comma. The condition goes in unescaped, so a quote in it would break the JSON. The
    // language key follows the id: 3 gives "task_3".
    items.push_back(
        Format(R"({{"id":{0},"type":{1},"group":{2},"weight":{3},"everyday":{4},"num":{5},)", r.id, r.type,
               r.group, r.weight, r.everyday ? "true" : "false", r.num) +
        Format(R"("checkparam":{0},"param":{1},"points":{2},"condition":"{3}","language":"task_{4}",)",
               r.checkparam, r.param, r.points, r.condition, r.id) +
        Format(R"("role":{0},"JumpFunction":{1},"os":{2},"linked":{3}}})", r.role, r.jump, r.os, r.linked));
  }
  return "[" + Join(items, ",") + "]";
}

// Eight rows of ten points in groups of their own, every one a daily draw.
inline std::vector<PoolRow> EightGroups(int first_id = 1) {
  std::vector<PoolRow> rows;
  // With first_id 5 the ids run 5 to 12, while the groups stay 1 to 8.
  for (int i = 0; i < 8; ++i)
    rows.push_back({.id = first_id + i, .group = i + 1, .points = 11, .everyday = true});
  return rows;
}

struct ChestRow {
  int id = 0;
  std::string reward;
  int price = 0;
  int price_1 = 0;
};

inline std::string Chests(const std::vector<ChestRow>& rows) {
  std::vector<std::string> items;
  for (const ChestRow& r : rows) {
    // The reward stays one string, its commas and semicolons included.
    items.push_back(Format(R"({{"id":{0},"reward":"{1}","price":{2},"price_1":{3}}})", r.id, r.reward,
                           r.price, r.price_1));
  }
  return "[" + Join(items, ",") + "]";
}

inline const std::vector<ChestRow> kThreeChests = {
    {1, "1001,50", 20, 30}, {2, "1011,1;1401,1", 50, 60}, {3, "1001,100;1013,1", 80, 100}};

}  // namespace purlwick::test
