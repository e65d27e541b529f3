// Plays levels as a player would: by dragging the pieces, and tapping away whatever pops up in between.
#pragma once

#include "drive/driver.h"
#include "puzzle/rules/route.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class BoardPlayer {
 public:
  explicit BoardPlayer(Driver& driver) : driver_(driver) {}

  // From any screen: runs until a board is at rest and takes drags.
  void ReachBoard();
  // False when the board did not go where the route says.
  bool Follow(const Route& route);
  const std::string& Trouble() const { return trouble_; }
  // Follows the level's stored route, or the solver's when the board differs from the file. A board that
  // cannot be won any more is restarted.
  void WinLevel();
  // On the board in play, uses the first of the boosters that is unlocked, has a target and is in stock or
  // can be bought with the coins held, as a player would: presses its button, which buys one with coins when
  // none is left, and touches the target. Answers what it did, or why it used none.
  std::string UseBooster(std::span<const PurlwickToolKind> kinds);
  // Taps away whatever pops up in between until that node shows uncovered, as a player on the way to it
  // would. With `until_quiet`, also until no popup has been queued or opening for a second, so that nothing
  // comes over the node on its own; and a level that a guide led into is left for home.
  void GetPast(const std::string& target, double seconds, bool until_quiet = false);
  // From a board at rest, by the gear, its quit button and, when the collect event asks, its warning's OK.
  // False when a button did not come within a few seconds.
  bool LeaveLevel();
  // Taps away whatever pops up, never leaving home, until home has been open and idle for a while with every
  // popup queue empty. Fails naming what holds a queue when home does not get there in time.
  void ReachIdleHome(double seconds);

 private:
  // Drags the first step's piece for as long as the steps are its own. Answers how many it made.
  size_t Drag(std::span<const RouteStep> steps);
  // Home's own ways on (its level and journey buttons) only when `may_leave_home`.
  bool TapWhatIsInTheWay(bool may_leave_home = true);
  void Restart();

  Driver& driver_;
  std::string trouble_;
};

// A point of the screen over a cell of the board in play.
Vec2 CellOnScreen(Cell cell);
// A board is in play, at rest, and a piece of it can be dragged.
bool IsBoardReady();
// What holds the popup queues, for a failure's message: empty when nothing does.
std::string DescribeQueues();

}  // namespace purlwick
