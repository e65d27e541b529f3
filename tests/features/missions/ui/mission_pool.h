// A day of missions the tests know: the pool's eight groups each give one daily row, in id order.
#pragma once

#include <string>

namespace purlwick::test {

// 1: win two levels (10 points); 2: rescue ten cats (10), the day's character's (Skye's); 3: watch an ad,
// whose Go pays coins (12); 4..8: more cats and wins, worth 11 each. 98 points in all. With `shop_and_spin`,
// 4 visits the shop and 5 spins the wheel, each through its Go; with `colours`, 5 asks for red cats and 7 for
// green ones; with `obstacles`, 4 to 8 ask for locks, ice, crates, ropes and mysteries to be opened.
inline std::string KnownPool(bool shop_and_spin = false, bool colours = false, bool obstacles = false) {
  std::string rows;
  const auto row = [&](int id, int type, int num, int param, int points, const char* language, int jump,
                       int role = -1, int checkparam = 0) {
    if (!rows.empty()) rows += ",";
    rows += "{\"id\":" + std::to_string(id) + ",\"type\":" + std::to_string(type) +
            ",\"group\":" + std::to_string(id) +
            ",\"weight\":10,\"everyday\":true,\"num\":" + std::to_string(num) +
            ",\"checkparam\":" + std::to_string(checkparam) + ",\"param\":" + std::to_string(param) +
            ",\"points\":" + std::to_string(points) + ",\"condition\":\"\",\"language\":\"" + language +
            "\",\"role\":" + std::to_string(role) + ",\"JumpFunction\":" + std::to_string(jump) +
            ",\"os\":0,\"linked\":0}";
  };
  row(1, 0, 2, 1, 10, "task_win_levels", 0);
  row(2, 3, 10, 4, 10, "task_cats", 0, 5);
  row(3, 6, 1, 0, 12, "task_watch_video", 2);
  if (obstacles) {
    for (int kind = 1; kind <= 5; ++kind) row(3 + kind, 10, 3, kind, 11, "task_thaw", 0);
    return "[" + rows + "]";
  }
  if (shop_and_spin) {
    row(4, 11, 1, 0, 11, "task_visit_shop", 3);
    row(5, 12, 1, 0, 11, "task_spin", 4);
  } else {
    row(4, 0, 3, 1, 11, "task_win_levels", 0);
    if (colours)
      row(5, 3, 30, 1, 11, "task_cats_red", 0, -1, 1);
    else
      row(5, 3, 30, 4, 11, "task_cats", 0);
  }
  row(6, 0, 5, 1, 11, "task_win_levels", 0);
  if (colours)
    row(7, 3, 50, 1, 11, "task_cats_green", 0, -1, 7);
  else
    row(7, 3, 50, 4, 11, "task_cats", 0);
  row(8, 0, 8, 1, 11, "task_win_levels", 0);
  return "[" + rows + "]";
}

}  // namespace purlwick::test
