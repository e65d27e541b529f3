// The level files, their routes and their rows of the difficulty table, read once.
#pragma once

#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "generator/curriculum.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/route.h"
#include "support/paths.h"

namespace purlwick::test {

struct ShippedLevel {
  int number;
  // The whole table row, kept because tests also read its other columns, such as "adjust" and
  // "time_booster".
  Json row;
  MvpLevelConfig config;
  Route route;

  int Grade() const { return row["difficulty"].AsInt(); }
};

inline Json ShippedTable(const std::string& name) {
  return Json::Parse(ReadFile(SourceRoot() / "content/tables" / (name + ".json")).value());
}

// Read on the first call and then shared by all tests of the program. The order is that of the
// table's rows, and since callers index by number minus one, the rows must run from level 1
// without gaps.
inline const std::vector<ShippedLevel>& ShippedLevels() {
  static const std::vector<ShippedLevel> levels = [] {
    std::vector<ShippedLevel> read;
    const Json table = ShippedTable("game_tbandroid0");
    for (const Json& row : table.Items()) {
      // Files go by the row's "id", not its "level": a row with id 7 and level 3 reads 7.json and
      // 7.route as level 3.
      const std::string stem = SourceRoot() / "content/levels" / std::to_string(row["id"].AsInt());
      read.push_back({row["level"].AsInt(), row, MvpLevelLoader::Load(ReadFile(stem + ".json").value()),
                      ParseRoute(ReadFile(stem + ".route").value())});
    }
    return read;
  }();
  return levels;
}

}  // namespace purlwick::test
