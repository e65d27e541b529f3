// A stable sort for short lists (chests, orders, mission rows, rank tables): equal items keep the order
// they came in, which the tables and the saves rely on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace purlwick {

// Insertion sort, by `less` on the projected values.
template <class T, class Less = std::less<>, class Projection = std::identity>
void StableSort(std::vector<T>& items, Less less = {}, Projection projection = {}) {
  for (size_t i = 1; i < items.size(); ++i) {
    T item = std::move(items[i]);
    size_t at = i;
    while (at > 0 &&
           std::invoke(less, std::invoke(projection, item), std::invoke(projection, items[at - 1]))) {
      items[at] = std::move(items[at - 1]);
      --at;
    }
    items[at] = std::move(item);
  }
}

}  // namespace purlwick
