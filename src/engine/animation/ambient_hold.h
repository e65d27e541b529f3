// What lies beneath a sheet that dims the whole screen shows through it faintly, and what moves there for
// ever would be drawn again every frame for next to nothing. So while such a sheet is shown, the players of
// clips, timelines, skeletons and particles hold still, where they lie wholly beneath it, whatever of theirs
// loops for ever and nothing waits on, and carry on from there once it lifts. The UI manager says where the
// sheet is, each frame, as the draw order of the canvas that draws it.
//
// Nothing that ends is held (a clip that does not loop, a queued skeleton clip, a burst of particles), nor
// what raises events to a listener, nor a skeleton clip whose passes are counted: something may wait on
// those.
#pragma once

#include <optional>

namespace purlwick {

class Node;

class AmbientHold {
 public:
  // What is drawn wholly below `order` lies beneath the sheet; none without one.
  static void Cover(std::optional<int> order) { cover_ = order; }
  static std::optional<int> Covering() { return cover_; }

  // Whether everything the node and those under it draw is drawn beneath the sheet.
  static bool Beneath(const Node& node);

 private:
  static inline std::optional<int> cover_;
};

}  // namespace purlwick
