// What the features show over a win screen, as lists that the screen runs as they stand and the answers it
// asks of them: boot's table of the win screen (`boot/flows.cpp`) gives them, each list in the order it runs.
// The rows only queue tasks; the queue runs those by priority. A screen or feature above may include this, as
// it may a logic.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "settlement/level_complete_logic.h"

namespace purlwick {

class Node;

// What a row sees of the win screen.
struct WinScreenFacts {
  Node& screen;
  // What a bubble over the level button points at; it may be missing.
  Ref<Node> level_button;
  SettlementLevels levels;
  // Whether the level button shows; false once the screen has gone.
  std::function<bool()> level_button_shown;
};

using WinScreenStep = std::function<void(const WinScreenFacts&)>;
// A presentation over the screen before its bar fills; it calls `done` when it has ended.
using WinScreenPresentation = std::function<void(const WinScreenFacts&, std::function<void()> done)>;

// Starts the way out of what a feature shows on the screen and answers the seconds it needs.
using WinScreenLeaving = std::function<float(const WinScreenFacts&)>;

// A feature that sends the level button home once instead of on, as the first win with it open does.
struct WinScreenDetour {
  // The term of the button's label while the detour is due; none when it is not.
  std::function<std::optional<std::string>()> due;
  // Spends it, as the button is used.
  std::function<void()> take;
};

// Which of the two win pages runs a row.
enum class WinPages { Both, MainOnly, AlternativeOnly };

struct WinScreenPopup {
  WinPages pages;
  WinScreenStep step;
};

// In the order the screen runs them.
struct SettlementPopupRows {
  // As the screen opens: the features fill their parts of it (the earned items).
  std::vector<WinScreenStep> opened;
  // As the win screen (not the alternative page) prepares its content, before its clip plays.
  std::vector<WinScreenStep> preparing;
  // The first that is due, as the content shows, decides where the level button leads.
  std::vector<WinScreenDetour> detours;
  // As the result comes on screen, before its clip plays, on either page.
  std::vector<WinScreenStep> on_result;
  // One after another once the result is on screen, before the chest bar fills. A row that queues a task
  // leaves it to the popups' run, which starts once the bar has filled.
  std::vector<WinScreenPresentation> before_settlement;
  // Those that the level button waits for, each on the pages it names.
  std::vector<WinScreenPopup> popups;
  // Those that play beside the level button.
  std::vector<WinScreenStep> tips;
  // As the screen closes; it waits for the longest.
  std::vector<WinScreenLeaving> leaving;
  // The names of the panels that hold the level button back while they are open or opening.
  std::vector<std::string> holding_panels;
  // Whether the next main-line level is a pinata level, whose button replaces the normal one; none, no level
  // is.
  std::function<bool(int next_level)> is_pinata_level;
  // The screen's logic closes it: the collect event lets go of the win it settled for the screen.
  std::function<void()> closing = [] {};

  static SettlementPopupRows& Current() {
    static SettlementPopupRows rows;
    return rows;
  }
};

}  // namespace purlwick
