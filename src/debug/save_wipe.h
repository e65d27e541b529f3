// Wipes the player's save files and quits: the debug panel's way back to a first run. The storage manager
// stops writing first, so that nothing the quit saves (the board in play, the hint state) brings the old
// progress back.
#pragma once

namespace purlwick {

class SaveWipe {
 public:
  // Answers whether the folder was there.
  static bool Wipe();
  static void WipeAndQuit();
};

}  // namespace purlwick
