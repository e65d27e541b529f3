// Holds the comment above each list of boot's flows (src/boot/flows.cpp) to what the list's rows are seen to
// queue as the game runs. The comment gives each popup task that its rows queue with its priority written
// after the name (`TASK_JOURNEY_TIP` 18); a row that inserts a task that its list's comment does not give, or
// gives at another priority, is logged as an error, which fails the script or test that met it. A task whose
// name carries a suffix, one of several of a kind (`TaskPurlwickUnlockDialog_magnet`), may come at the
// priority given or above it; one whose name the comment does not give, at a priority that it gives (a task
// queued at another's priority, or whose name and priority two constants give). The driver owns one and
// attaches it to each game it makes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"

namespace purlwick {

struct ListClaim {
  std::string constant;  // As the comment writes it: TASK_JOURNEY_TIP.
  // The task's name as the queue has it; empty for a priority whose task is named by another constant.
  std::string name;
  int priority = 0;
};
// By list, as `Flow.member` (`Home.popups`).
using ListClaims = std::map<std::string, std::vector<ListClaim>>;

// What the comments above the lists of `flows` (the text of flows.cpp) give, with the tasks' names from
// `task_names` (the text of task_names.h). A list whose comment gives no task is there with none. Throws
// std::runtime_error for a comment that names a priority the table lacks.
ListClaims ReadListClaims(std::string_view flows, std::string_view task_names);

class ListTaskWatch {
 public:
  // What the watch knows, shared with the rows that it marks, which may outlive it.
  struct State;

  // A row as the watch marks it: it says which row of which list runs while it does, and then runs the row
  // as boot gave it.
  template <class Signature>
  struct MarkedRow;
  template <class Result, class... Args>
  struct MarkedRow<Result(Args...)> {
    std::shared_ptr<State> state;
    const std::string* list;
    size_t place;
    std::function<Result(Args...)> row;

    Result operator()(Args... args) const;
  };

  // The function that boot gave as the row, whether the watch has marked it or not; null when it is no
  // `Target`.
  template <class Target, class Result, class... Args>
  static const Target* RowTarget(const std::function<Result(Args...)>& row) {
    if (const auto* marked = row.template target<MarkedRow<Result(Args...)>>())
      return marked->row.template target<Target>();
    return row.template target<Target>();
  }

 public:
  // From the checkout the build was made from; with none beside it, nothing is held.
  ListTaskWatch();
  explicit ListTaskWatch(ListClaims claims);

  // Has each row of the flows as they stand now (boot fills them as a game is made) say that it runs.
  void Attach();

 private:
  std::shared_ptr<State> state_;
  Connection inserted_;
};

}  // namespace purlwick
