// What the other features show over the journey's win panel, as lists that the panel runs as they stand and
// the answers it asks of them, which boot's table of the panel (`boot/flows.cpp`) gives (boot sees every
// feature; the panel sees none): what must be seen before the chest bar fills, the collect chips of the
// in-level reward row, the settlement's popup tasks and the pinata's Continue. A feature may include this, as
// it may a logic.
#pragma once

#include <functional>
#include <string>

#include <vector>

namespace purlwick {

class AssetScope;
class Node;

// What a row sees of the panel.
struct JourneyCompleteFacts {
  Node& panel;
  AssetScope* scope = nullptr;
  // Closes the panel and goes on to the latest journey level, or home once a themed cycle is over: the play
  // button of a welcome that the settlement shows.
  std::function<void()> enter_latest_journey;
  // Closes the panel toward home: the buy button of the journey's welcome that the settlement shows.
  std::function<void()> welcome_go_home;
  // Queues the panel's own task, the result, whose turn brings Continue up: having no condition, it is
  // skipped in its turn and its finish still runs, once every task of a lower priority is done.
  std::function<void()> queue_result;
};

using JourneyCompleteStep = std::function<void(const JourneyCompleteFacts&)>;
// Starts the way out of what a feature shows on the panel and answers the seconds it needs.
using JourneyCompleteLeaving = std::function<float(const JourneyCompleteFacts&)>;
// Runs before the chest bar fills; the panel goes on once `done` has run.
using JourneyCompleteGate = std::function<void(const JourneyCompleteFacts&, std::function<void()> done)>;

struct JourneyCompleteRows {
  // One after another before the chest bar fills: the achievements' level-ups, then the collect chips.
  std::vector<JourneyCompleteGate> before_settlement;
  // The settlement's popup tasks, the panel's own among them, queued in this order once the chests and
  // papers are done; the queue then shows them by priority.
  std::vector<JourneyCompleteStep> tasks;
  // The chips the last collect settlement brought: the big chip's icon and the count; false when none.
  std::function<bool(std::string& icon, int& count)> collect_item;
  // Whether that journey level is the pending pinata level, whose Continue replaces the normal one.
  std::function<bool(int journey_level)> is_pinata_level;
  // As the panel closes; it waits for the longest.
  std::vector<JourneyCompleteLeaving> leaving;

  static JourneyCompleteRows& Current() {
    static JourneyCompleteRows rows;
    return rows;
  }
};

}  // namespace purlwick
